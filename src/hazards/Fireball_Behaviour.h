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
    void onTriggerEnter(Collider& other) override;
    void onContactBegin(const Contact& contact) override;

  private:
    Routine DestroyAfterLifetime(float lifetime);
    bool falling() const;
    bool playerCanBeHurt(const SceneObject& other) const;
};

}  // namespace booster
