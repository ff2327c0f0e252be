#include "camera/Zoom_Zone.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace booster {

void Zoom_Zone::describe(TypeBuilder<Zoom_Zone>& t) {
    t.field("steps", &Zoom_Zone::steps).field("zoomCamera", &Zoom_Zone::zoomCamera);
}

namespace {
// Where the camera is going: the end of a running blend, else where it is.
float targetScale(const PerfectPixelWithZoom& z) {
    return z.zoomInterpolation < 1 ? z.zoomNextValue : z.currentZoomScale();
}
}  // namespace

void Zoom_Zone::onStart() {
    if (zoomCamera.get()) return;
    const auto cameras = engine().findAll<PerfectPixelWithZoom>();
    if (!cameras.empty()) zoomCamera = Ref<PerfectPixelWithZoom>(cameras.front());
}

void Zoom_Zone::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player") || playerColliders_++ > 0) return;
    PerfectPixelWithZoom* zoom = zoomCamera.get();
    if (!zoom) return;
    const float from = targetScale(*zoom);
    const float to = std::max(from - float(std::max(steps, 0)), zoom->zoomScaleMin);
    stepsTaken_ = from - to;
    if (stepsTaken_ <= 0) return;
    // The zone itself draws nothing; what a player sees is the camera's view widening.
    engine().noteActivity("Zoom_Zone", "zoom out", zoom->object());
    zoom->SetZoom(to);
}

void Zoom_Zone::onTriggerExit(Collider& other) {
    if (!other.object().compareTag("Player") || playerColliders_ == 0 || --playerColliders_ > 0) return;
    PerfectPixelWithZoom* zoom = zoomCamera.get();
    if (!zoom || stepsTaken_ <= 0) return;
    engine().noteActivity("Zoom_Zone", "zoom back", zoom->object());
    zoom->SetZoom(targetScale(*zoom) + stepsTaken_);
    stepsTaken_ = 0;
}

}  // namespace booster
