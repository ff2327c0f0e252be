/*
 * Adds the camera components to the registry, each under a string equal to its class name. Scene
 * files refer to components by these strings, so changing one breaks the files that use it.
 */
#include "camera/CameraTypes.h"

#include "camera/Adjust_Canvas_Scale.h"
#include "camera/Camera_Frame_Zone.h"
#include "camera/Camera_Shift.h"
#include "camera/PerfectPixelWithZoom.h"
#include "camera/UIRenderTexture.h"
#include "camera/Zoom.h"
#include "camera/Zoom_Zone.h"

namespace booster {

void registerCameraTypes(TypeRegistry& r) {
    r.add<PerfectPixelWithZoom>("PerfectPixelWithZoom");
    r.add<Zoom>("Zoom");
    r.add<Zoom_Zone>("Zoom_Zone");
    r.add<Camera_Frame_Zone>("Camera_Frame_Zone");
    r.add<Camera_Shift>("Camera_Shift");
    r.add<Adjust_Canvas_Scale>("Adjust_Canvas_Scale");
    r.add<UIRenderTexture>("UIRenderTexture");
}

}  // namespace booster
