#pragma once
// One state of the player's state machine. The controller owns one object of each state class
// and hands itself to every call; states keep no pointer to it and share nothing with each other.
namespace booster {

class Player_Base_Class;

class IPlayer_State {
  public:
    virtual ~IPlayer_State() = default;
    // The class name, for the activity log.
    virtual const char* stateName() const = 0;

    // Entered through ChangeState.
    virtual void InitState(Player_Base_Class& player) = 0;
    // Once per frame, after the controller's ground work.
    virtual void DoState(Player_Base_Class& player) = 0;
    // Left through ChangeState.
    virtual void EndState(Player_Base_Class& player) = 0;
    // Button A pressed and released, button B pressed: only while input is enabled.
    virtual void AButtonDown(Player_Base_Class& player) = 0;
    virtual void AButtonUp(Player_Base_Class& player) = 0;
    virtual void BButtonDown(Player_Base_Class& player) = 0;
    // Button B released: reaches the state even while input is disabled (a pause must not leave a
    // spray firing).
    virtual void BButtonUp(Player_Base_Class& player) = 0;
};

}  // namespace booster
