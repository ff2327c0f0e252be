/*
 * Turns the sign of each frame's wheel movement into a single ZoomIn or ZoomOut, however far the
 * wheel turned, on the PerfectPixelWithZoom that onStart finds beside ppwzCamera; without one it
 * does nothing.
 */
#include "camera/Zoom.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace booster {

void Zoom::onStart() {
    Camera* camera = ppwzCamera.get();
    ppwz = Ref<PerfectPixelWithZoom>(camera ? camera->get<PerfectPixelWithZoom>() : nullptr);
}

void Zoom::onFrame() {
    const Input* input = engine().system<Input>();
    PerfectPixelWithZoom* zoom = ppwz.get();
    if (!input || !zoom) return;
    const float scroll = input->wheel();
    if (scroll == 0) return;
    engine().noteActivity(this, "zoom");
    if (scroll > 0)
        zoom->ZoomIn();
    else
        zoom->ZoomOut();
}

}  // namespace booster
