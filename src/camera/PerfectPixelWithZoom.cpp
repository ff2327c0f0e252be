#include "camera/PerfectPixelWithZoom.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/Renderer.h"

namespace booster {

void PerfectPixelWithZoom::describe(TypeBuilder<PerfectPixelWithZoom>& t) {
    t.field("pixelsPerUnit", &PerfectPixelWithZoom::pixelsPerUnit)
        .field("pixelsPerUnitScale", &PerfectPixelWithZoom::pixelsPerUnitScale)
        .field("zoomScaleMax", &PerfectPixelWithZoom::zoomScaleMax)
        .field("zoomScaleStart", &PerfectPixelWithZoom::zoomScaleStart)
        .field("smoovZoom", &PerfectPixelWithZoom::smoovZoom)
        .field("smoovZoomDuration", &PerfectPixelWithZoom::smoovZoomDuration)
        .operation("SetZoom", &PerfectPixelWithZoom::SetZoom)
        .operation("SetZoomImmediate", &PerfectPixelWithZoom::SetZoomImmediate)
        .operation("ZoomIn", &PerfectPixelWithZoom::ZoomIn)
        .operation("ZoomOut", &PerfectPixelWithZoom::ZoomOut)
        .operation("SetPixelsPerUnit", &PerfectPixelWithZoom::SetPixelsPerUnit)
        .operation("SetZoomScaleMax", &PerfectPixelWithZoom::SetZoomScaleMax)
        .operation("SetSmoovZoomDuration", &PerfectPixelWithZoom::SetSmoovZoomDuration);
}

int PerfectPixelWithZoom::currentScreenHeight() const {
    return screenSizeOf(engine()).height;
}

float PerfectPixelWithZoom::clampScale(float scale) const {
    // Not std::clamp: a maximum set below the minimum in the editor must not be undefined.
    return std::max(zoomScaleMin, std::min(scale, zoomScaleMax));
}

void PerfectPixelWithZoom::onStart() {
    screenHeight = currentScreenHeight();
    // Every camera here is orthographic; there is nothing to switch.
    cameraComponent = Ref<Camera>(get<Camera>());
    // No start scale on a pixel-exact camera: start at its own enlargement, so the level opens on
    // the same view on every screen and the steps go out (and in) from there.
    if (const auto* exact = get<PixelPerfectCamera>(); exact && zoomScaleStart <= 0)
        zoomScaleStart = float(exact->pixelRatio());
    SetZoomImmediate(zoomScaleStart);
}

void PerfectPixelWithZoom::onFrame() {
    if (const int h = currentScreenHeight(); h != screenHeight) {
        screenHeight = h;
        UpdateCameraScale();
    }
    if (zoomInterpolation >= 1) return;
    float p = 1;
    // A zero duration set in the editor would divide by zero; it means "at once".
    if (smoovZoom && smoovZoomDuration > 0)
        p = float(engine().time().time - double(zoomStartTime)) / smoovZoomDuration;
    zoomInterpolation = p;
    const float t = std::clamp(p, 0.0f, 1.0f);
    pixelsPerUnitScale = zoomCurrentValue + (zoomNextValue - zoomCurrentValue) * t;
    UpdateCameraScale();
}

void PerfectPixelWithZoom::UpdateCameraScale() {
    const float pixelsPerWorldUnit = pixelsPerUnitScale * pixelsPerUnit;
    // A zero or negative scale or pixel count has no size to give; the camera keeps its last one.
    if (!(pixelsPerWorldUnit > 0)) return;
    cameraSize = float(screenHeight) / pixelsPerWorldUnit * 0.5f;
    Camera* camera = cameraComponent.get();
    if (!camera) return;
    if (auto* exact = camera->get<PixelPerfectCamera>())
        exact->setHalfHeight(cameraSize);
    else
        camera->setOrthographicSize(cameraSize);
}

void PerfectPixelWithZoom::SetZoomImmediate(float scale) {
    pixelsPerUnitScale = clampScale(scale);
    UpdateCameraScale();
}

void PerfectPixelWithZoom::startBlend(float target) {
    engine().noteActivity(this, "zoom");
    zoomStartTime = float(engine().time().time);
    zoomInterpolation = 0;
    zoomCurrentValue = pixelsPerUnitScale;
    zoomNextValue = target;
}

void PerfectPixelWithZoom::SetZoom(float scale) {
    startBlend(clampScale(scale));
}

void PerfectPixelWithZoom::ZoomIn() {
    if (zoomInterpolation < 1) return;
    startBlend(std::min(pixelsPerUnitScale + 1, zoomScaleMax));
}

void PerfectPixelWithZoom::ZoomOut() {
    startBlend(std::max(pixelsPerUnitScale - 1, zoomScaleMin));
}

void PerfectPixelWithZoom::SetPixelsPerUnit(int pixelsPerUnitValue) {
    pixelsPerUnit = float(pixelsPerUnitValue);
    UpdateCameraScale();
}

void PerfectPixelWithZoom::SetZoomScaleMax(int zoomScaleMaxValue) {
    zoomScaleMax = std::max(float(zoomScaleMaxValue), zoomScaleMin);
}

void PerfectPixelWithZoom::SetSmoovZoomDuration(float smoovZoomDurationValue) {
    smoovZoomDuration = std::max(smoovZoomDurationValue, 0.0333f);
}

}  // namespace booster
