#pragma once
// In the air after a jump or a bounce off an enemy or a crate.
#include "player/IPlayer_State.h"

namespace booster {

class Player_JumpState : public IPlayer_State {
  public:
    const char* stateName() const override { return "Player_JumpState"; }
    void InitState(Player_Base_Class& player) override;
    void DoState(Player_Base_Class& player) override;
    void EndState(Player_Base_Class& player) override;
    void AButtonDown(Player_Base_Class& player) override;
    void AButtonUp(Player_Base_Class& player) override;
    void BButtonDown(Player_Base_Class& player) override;
    void BButtonUp(Player_Base_Class& player) override;

    // A was released since this jump started; from then on the rise is cut each frame.
    bool jumpButtonReleased = false;
};

}  // namespace booster
