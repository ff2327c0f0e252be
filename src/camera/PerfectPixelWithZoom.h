#pragma once
// Zooms an orthographic camera in whole steps so that one world unit stays a whole number of
// screen pixels: half-height = screen height / (scale × pixelsPerUnit) / 2. A change of scale
// lands at once or blends over `smoovZoomDuration` seconds of game time (so a blend stands still
// while the game is paused).
//
// On an object that also has a PixelPerfectCamera the half-height goes through that component's
// setHalfHeight, which keeps it; otherwise the pixel-exact camera would put its own back every
// frame. Its pixel ratio (the frame's enlargement on screen) is left alone.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"

namespace booster {

class PerfectPixelWithZoom : public Component {
  public:
    float pixelsPerUnit = 32;      // art pixels per world unit
    float pixelsPerUnitScale = 1;  // the zoom scale in use: screen pixels per art pixel
    float zoomScaleMax = 10;
    float zoomScaleStart = 1;        // 0 or less beside a PixelPerfectCamera: its pixel ratio
    bool smoovZoom = true;           // blend changes of scale
    float smoovZoomDuration = 0.5f;  // seconds

    // Run-time state, readable for tools and tests.
    int screenHeight = 0;  // pixels, when last applied
    float cameraSize = 0;  // the half-height last given to the camera
    Ref<Camera> cameraComponent;
    float zoomStartTime = 0;  // game time when the running blend began
    float zoomScaleMin = 1;   // not editable
    float zoomCurrentValue = 1;
    float zoomNextValue = 1;
    float zoomInterpolation = 1;  // 1 or more: no blend running

    static void describe(TypeBuilder<PerfectPixelWithZoom>& t);

    float currentZoomScale() const { return pixelsPerUnitScale; }

    void SetZoom(float scale);
    void SetZoomImmediate(float scale);
    // Ignored while a blend runs, so a fast wheel cannot skip steps.
    void ZoomIn();
    // Accepted at any time: during a blend it starts from the in-between scale.
    void ZoomOut();
    void SetPixelsPerUnit(int pixelsPerUnitValue);
    void SetZoomScaleMax(int zoomScaleMaxValue);
    void SetSmoovZoomDuration(float smoovZoomDurationValue);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    float clampScale(float scale) const;
    void startBlend(float target);
    void UpdateCameraScale();
    int currentScreenHeight() const;
};

}  // namespace booster
