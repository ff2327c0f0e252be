#pragma once
// The virtual camera that follows a target (the level camera on "CM_Camera"). After every frame
// it moves its object towards target + offset, easing each axis by `damping` (seconds for the
// gap to close to about a third; 0 snaps), and places the camera it drives there. A shake
// amplitude adds smooth noise to the view without moving the object.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"

namespace booster {

class FollowCamera : public Component {
  public:
    Ref<SceneObject> follow;  // the target
    Vec3 offset{};            // from the target; other components change it
    Vec2 damping{0.3f, 0.3f};
    Ref<Camera> camera;         // the camera it drives; the camera on its own object when unset
    float shakeFrequency = 10;  // noise changes per second
    float shakeScale = 0.1f;    // world units of shake per unit of amplitude

    static void describe(TypeBuilder<FollowCamera>& t);

    void setTarget(SceneObject* target) { follow = Ref<SceneObject>(target); }
    SceneObject* target() const { return follow.get(); }
    // The view stays where it is until followAgain().
    void stopFollowing() { following_ = false; }
    void followAgain() { following_ = true; }
    bool isFollowing() const { return following_; }
    // Jumps to target + offset at once.
    void snapToTarget();

    void setShakeAmplitude(float amplitude) { shake_ = amplitude < 0 ? 0 : amplitude; }
    float shakeAmplitude() const { return shake_; }

    Camera* drivenCamera() const;

  protected:
    void onStart() override;
    void onAfterFrame() override;
    void onDisable() override;

  private:
    void place();
    bool following_ = true;
    float shake_ = 0;
    float noiseTime_ = 0;
};

}  // namespace booster
