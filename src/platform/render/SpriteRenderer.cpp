/*
 * Places a sprite in the world and hands it to the renderer as one quad. The unrotated world
 * rectangle is the shared basis: the view test widens it for a turned object, and drawing converts
 * it to target pixels and passes the angle separately. Drawing uses the sprite and its texture
 * directly, so inView() must have returned true first.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace booster {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .operation("Hide", &SpriteRenderer::hide)
        .operation("Show", &SpriteRenderer::show);
}

Rect SpriteRenderer::worldBounds() const {
    if (!sprite) return {};
    Vec3 p = object().position();
    Vec2 s = object().lossyScale();
    Vec2 size = sprite->worldSize();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    // On a mirrored axis the pivot counts from the other edge, and a flip cancels a negative
    // scale. Pivot 0.25, width 2 and flipX give px 0.75, so the rectangle starts 1.5 left of the
    // position.
    float px = flipX != (s.x < 0) ? 1 - sprite->pivot.x : sprite->pivot.x;
    float py = flipY != (s.y < 0) ? 1 - sprite->pivot.y : sprite->pivot.y;
    return {p.x - px * w, p.y - py * h, w, h};
}

bool SpriteRenderer::inView(const WorldView& view) const {
    if (!sprite || !sprite->texture) return false;
    Rect b = worldBounds();
    // Turned about its pivot, a sprite can reach out by up to its longer side.
    if (object().rotation() != 0) {
        const float slack = std::max(b.w, b.h);
        b = {b.x - slack, b.y - slack, b.w + 2 * slack, b.h + 2 * slack};
    }
    return view.overlaps(b);
}

void SpriteRenderer::draw(Renderer& renderer, const WorldView& view) {
    const SceneObject& o = object();
    const Vec2 scale = o.lossyScale();
    const Rect dst = view.toTarget(worldBounds());
    QuadStyle st;
    st.color = color;
    st.flipX = flipX != (scale.x < 0);
    st.flipY = flipY != (scale.y < 0);
    st.angle = o.rotation();
    const Vec2 pivot = view.toTarget(o.position().xy());
    // As a fraction of the rectangle, which an empty one cannot give without dividing by zero.
    if (dst.w > 0 && dst.h > 0) st.origin = {(pivot.x - dst.x) / dst.w, (pivot.y - dst.y) / dst.h};
    renderer.drawWorld(*sprite->texture, sprite->rect, dst, st);
}

}  // namespace booster
