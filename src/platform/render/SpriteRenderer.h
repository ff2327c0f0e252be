#pragma once
// Draws one sprite at its object's world position, rotation and scale, with the sprite's pivot
// at the position. Hidden while the component is disabled (hide() / show()). A camera draws it
// among the other world drawables by sortingOrder, then in the order they were made.
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

namespace booster {

class SpriteRenderer : public WorldDrawable {
  public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;  // mirror left-right
    bool flipY = false;  // mirror top-bottom
    int sortingOrder = 0;

    static void describe(TypeBuilder<SpriteRenderer>& t);

    void setSprite(SpriteRef s) { sprite = std::move(s); }
    void setColor(Color c) { color = c; }
    void setAlpha(float a) { color.a = a; }
    void hide() { setEnabled(false); }
    void show() { setEnabled(true); }
    bool visible() const { return isActiveAndEnabled() && sprite != nullptr; }

    // The sprite's corners in the world, ignoring rotation (for culling and tests).
    Rect worldBounds() const;

    int drawOrder() const override { return sortingOrder; }
    bool inView(const WorldView& view) const override;
    void draw(Renderer& renderer, const WorldView& view) override;
};

}  // namespace booster
