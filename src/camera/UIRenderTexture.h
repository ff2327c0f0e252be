#pragma once
// Has a camera draw into a texture and shows that texture on an interface raw image. The texture
// has the screen's size (`useScreenSize`) or `size`, and is replaced, never resized, on the frame
// after the wanted size changes (a rotated or resized screen).
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"

namespace booster {

class UIRenderTexture : public Component {
  public:
    Vec2 size{1920, 1080};  // pixels, when useScreenSize is false
    bool useScreenSize = false;
    Ref<Camera> UICamera;   // draws into the texture
    Ref<RawImage> UIImage;  // shows it
    TextureRef newTexture;  // the texture in use
    float width = 0;        // the wanted size in whole pixels, computed each frame
    float height = 0;

    static void describe(TypeBuilder<UIRenderTexture>& t);

  protected:
    void onFrame() override;
};

}  // namespace booster
