#pragma once
// Draws one sprite at its object's world position, rotation and scale, with the sprite's pivot
// at the position. Hidden while the component is disabled (hide() / show()). Sprites of one
// camera are drawn by sortingOrder, then in the order their renderers were made.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"

namespace booster {

class SpriteRenderer : public Component {
  public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;  // mirror left-right
    bool flipY = false;  // mirror top-bottom
    int sortingOrder = 0;

    SpriteRenderer();
    static void describe(TypeBuilder<SpriteRenderer>& t);

    void setSprite(SpriteRef s) { sprite = std::move(s); }
    void setColor(Color c) { color = c; }
    void setAlpha(float a) { color.a = a; }
    void hide() { setEnabled(false); }
    void show() { setEnabled(true); }
    bool visible() const { return isActiveAndEnabled() && sprite != nullptr; }

    // The sprite's corners in the world, ignoring rotation (for culling and tests).
    Rect worldBounds() const;
    std::uint64_t serial() const { return serial_; }

  private:
    std::uint64_t serial_;
};

}  // namespace booster
