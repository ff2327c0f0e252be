#pragma once
// A room whose floor and ceiling must both stay in view (a boss chamber with a walkway over its
// floor): while the player is inside, the level camera's view is kept within the zone's height,
// centred on it when the zone is lower than the view. Sideways the view keeps the limits it had.
// A view that is outside the zone's height when the player comes in eases into it rather than
// jumping; on the way out the camera's own limits come back.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/FollowCamera.h"

namespace booster {

class Camera_Frame_Zone : public Component {
  public:
    Ref<FollowCamera> followCamera;  // none: the one on "CM_Camera"
    float easeSeconds = 0.3f;        // a view outside the zone closes about a third of the gap in this

    static void describe(TypeBuilder<Camera_Frame_Zone>& t);

    bool playerInside() const { return playerColliders_ > 0; }

  protected:
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

  private:
    void apply(FollowCamera& follow) const;
    void release();
    int playerColliders_ = 0;
    bool framing_ = false;
    Vec2 savedMin_{}, savedMax_{};  // the camera's own limits, put back on the way out
    float bottom_ = 0, top_ = 0;    // the view's vertical limits in effect, easing to the zone's
};

}  // namespace booster
