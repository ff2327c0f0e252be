#pragma once
// Using the held item. The item's object does the work; this state only decides when to
// hand over to standing, walking or jumping.
#include "platform/core/Ref.h"
#include "player/IPlayer_State.h"

namespace booster {

class Weapon_Behaviour;

class Player_AttackState : public IPlayer_State {
  public:
    const char* stateName() const override { return "Player_AttackState"; }
    void InitState(Player_Base_Class& player) override;
    void DoState(Player_Base_Class& player) override;
    void EndState(Player_Base_Class& player) override;
    void AButtonDown(Player_Base_Class& player) override;
    void AButtonUp(Player_Base_Class& player) override;
    void BButtonDown(Player_Base_Class& player) override;
    void BButtonUp(Player_Base_Class& player) override;

    // The held item's behaviour, taken when the state is entered; none for an item without one.
    Ref<Weapon_Behaviour> currentWeaponScript;
};

}  // namespace booster
