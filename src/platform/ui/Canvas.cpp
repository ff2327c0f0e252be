/*
 * Works out how many view pixels a canvas unit covers and whether the canvas counts as shown, both
 * afresh from the fields on each call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace booster {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("worldCamera", &Canvas::worldCamera)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFor(PixelSize view) const {
    if (scaleWithScreenSize && referenceResolution.x >= 1 && referenceResolution.y >= 1) {
        // Whole numbers only: a fractional enlargement would smear the pixel art.
        const float k = std::floor(
            std::min(float(view.width) / referenceResolution.x, float(view.height) / referenceResolution.y));
        // A 1920x1080 view over 640x360 gives 3; a 320x180 view floors to 0, which is raised to 1.
        return std::max(1.0f, k);
    }
    // A zero or negative factor becomes 0.001, so the result stays positive.
    return scaleFactor > 1e-3f ? scaleFactor : 1e-3f;
}

bool Canvas::shown() const {
    const Camera* cam = worldCamera.get();
    return !cam || cam->isActiveAndEnabled();
}

}  // namespace booster
