#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace booster {

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("navigable", &Button::navigable)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("onClick", &Button::onClick)
        .operation("Click", &Button::click)
        .operation("SetInteractable", &Button::setInteractable);
}

void Button::setInteractable(bool on) {
    interactable = on;
    if (!on) presses_ = 0;
}

void Button::click() {
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

bool Button::highlighted() const {
    // A navigable control under the pointer is the selected one (the pointer selects it).
    if (hovered_ && !navigable) return true;
    const UiSystem* ui = engine().system<UiSystem>();
    return ui && ui->selected() == &object();
}

Color Button::stateColor() const {
    if (!interactable) return disabledColor;
    if (pressed()) return pressedColor;
    if (highlighted()) return highlightedColor;
    return normalColor;
}

void Button::onPointerDown(const PointerEventData&) {
    if (!interactable) return;
    // Several fingers on one button make one press, which ends when the last one lifts.
    if (presses_++ == 0) onPress.invoke();
}

void Button::onPointerUp(const PointerEventData& e) {
    if (presses_ == 0) return;  // pressed while not interactable, or let go by a switch-off
    if (--presses_ > 0) return;
    onRelease.invoke();
    if (e.over && interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::onDisable() {
    presses_ = 0;
    hovered_ = false;
}

}  // namespace booster
