#pragma once
// Keeps its canvas at the pixel-exact camera's whole-number enlargement, so that interface pixels
// and world pixels are the same size. The camera is the one on "GUI_Camera"; it also becomes the
// canvas's world camera.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"

namespace booster {

class Adjust_Canvas_Scale : public Component {
  public:
    Ref<Camera> mainCamera;  // found at start

    static void describe(TypeBuilder<Adjust_Canvas_Scale>& t) { t.looksUp("GUI_Camera", "Camera"); }

  protected:
    void onStart() override;
    void onAfterFrame() override;

  private:
    void applyScale();
};

}  // namespace booster
