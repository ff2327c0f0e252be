/*
 * Registers the camera's reflected fields and computes the drawing centre, adding viewOffset to
 * the object's position without moving the object itself.
 */
#include "platform/render/Camera.h"

#include "platform/core/SceneObject.h"

namespace booster {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearBackground", &Camera::clearBackground);
}

Vec2 Camera::viewCentre() const {
    return object().position().xy() + viewOffset;
}

}  // namespace booster
