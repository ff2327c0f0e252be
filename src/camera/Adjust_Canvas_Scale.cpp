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
    if (const auto* exact = camera->get<PixelPerfectCamera>())
        canvas->setScaleFactor(float(exact->pixelRatio()));
}

}  // namespace booster
