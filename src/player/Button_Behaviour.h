#pragma once
// An on-screen button that behaves like a key: pressing a pointer on it runs buttonDownEvent
// once, releasing runs buttonUpEvent once. Several fingers on it count as one press, which ends
// when the last of them lifts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Button_Behaviour : public Component {
  public:
    EventList buttonDownEvent;
    EventList buttonUpEvent;

    // A pointer went down on the button, or came up after pressing it (wherever it lifts).
    // The button calls these itself from the Input subsystem's pointers; they are public for an
    // interface layer that routes presses itself.
    void OnPointerDown(int pointerId);
    void OnPointerUp(int pointerId);
    bool held() const { return !pointers_.empty(); }

    static void describe(TypeBuilder<Button_Behaviour>& t);

  protected:
    // Reads the pointers: a press inside the button's screen rectangle holds it, the pointer
    // coming up (wherever it is then) lets go.
    void onFrame() override;
    // A button hidden while held lets go, so that the player is not left with a key stuck down.
    void onDisable() override;

  private:
    std::vector<int> pointers_;
};

void registerButtonBehaviourType(TypeRegistry& types);

}  // namespace booster
