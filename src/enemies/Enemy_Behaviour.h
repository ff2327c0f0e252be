#pragma once
// Walks an enemy back and forth, turning at obstacles ahead and at the ends of an optional patrol
// band, and runs its death when the player stomps it or a weapon hits it. The player's side (the
// contact damage, the turn on touch and the stomp) lives in the player controller, which reads and
// writes the public fields below.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

namespace booster {

class Animator;
class AudioSource;
class Body;
class Collider;
class SpriteRenderer;

class Enemy_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Enemy_Behaviour>& t);

    // Where a corpse that falls out of the level is drawn: just behind the levels' ground tiles
    // (drawn at 0), still in front of the back walls and props.
    static constexpr int kBehindGroundOrder = -1;

    // --- editor fields
    // Decides how a stomp kills it: a ground enemy lies squashed, a flying one falls away.
    bool isGroundEnemy = true;
    // World units per second; the sign as set gives the first heading (0: never walks). Made
    // positive at start.
    float moveSpeed = 1;
    // Width of the patrol band, from the start position to the right; 0 or less: no band.
    float maxXPatrol = 0;
    // Damage a solid contact does to the player.
    int attackValue = 25;
    // Scaled seconds from death to removal.
    float deathDuration = 1;
    SpriteRef deathFrame;
    Ref<AudioSource> dieSound;
    // Layers whose colliders turn the enemy around. Must not hold the enemy's own layer: the ray
    // starts inside its own collider.
    LayerMask collidesWith;
    float collisionLookAhead = 0.5f;
    bool drawDebugGizmos = false;

    // --- run-time state
    Vec2 initalPosition{};
    Ref<Body> rigidbody;
    std::vector<Ref<Collider>> collider;
    Ref<SpriteRenderer> renderer;
    Ref<Animator> animator;
    // x is +1 or -1 while walking, 0 for an enemy that never walks; the player negates x on touch.
    Vec2 direction{};
    bool isAlive = false;

    // Kills the enemy unless it is already dying. The death's first steps run inside the call, so
    // a second call in the same frame is ignored too.
    void DestroyEnemy(bool fallFromScreen);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    Routine KillEnemy(bool fallFromScreen);
};

}  // namespace booster
