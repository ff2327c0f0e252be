#pragma once
// The player character's controller, on the scene object "Player" (tag "Player"). It turns input
// into velocity, maps keys and gamepad buttons onto the two action buttons A and B, faces the
// sprite, probes the ground below, bounces off what it lands on and hands the rest of each frame
// to the current state. Health, damage and death are here too; every hit goes through
// DamagePlayer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "player/Player_AttackState.h"
#include "player/Player_ClimbState.h"
#include "player/Player_JumpState.h"
#include "player/Player_StaticState.h"
#include "player/Player_SwimState.h"
#include "player/Player_WalkState.h"

namespace booster {

class Animator;
class AudioSource;
class Body;
class CapsuleCollider;
class FollowCamera;
class Camera_Shift;
class Image;
class Input;
class InputAction;
struct RayHit;
class Button_Actions;
class Input_Master;
class Joystick;
class SpriteRenderer;

class Player_Base_Class : public Component {
  public:
    Player_Base_Class();
    ~Player_Base_Class() override;
    static void describe(TypeBuilder<Player_Base_Class>& t);

    // --- editor fields
    bool hasHazmatSuit = false;
    std::string currentStateName;
    float walkSpeed = 5;
    float climbSpeed = 3;
    float swimSpeed = 3;
    float jumpForce = 7;
    float waterJumpForce = 3;
    float waterDragFactor = 2;
    float waterGravity = 0.3f;
    float quicksandGravity = 0.05f;
    TemplateRef bubblePrefab;
    float minTimeBetweenBubbles = 0.5f;
    float maxTimeBetweenBubbles = 1.5f;
    float rayDownLength = 0.5f;
    bool drawDebugGizmos = false;
    LayerMask groundLayerMask;
    LayerMask enemyLayerMask;
    LayerMask crateLayerMask;
    Ref<AudioSource> jumpSound;
    Ref<AudioSource> ladderSound;
    Ref<AudioSource> swimSound;
    Ref<AudioSource> hurtSound;
    Ref<AudioSource> deathSound;
    Ref<AudioSource> deathStingSound;  // a short tune over the stopped level music; may be unset
    std::vector<Ref<SceneObject>> weaponGameObject;

    // --- run time
    float health = 100;
    float hangCounter = 0;
    int peopleVaccinated = 0;
    int vaccinesCollected = 0;
    Ref<Joystick> joystick;
    Ref<Animator> animator;
    Ref<Body> rigidBody;
    bool isSpriteFlipped = false;
    bool isOnLadder = false;
    bool isInWater = false;
    bool isInQuicksand = false;
    Vec2 parentVelocity{};
    // What the ground work of the last frame added of a platform's carry, and that platform
    // (unset: no carry in the body's velocity now).
    Vec2 appliedCarry{};
    Ref<SceneObject> carrier;
    float currentMoveSpeed = 0;
    Ref<SceneObject> currentWeaponObject;
    std::unique_ptr<Input_Master> controls;
    InputAction* movement = nullptr;
    // Jump (A) and use (B), rebindable beside the movement.
    std::unique_ptr<Button_Actions> buttons;
    IPlayer_State* currentState = nullptr;
    Player_StaticState staticState;
    Player_WalkState walkState;
    Player_JumpState jumpState;
    Player_ClimbState climbState;
    Player_SwimState swimState;
    Player_AttackState attackState;
    bool isInputEnabled = false;

    // --- operations
    // The scene object found by a box swept down from the collider, or none (none while rising,
    // but for ground rising as fast: a lift carrying the player up).
    SceneObject* DownRayHit(LayerMask layerMask);
    void AButtonDown();
    void AButtonUp();
    void BButtonDown();
    void BButtonUp();
    // Ends the current state and enters `newstate`, also when it is the current one.
    void ChangeState(IPlayer_State& newstate);
    void PublicDamagePlayer(int damageAmount);
    // The damage routine: started, it runs its first steps inside the starting call.
    Routine DamagePlayer(int amount);
    // The death routine; whoever starts it owns it (the countdown and kill zones outlive the
    // player), so after its wait it touches nothing of the player.
    Routine KillPlayer();
    // Bubbles rising from the swimming player; owned by the water zone.
    Routine CreateBubbles();
    void PlayClimbSound();
    // The carrying platform changed speed between two physics steps of one frame: the body's
    // velocity goes from the applied carry to `carry`, as the next frame's ground work would.
    void followCarry(Vec2 carry);
    void Deactivate();
    // A pause takes the player's input away and a resume gives back exactly what the pause found:
    // a player whose input was already off (dying, or gone at the level's goal) stays off.
    // Pausing twice keeps the first record; resuming without a pause changes nothing.
    void suspendInputForPause();
    void restoreInputAfterPause();
    // A collectable's tag decides what it gives: one of the five item tags makes that item the
    // held one, "Drysuit", "Health", "Vaccine" and "Hazmat" change the player; any other gives
    // nothing. Exact, case-sensitive.
    void AddToInventory(const std::string& tag);

    // --- what the states read
    // The on-screen joystick's axes; 0 without a joystick.
    float joystickHorizontal() const;
    float joystickVertical() const;
    // The "Movement" action's value.
    Vec2 movementValue() const;
    // Space, or A of the gamepad used most recently, went down this frame.
    bool jumpKeyWentDown() const;
    // The held item is set and has not been removed.
    bool hasHeldItem() const { return currentWeaponObject.get() != nullptr; }
    float frameDeltaTime() const;
    // The bottom of the player's collider (its object's height without one).
    float feetHeight() const;
    void playSound(const Ref<AudioSource>& sound) const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;

  private:
    void mapKeys();
    // Alt, or B of the gamepad used most recently, came up this frame.
    bool bWentUp() const;
    // The first of weaponGameObject tagged `tag` becomes the held item; none tagged so: no change.
    void SetActiveWeapon(const std::string& tag);
    // For good: the suit's animation controller, and the standing state unless in the water.
    void putOnHazmatSuit();
    void groundWork();
    // The down probe from `feet` (the collider's bounds, taken once for several probes). The
    // outline is drawn once for each probe asked for (drawProbe: false when there is no probe,
    // e.g. while rising: see probing); castDown is the sweep alone, before the check of a rising
    // player.
    SceneObject* probeDown(LayerMask layerMask, const std::optional<Bounds>& feet);
    bool drawProbe(const std::optional<Bounds>& feet);
    std::optional<RayHit> castDown(LayerMask layerMask, const Bounds& feet);
    bool probing() const;
    std::optional<Bounds> probeBounds() const;
    void setHealthBarFill(float amount);
    void setAnimatorFlag(const char* name, bool value);
    void showDeath();

    bool keyboardInputEnabled = true;
    float hangTime = 0.1f;
    bool isDamageEnabled = true;
    Ref<Image> healthBarFill;
    Ref<Animator> healthBarAnimator;
    Ref<SpriteRenderer> renderer;
    Ref<CapsuleCollider> collider;
    Ref<FollowCamera> cmVirtualCamera;
    Ref<Camera_Shift> cameraLookaheadScript;
    Input* input_ = nullptr;
    std::optional<bool> inputBeforePause_;
};

}  // namespace booster
