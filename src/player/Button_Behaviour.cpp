/*
 * Turns pointer presses into one down event and one up event by keeping the ids of the pointers
 * that hold the button. Each frame onFrame drops the ids no longer held, then adds new presses;
 * the events fire when the list goes from empty to one id and when it becomes empty again.
 */
#include "player/Button_Behaviour.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenPlacement.h"

namespace booster {

void Button_Behaviour::OnPointerDown(int pointerId) {
    // A repeated id is ignored; a second entry would outlast one release and keep the button held.
    if (std::find(pointers_.begin(), pointers_.end(), pointerId) != pointers_.end()) return;
    pointers_.push_back(pointerId);
    if (pointers_.size() == 1) buttonDownEvent.invoke();
}

void Button_Behaviour::OnPointerUp(int pointerId) {
    auto it = std::find(pointers_.begin(), pointers_.end(), pointerId);
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    if (pointers_.empty()) buttonUpEvent.invoke();
}

void Button_Behaviour::onFrame() {
    Input* in = engine().system<Input>();
    if (!in) return;
    const ScreenPlacement* placement = in->screenPlacement();
    // Releases first, so that a finger lifting as another lands keeps the button down.
    for (int id : std::vector<int>(pointers_)) {
        const Pointer* p = in->pointer(id);
        // OnPointerUp erases from pointers_, hence the loop over a copy. An id that Input no
        // longer knows counts as lifted.
        if (!p || !p->held) OnPointerUp(id);
    }
    if (!placement) return;
    for (const Pointer& p : in->pointers()) {
        if (!p.pressed || !placement->takesPress(object(), p.position)) continue;
        OnPointerDown(p.id);
        if (!p.held) OnPointerUp(p.id);  // a tap shorter than a frame still clicks
    }
}

void Button_Behaviour::onDisable() {
    if (pointers_.empty()) return;
    // Cleared first, so held() is already false when the listeners run.
    pointers_.clear();
    buttonUpEvent.invoke();
}

void Button_Behaviour::describe(TypeBuilder<Button_Behaviour>& t) {
    t.field("buttonDownEvent", &Button_Behaviour::buttonDownEvent)
        .field("buttonUpEvent", &Button_Behaviour::buttonUpEvent);
}

void registerButtonBehaviourType(TypeRegistry& types) {
    types.add<Button_Behaviour>("Button_Behaviour");
}

}  // namespace booster
