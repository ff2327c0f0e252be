/*
 * Binds the filter's four settings to their reflected names; the renderer reads the values while
 * it draws a frame.
 */
#include "platform/render/PostProcessLayer.h"

namespace booster {

void PostProcessLayer::describe(TypeBuilder<PostProcessLayer>& t) {
    t.field("scanlines", &PostProcessLayer::scanlines)
        .field("vignette", &PostProcessLayer::vignette)
        .field("colorBleed", &PostProcessLayer::colorBleed)
        .field("bleedPixels", &PostProcessLayer::bleedPixels);
}

}  // namespace booster
