#pragma once
// The boss: a large rolling virus that follows the player through its chambers. It lands with a
// crash (camera shake, falling rocks), then stands, charges (a sound and a tremble) and rolls at a
// player level with it and near, jumps and slams down, or, once past the second chamber, sheds
// viruses for a moment. Touching it hurts; it breaks "Breakable" platforms it runs into. Anything
// tagged "Explosive" it touches kills it: it trembles and sinks for five seconds, then bursts with
// a heavy shake and slow motion, and the objects listed for its death are switched.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace booster {

class Add_Sine_Movement;
class Animator;
class AudioClip;
class AudioSource;
class Body;
class Collider;
class FollowCamera;
class Make_Destructable;
class Make_Spawner;
class Slow_Motion;
class SpriteRenderer;

enum class bossState : std::int32_t { intro = 0, stopped = 1, roll = 2, slam = 3, spawn = 4, die = 5 };
std::vector<std::string> enumNames(bossState);

class Boss_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Boss_Behaviour>& t);

    // --- editor fields
    bool drawDebugGizmos = false;
    LayerMask groundLayerMask;
    float rayDownLength = 0.1f;
    float cameraShakeAmount = 1;  // at each landing; twice this at the explosion
    float cameraShakeDampen = 0.9f;
    bossState currentState = bossState::intro;
    Ref<SceneObject> fallingRockGameObject;
    std::shared_ptr<AudioClip> introSound;
    std::shared_ptr<AudioClip> hitGroundSound;
    std::shared_ptr<AudioClip> chargeSound;
    std::shared_ptr<AudioClip> rollSound;
    std::shared_ptr<AudioClip> spawnSound;
    std::shared_ptr<AudioClip> explodeSound;
    float rollRange = 5;
    // Also the measure of a fast roll for contact damage.
    float rollSpeed = 1;
    float rollSpeedRandom = 1;
    float jumpVelocity = 1;
    float spawnDuration = 2;
    float defaultTimeBetweenSpawns = 2;
    float attackTimeBetweenSpawns = 0.1f;
    // Every standing phase and every roll last this long.
    float delayBetweenStates = 5;
    float animationRollSpeed = 1;
    Ref<SceneObject> secondChamberTrigger;
    Ref<SceneObject> thirdChamberTrigger;
    Ref<Add_Sine_Movement> sineMovementScript;
    Ref<Slow_Motion> slowdownScript;
    std::vector<Ref<SceneObject>> enableObjectsOnDeath;
    std::vector<Ref<SceneObject>> disableObjectsOnDeath;

    // --- run time
    // Nothing reads it: the boss breaks platforms in every chamber.
    bool canBreakRocks = true;
    bool isSheddingVirus = false;
    // No new state change starts while one runs; a death abandons it with this still set.
    bool isChangingState = false;
    float currentCameraShake = 0;
    Ref<SceneObject> playerTransform;
    Ref<SpriteRenderer> renderer;
    Ref<Animator> animator;
    Ref<Body> rigidBody;
    Ref<Collider> collider;
    Ref<AudioSource> audioSource;
    Ref<Make_Spawner> spawnerScript;
    Ref<Make_Destructable> destructableScript;
    Ref<FollowCamera> followCamera;

  protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onContactBegin(const Contact& contact) override;

  private:
    SceneObject* DownRayHit(LayerMask layerMask);
    void HitGround();
    bossState chooseNextState();
    void enterState(bossState newState);
    Routine ChangeStateAfterDelay(bossState newState, float delay);
    Routine MakeRocksFall(float duration);
    Routine KillBoss();

    // One source for every sound: a new one cuts the last.
    void playClip(const std::shared_ptr<AudioClip>& clip);
    void setTrembling(bool on);
    // The look's flags ("isCharging", "isRolling", "isLanding", "isDying"); the controller may
    // leave any of them out.
    void setLook(const char* flag, bool value);

    // The body's velocity before the latest physics step.
    Vec2 stepStartVelocity_{};
    bool stepped_ = false;
};

}  // namespace booster
