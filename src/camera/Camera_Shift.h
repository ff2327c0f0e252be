#pragma once
// Look-ahead for the follow camera on "CM_Camera": mirrors the horizontal part of the offset as
// placed toward the side the player faces and eases the offset there, a fixed share of the
// remaining distance per physics step (so it stands still while the game is paused).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/FollowCamera.h"

namespace booster {

class Camera_Shift : public Component {
  public:
    // The look-ahead's own switch, set in the level editor. It hides Component::enabled(); the
    // component's enabled flag is still setEnabled() / isActiveAndEnabled().
    bool enabled = true;
    bool playerFlipX = false;  // the player faces left; the player controller writes it
    float speed = 0.1f;        // share of the remaining distance covered per physics step
    Vec3 initialOffset{};      // the offset as placed, read at start
    Ref<FollowCamera> cameraOffset;

    static void describe(TypeBuilder<Camera_Shift>& t);

  protected:
    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace booster
