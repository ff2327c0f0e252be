#include "camera/Camera_Shift.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace booster {

void Camera_Shift::describe(TypeBuilder<Camera_Shift>& t) {
    t.field("enabled", &Camera_Shift::enabled)
        .field("playerFlipX", &Camera_Shift::playerFlipX)
        .field("speed", &Camera_Shift::speed);
}

void Camera_Shift::onStart() {
    cameraOffset = Ref<FollowCamera>(get<FollowCamera>());
    if (FollowCamera* follow = cameraOffset.get()) initialOffset = follow->offset;
}

void Camera_Shift::onPhysicsStep() {
    if (!enabled) return;
    FollowCamera* follow = cameraOffset.get();
    if (!follow) return;
    const float f = playerFlipX ? -1.0f : 1.0f;
    const Vec3 target{initialOffset.x * f, initialOffset.y, initialOffset.z};
    // Per step, not per second: the step is fixed, and the easing is tuned in steps.
    const Vec3 gap = target - follow->offset;
    follow->offset = follow->offset + gap * speed;
    // A swing in progress is noted on the view it moves, which is where the player looks.
    if (std::fabs(gap.x) > 0.01f) {
        const Camera* view = follow->camera.get();
        engine().noteActivity("Camera_Shift", "look-ahead", view ? view->object() : object());
    }
}

}  // namespace booster
