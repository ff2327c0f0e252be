/*
 * Holds no data of its own: what its handlers need comes from the player passed in, whose
 * ChangeState ends this state before entering the next.
 */
#pragma once
// Standing, and falling without having jumped.
#include "player/IPlayer_State.h"

namespace booster {

class Player_StaticState : public IPlayer_State {
  public:
    const char* stateName() const override { return "Player_StaticState"; }
    void InitState(Player_Base_Class& player) override;
    void DoState(Player_Base_Class& player) override;
    void EndState(Player_Base_Class& player) override;
    void AButtonDown(Player_Base_Class& player) override;
    void AButtonUp(Player_Base_Class& player) override;
    void BButtonDown(Player_Base_Class& player) override;
    void BButtonUp(Player_Base_Class& player) override;
};

}  // namespace booster
