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

    // Told by the interface layer when a pointer goes down on the button or comes up after
    // pressing it (also when it lifts elsewhere).
    void OnPointerDown(int pointerId);
    void OnPointerUp(int pointerId);
    bool held() const { return !pointers_.empty(); }

    static void describe(TypeBuilder<Button_Behaviour>& t);

  protected:
    // A button hidden while held lets go, so that the player is not left with a key stuck down.
    void onDisable() override;

  private:
    std::vector<int> pointers_;
};

void registerButtonBehaviourType(TypeRegistry& types);

}  // namespace booster
