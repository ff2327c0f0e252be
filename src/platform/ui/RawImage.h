#pragma once
// A texture stretched over its rectangle: a loaded picture, or a render target that a camera
// draws into (render-to-texture). Nothing shows without a texture.
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace booster {

class RawImage : public Graphic {
  public:
    TextureRef texture;

    static void describe(TypeBuilder<RawImage>& t);

    void setTexture(TextureRef t) { texture = std::move(t); }
    const TextureRef& getTexture() const { return texture; }

    void draw(const UiDrawContext& ctx, const Rect& rect) const override;
};

}  // namespace booster
