#pragma once
// A floating germ that homes in on the player in jerks: one throw at start, then at random
// pauses its velocity is aimed at the player, faster the farther away the player is. Touching the
// player hurts it (half as much through the hazmat suit) and kills the virus; alcohol and fire
// kill it too. A dead virus vanishes at once but stays until its death sound has played out.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace booster {

class AudioSource;
class Body;
class Collider;
class SpriteRenderer;

class Virus_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Virus_Behaviour>& t);

    // --- editor fields
    // Scaled seconds until the virus removes itself; 0 or less: no limit.
    float lifetime = 0;
    // Damage a touch does to the player; halved for good by a touch on the hazmat suit.
    int attackValue = 25;
    Vec2 initialForce{};
    // Velocity per world unit of distance to the player, set at each push.
    float moveSpeed = 0.5f;
    float minSecondsBetweenForce = 1;
    float maxSecondsBetweenForce = 2;

    // --- run time, found at start
    Ref<SceneObject> playerTransform;
    Ref<Body> rigidbody;
    // The object's first audio source.
    Ref<AudioSource> dieSound;
    Ref<Collider> collider;
    Ref<SpriteRenderer> renderer;

    // Kills the virus. No guard: each call starts another death, which restarts the sound.
    void DestroyEnemy();

  protected:
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

  private:
    Routine AddRandomForce();
    Routine DestroyAfterLifetime();
    Routine DestroyVirus();
};

}  // namespace booster
