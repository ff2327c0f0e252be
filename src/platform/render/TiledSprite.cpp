/*
 * Covers a box with copies of one sprite, cut at the box's edges and shifted by the game clock.
 * worldBounds() derives the box from the object's position and scale, inView() tests it against
 * the camera, and draw() lays out the copies in art pixels and turns each back into world units.
 * draw() uses the sprite without a null check, so inView() must have passed first.
 */
#include "platform/render/TiledSprite.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace booster {

void TiledSprite::describe(TypeBuilder<TiledSprite>& t) {
    t.field("sprite", &TiledSprite::sprite)
        .field("color", &TiledSprite::color)
        .field("size", &TiledSprite::size)
        .field("pivot", &TiledSprite::pivot)
        .field("scroll", &TiledSprite::scroll)
        .field("sortingOrder", &TiledSprite::sortingOrder);
}

Rect TiledSprite::worldBounds() const {
    const Vec3 p = object().position();
    const Vec2 s = object().lossyScale();
    // A mirrored object has a negative scale; its box still needs a positive size.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

bool TiledSprite::inView(const WorldView& view) const {
    return sprite && sprite->texture && size.x > 0 && size.y > 0 && view.overlaps(worldBounds());
}

void TiledSprite::draw(Renderer& renderer, const WorldView& view) {
    const Rect box = worldBounds();
    const float ppu = sprite->pixelsPerUnit;
    const Vec2 tile = sprite->worldSize();
    if (tile.x <= 0 || tile.y <= 0) return;
    // Work in art pixels from the box's top-left, x right and y down, as the sheet is laid out.
    const float boxW = std::round(box.w * ppu), boxH = std::round(box.h * ppu);
    const float tileW = sprite->rect.w, tileH = sprite->rect.h;
    const double t = engine().time().time;
    // The pattern's shift, kept inside one tile; whole pixels, so the art never smears.
    auto shift = [t](float speed, float tileSize, float unitsToPixels) {
        // At speed 1, 16 pixels per unit and 1.25 s, px is 20, which a 16-pixel tile reduces to 4.
        // Flooring keeps leftward drift in range too: -20 becomes 12.
        const double px = std::floor(double(speed) * t * unitsToPixels);
        return static_cast<float>(px - std::floor(px / tileSize) * tileSize);
    };
    const float sx = shift(scroll.x, tileW, ppu), sy = shift(-scroll.y, tileH, ppu);
    QuadStyle style;
    style.color = color;
    // With a shift of 4 and 16-pixel tiles the first copy starts at -12, so its last 4 pixels fill
    // the gap at the edge.
    for (float y = sy > 0 ? sy - tileH : 0; y < boxH; y += tileH)
        for (float x = sx > 0 ? sx - tileW : 0; x < boxW; x += tileW) {
            const float x0 = std::max(x, 0.0f), y0 = std::max(y, 0.0f);
            const float x1 = std::min(x + tileW, boxW), y1 = std::min(y + tileH, boxH);
            if (x1 <= x0 || y1 <= y0) continue;
            const Rect src{sprite->rect.x + (x0 - x), sprite->rect.y + (y0 - y), x1 - x0, y1 - y0};
            const Rect world{box.x + x0 / ppu, box.y + box.h - y1 / ppu, (x1 - x0) / ppu, (y1 - y0) / ppu};
            renderer.drawWorld(*sprite->texture, src, view.toTarget(world), style);
        }
}

}  // namespace booster
