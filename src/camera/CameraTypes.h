#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// The camera and presentation components: PerfectPixelWithZoom, Zoom, Camera_Shift,
// Adjust_Canvas_Scale and UIRenderTexture.
void registerCameraTypes(TypeRegistry& registry);

}  // namespace booster
