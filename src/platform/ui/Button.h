#pragma once
// A control that calls operations by name: "onPress" when a pointer goes down on it, "onRelease"
// when that pointer comes up, "onClick" when it comes up still over the button, or when the
// button is selected and submit is pressed (Enter, Space, gamepad A). Its state tints the Image
// on its object (the Image's own colour times the state's colour): normal, highlighted (selected,
// or under the mouse), pressed, and disabled while not interactable. A button that is not
// interactable takes no press and no submit, and navigation skips it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/PointerHandler.h"

namespace booster {

class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    // False: pointers only. Keyboard and gamepad navigation never lands on it (an on-screen pause
    // or refill control in a level, which the keys reach in their own way).
    bool navigable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    EventList onPress;
    EventList onRelease;
    EventList onClick;

    static void describe(TypeBuilder<Button>& t);

    void setInteractable(bool on);
    bool isInteractable() const { return interactable; }
    // Runs onClick as a submit does (nothing when not interactable).
    void click();
    // Held by at least one pointer.
    bool pressed() const { return presses_ > 0; }
    bool hovered() const { return hovered_; }
    // Selected (a navigable control under the pointer is selected), or a non-navigable one hovered.
    bool highlighted() const;
    // The tint of the current state.
    Color stateColor() const;

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

  protected:
    void onDisable() override;

  private:
    friend class UiSystem;
    int presses_ = 0;
    bool hovered_ = false;
};

}  // namespace booster
