#pragma once
// The retro screen filter of a camera: scanlines, a vignette and a slight colour bleed, applied
// to what the camera drew (the whole frame, interface included, for a camera that draws into
// the frame). Switched on and off by enabling the component.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class PostProcessLayer : public Component {
  public:
    float scanlines = 0.3f;   // how much every other row is darkened, 0..1
    float vignette = 0.5f;    // how dark the corners get, 0..1
    float colorBleed = 0.3f;  // strength of the red and blue fringes, 0..1
    int bleedPixels = 1;      // how far the fringes are shifted, in frame pixels

    static void describe(TypeBuilder<PostProcessLayer>& t);
};

}  // namespace booster
