#pragma once
// Fills a box with copies of one sprite at its own pixel size: a lava pool's surface, a rope of
// any length. Where a scaled SpriteRenderer would stretch its art, this one repeats it, so the
// box can be made any size (with `size`, or the object's scale) and the pixels stay square.
//
// The copies start at the box's top-left corner, so a surface strip keeps its top row whole and
// the last copy on the right and at the bottom is cut. `scroll` lets the pattern drift (flowing
// lava, a conveyor) in units per second of game time. The box does not turn with the object.
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldDrawable.h"

namespace booster {

class TiledSprite : public WorldDrawable {
  public:
    SpriteRef sprite;
    Color color = Color::white();
    Vec2 size{1, 1};         // world units, times the object's scale
    Vec2 pivot{0.5f, 0.5f};  // the point of the box at the object's position, from its bottom-left
    Vec2 scroll{0, 0};       // units per second
    int sortingOrder = 0;

    static void describe(TypeBuilder<TiledSprite>& t);

    // The box in the world.
    Rect worldBounds() const;

    int drawOrder() const override { return sortingOrder; }
    bool inView(const WorldView& view) const override;
    void draw(Renderer& renderer, const WorldView& view) override;
};

}  // namespace booster
