#pragma once
// A fireball thrown by a lava pool: hurts the player it touches and goes when its lifetime is over.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Body;
class Player_Base_Class;
class SpriteRenderer;

class Fireball_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Fireball_Behaviour>& t);

    bool allowFlipY = false;
    int hitValue = 50;
    bool onlyHitOnFall = false;
    Ref<Player_Base_Class> playerClass;
    Ref<Body> rigidbody;
    bool hasFlipped = false;
    Ref<SpriteRenderer> spriteRenderer;

    // Removes the fireball after `lifetime` seconds of scaled time.
    void PublicDestroyAfterLifetime(float lifetime);

  protected:
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;
    void onContactBegin(const Contact& contact) override;

  private:
    Routine DestroyAfterLifetime(float lifetime);
    bool falling() const;
    bool playerCanBeHurt(const SceneObject& other) const;

    // The vertical speed before the latest physics step. A contact is reported after the step
    // has resolved it, when a fireball that fell onto the player's head has already stopped or
    // bounced; whether it struck while falling is read from before the impact.
    float stepStartVelocityY_ = 0;
    bool stepped_ = false;
};

}  // namespace booster
