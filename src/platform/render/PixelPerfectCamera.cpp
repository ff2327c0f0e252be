/*
 * Keeps the camera on the same object at a set half-height, pushed in at start, on every frame and
 * straight after a change. The value is the one last given to setHalfHeight or, until then, one
 * derived from the reference height and the art scale. The static ratio helper also serves the
 * renderer's layout.
 */
#include "platform/render/PixelPerfectCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace booster {

void PixelPerfectCamera::describe(TypeBuilder<PixelPerfectCamera>& t) {
    t.field("refResolutionX", &PixelPerfectCamera::refResolutionX)
        .field("refResolutionY", &PixelPerfectCamera::refResolutionY)
        .field("assetsPixelsPerUnit", &PixelPerfectCamera::assetsPixelsPerUnit)
        .operation("SetHalfHeight", &PixelPerfectCamera::setHalfHeight);
}

int PixelPerfectCamera::pixelRatioFor(PixelSize screen, PixelSize reference) {
    if (reference.width < 1 || reference.height < 1) return 1;
    // Integer division on both axes, and the tighter one wins: 1366x768 over 640x360 gives min(2,
    // 2) = 2.
    return std::max(1, std::min(screen.width / reference.width, screen.height / reference.height));
}

int PixelPerfectCamera::pixelRatio() const {
    return pixelRatioFor(screenSizeOf(engine()), referenceResolution());
}

Camera* PixelPerfectCamera::camera() const {
    return get<Camera>();
}

void PixelPerfectCamera::setHalfHeight(float h) {
    halfHeightSet_ = true;
    halfHeight_ = h;
    apply();
}

float PixelPerfectCamera::halfHeight() const {
    if (halfHeightSet_) return halfHeight_;
    float ppu = assetsPixelsPerUnit > 0 ? assetsPixelsPerUnit : 16;
    // The defaults give 360 / (2 × 16) = 11.25 world units.
    return float(referenceResolution().height) / (2 * ppu);
}

void PixelPerfectCamera::apply() {
    if (Camera* c = camera()) c->setOrthographicSize(halfHeight());
}

void PixelPerfectCamera::onStart() {
    apply();
}
void PixelPerfectCamera::onFrame() {
    apply();
}

}  // namespace booster
