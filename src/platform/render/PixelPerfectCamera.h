#pragma once
// Makes its object's camera pixel-exact (the interface camera on "GUI_Camera"): the frame is
// drawn at the reference resolution into a low-resolution texture, which the renderer scales up
// by the largest whole number that fits the screen and centres. Unless a component sets it, the
// camera's half-height is referenceHeight / (2 × assetsPixelsPerUnit), so one art pixel is one
// frame pixel.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"

namespace booster {

class Camera;

class PixelPerfectCamera : public Component {
  public:
    int refResolutionX = 640;
    int refResolutionY = 360;
    float assetsPixelsPerUnit = 16;

    static void describe(TypeBuilder<PixelPerfectCamera>& t);

    // The whole-number enlargement for the current screen (at least 1).
    int pixelRatio() const;
    static int pixelRatioFor(PixelSize screen, PixelSize reference);
    PixelSize referenceResolution() const {
        return {refResolutionX < 1 ? 1 : refResolutionX, refResolutionY < 1 ? 1 : refResolutionY};
    }

    // Sets the camera's half-height and keeps it (a zoom drives it so).
    void setHalfHeight(float halfHeight);
    float halfHeight() const;
    Camera* camera() const;

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    void apply();
    bool halfHeightSet_ = false;
    float halfHeight_ = 0;
};

}  // namespace booster
