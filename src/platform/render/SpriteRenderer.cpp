#include "platform/render/SpriteRenderer.h"

#include <atomic>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace booster {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

SpriteRenderer::SpriteRenderer() : serial_(nextSerial++) {}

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
    float px = flipX != (s.x < 0) ? 1 - sprite->pivot.x : sprite->pivot.x;
    float py = flipY != (s.y < 0) ? 1 - sprite->pivot.y : sprite->pivot.y;
    return {p.x - px * w, p.y - py * h, w, h};
}

}  // namespace booster
