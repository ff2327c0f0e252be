#pragma once
// Mouse-wheel zoom for a camera with PerfectPixelWithZoom: a notch up zooms in, a notch down out.
#include "camera/PerfectPixelWithZoom.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"

namespace booster {

class Zoom : public Component {
  public:
    Ref<Camera> ppwzCamera;  // the camera carrying PerfectPixelWithZoom
    Ref<PerfectPixelWithZoom> ppwz;

    static void describe(TypeBuilder<Zoom>& t) { t.field("ppwzCamera", &Zoom::ppwzCamera); }

  protected:
    void onStart() override;
    void onFrame() override;
};

}  // namespace booster
