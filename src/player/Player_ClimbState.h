#pragma once
// On a ladder: no gravity, vertical input moves the player.
#include "player/IPlayer_State.h"

namespace booster {

class Player_ClimbState : public IPlayer_State {
  public:
    void InitState(Player_Base_Class& player) override;
    void DoState(Player_Base_Class& player) override;
    void EndState(Player_Base_Class& player) override;
    void AButtonDown(Player_Base_Class& player) override;
    void AButtonUp(Player_Base_Class& player) override;
    void BButtonDown(Player_Base_Class& player) override;
    void BButtonUp(Player_Base_Class& player) override;
};

}  // namespace booster
