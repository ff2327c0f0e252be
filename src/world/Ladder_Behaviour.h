#pragma once
// A ladder: a trigger zone inside which the player climbs.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Player_Base_Class;

class Ladder_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Ladder_Behaviour>& t);

    Ref<Player_Base_Class> playerClass;

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace booster
