#pragma once
// The root of an interface tree. Its children (objects with UiRect) are laid out against it and
// drawn in hierarchy order, later ones over earlier ones.
//
// A canvas covers the whole picture. Without a world camera it is drawn over all cameras
// ("screen space"); with one it belongs to that camera's view and is shown only while that camera
// is enabled. (Cameras here draw the whole picture, so the canvas covers it either way; a camera
// that draws into a texture does not get the canvas in that texture.) Canvases draw by sortingOrder (camera
// canvases before screen-space ones, so a screen-space interface is always on top), then in creation order.
//
// One canvas unit is `scale()` view pixels: `scaleFactor`, or, with `scaleWithScreenSize`, the
// largest whole number at which `referenceResolution` fits the picture. A whole-number factor
// equal to the pixel-exact camera's ratio makes interface pixels match world pixels.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace booster {

class Canvas : public Component {
  public:
    Ref<Camera> worldCamera;  // none: screen space
    float scaleFactor = 1;
    bool scaleWithScreenSize = false;
    Vec2 referenceResolution{640, 360};
    int sortingOrder = 0;

    static void describe(TypeBuilder<Canvas>& t);

    void setScaleFactor(float s) { scaleFactor = s; }
    void setWorldCamera(Camera* camera) { worldCamera = Ref<Camera>(camera); }
    Camera* camera() const { return worldCamera.get(); }

    // View pixels per canvas unit for a picture of `view` pixels (at least a tiny positive value).
    float scaleFor(PixelSize view) const;
    // False for a camera canvas whose camera is switched off. A canvas whose camera is gone
    // falls back to screen space.
    bool shown() const;
};

}  // namespace booster
