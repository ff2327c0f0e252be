#include "camera/Adjust_Canvas_Scale.h"

#include "platform/core/Engine.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/ui/Canvas.h"

namespace booster {

void Adjust_Canvas_Scale::onStart() {
    mainCamera = engine().findComponent<Camera>("GUI_Camera");
    if (Canvas* canvas = get<Canvas>()) {
        canvas->setWorldCamera(mainCamera.get());
        // The scale factor counts only while the canvas does not fit itself to the screen.
        canvas->scaleWithScreenSize = false;
    }
    applyScale();
}

void Adjust_Canvas_Scale::onAfterFrame() {
    applyScale();
}

void Adjust_Canvas_Scale::applyScale() {
    Canvas* canvas = get<Canvas>();
    Camera* camera = mainCamera.get();
    if (!canvas || !camera) return;
    const auto* exact = camera->get<PixelPerfectCamera>();
    if (!exact) return;
    const float scale = float(exact->pixelRatio());
    if (canvas->scaleFactor == scale) return;
    canvas->setScaleFactor(scale);
    // Noted on the camera, whose place is the view's: a canvas has no place in the world.
    engine().noteActivity("Adjust_Canvas_Scale", "scale", camera->object());
}

}  // namespace booster
