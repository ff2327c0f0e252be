#include "camera/UIRenderTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace booster {

void UIRenderTexture::describe(TypeBuilder<UIRenderTexture>& t) {
    t.field("size", &UIRenderTexture::size)
        .field("useScreenSize", &UIRenderTexture::useScreenSize)
        .field("UICamera", &UIRenderTexture::UICamera)
        .field("UIImage", &UIRenderTexture::UIImage);
}

void UIRenderTexture::onFrame() {
    Camera* camera = UICamera.get();
    RawImage* image = UIImage.get();
    if (!camera || !image) return;

    if (useScreenSize) {
        const PixelSize screen = screenSizeOf(engine());
        width = float(screen.width);
        height = float(screen.height);
    } else {
        width = std::trunc(size.x);
        height = std::trunc(size.y);
    }

    // Render targets are 32-bit colour with alpha; the 2D renderer has no depth buffer to ask for.
    // Texture::renderTarget makes at least 1×1, so a size below that is compared as 1.
    const int w = std::max(1, int(width)), h = std::max(1, int(height));
    if (!newTexture || newTexture->width() != w || newTexture->height() != h)
        newTexture = Texture::renderTarget(w, h, object().name() + " render texture");

    camera->setTargetTexture(newTexture);
    image->setTexture(newTexture);
    engine().noteActivity(this, "draw");
}

}  // namespace booster
