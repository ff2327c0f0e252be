#pragma once
// On a ladder: no gravity, vertical input moves the player, up to the ladder's top.
#include <limits>

#include "player/IPlayer_State.h"

namespace booster {

class Player_ClimbState : public IPlayer_State {
  public:
    const char* stateName() const override { return "Player_ClimbState"; }
    void InitState(Player_Base_Class& player) override;
    void DoState(Player_Base_Class& player) override;
    void EndState(Player_Base_Class& player) override;
    void AButtonDown(Player_Base_Class& player) override;
    void AButtonUp(Player_Base_Class& player) override;
    void BButtonDown(Player_Base_Class& player) override;
    void BButtonUp(Player_Base_Class& player) override;

    // The top of the ladder being climbed, set by the ladder as the player enters it. Climbing
    // stops with the feet there: the player stands on the top rung, level with the ledge the
    // ladder leads to, instead of popping out above it and falling back.
    float ladderTop = std::numeric_limits<float>::infinity();
};

}  // namespace booster
