#pragma once
// The rope of a helicopter: the player who grabs it is attached and carried while the helicopter
// flies a path of two curves (x and y offsets over time) for the rest of the scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class SpriteRenderer;

class Parent_On_Collision : public Component {
  public:
    static void describe(TypeBuilder<Parent_On_Collision>& t);

    // Element 0 is for x, element 1 for y; further elements are not used.
    std::vector<AnimationCurve> animationCurve;
    std::vector<float> animationSpeed;
    std::vector<float> animationMultiplier;
    Ref<SceneObject> ropeBoundsColliders;
    Ref<SpriteRenderer> chopperRenderer;
    Ref<SceneObject> chopperObject;
    float chopperAnimationStartTime = 0;
    bool isChopperActive = false;
    Vec3 chopperStartPosition{};
    float oldXPosition = 0;

  protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
