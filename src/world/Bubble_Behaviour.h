#pragma once
// A bubble rising from the swimming player. It shows only once it knows it is inside the water
// and goes at the surface, on leaving the water or after its lifetime.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Body;
class SpriteRenderer;

class Bubble_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Bubble_Behaviour>& t);

    Ref<Body> rigidBody;
    float bubbleRiseSpeed = 1;
    float lifeInSeconds = 3;
    Ref<SpriteRenderer> spriteRenderer;

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    Routine DestroyAfterLifetime();
};

}  // namespace booster
