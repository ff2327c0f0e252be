#pragma once
// In water: low gravity, drag, swim strokes on A and a cap on the upward speed.
#include "player/IPlayer_State.h"

namespace booster {

class Player_SwimState : public IPlayer_State {
  public:
    const char* stateName() const override { return "Player_SwimState"; }
    void InitState(Player_Base_Class& player) override;
    void DoState(Player_Base_Class& player) override;
    void EndState(Player_Base_Class& player) override;
    void AButtonDown(Player_Base_Class& player) override;
    void AButtonUp(Player_Base_Class& player) override;
    void BButtonDown(Player_Base_Class& player) override;
    void BButtonUp(Player_Base_Class& player) override;

    // The player's height when this state was last entered; the bubbles start below it.
    float waterSurfaceHeight = 0;
};

}  // namespace booster
