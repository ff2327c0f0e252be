/*
 * Turns its object every frame, reading only speed.z.
 */
#include "world/rotateCube.h"

#include "platform/core/SceneObject.h"

namespace booster {

void rotateCube::onFrame() {
    object().setLocalRotation(object().localRotation() + speed.z);
}

}  // namespace booster
