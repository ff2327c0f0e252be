#pragma once
// The virtual camera that follows a target (the level camera on "CM_Camera"). After every frame
// it moves its object towards target + offset, easing each axis by `damping` (seconds for the
// gap to close to about a third; 0 snaps), and places the camera it drives there. A shake
// amplitude adds smooth noise to the view without moving the object.
//
// Vertically the target may rise `deadZoneHeight` world units above the view's focus before the
// view follows, so ordinary jumps leave the ground still; going down, the view follows at once. With bounds
// set (boundsMax above boundsMin on an axis), the view never shows anything outside them; a
// level narrower than the view is centred in it. A scene that sets no bounds keeps the view inside
// the map it was built from, so a level needs no hand-kept rectangle that drifts from its map.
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
    float deadZoneHeight = 0;   // world units
    Vec2 boundsMin{};           // world units; an axis with boundsMax not above boundsMin is free
    Vec2 boundsMax{};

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
    void setBounds(Vec2 min, Vec2 max) {
        boundsMin = min;
        boundsMax = max;
    }
    // Whether bounds are set by hand (the map's bounds apply only when not).
    bool bounded() const { return boundsMax.x > boundsMin.x || boundsMax.y > boundsMin.y; }
    // Where the view's centre may go for a view of `halfExtents` world units about its centre,
    // inside the bounds in effect (hand-set, else the map's, else anywhere).
    Vec2 clampToBounds(Vec2 centre, Vec2 halfExtents) const;

  protected:
    void onStart() override;
    void onAfterFrame() override;
    void onDisable() override;

  private:
    void place();
    Vec2 goal(const SceneObject& target);
    Vec2 halfViewExtents() const;
    bool following_ = true;
    bool focusSet_ = false;
    float focusY_ = 0;
    float shake_ = 0;
    float noiseTime_ = 0;
};

}  // namespace booster
