#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace booster {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

namespace {
float snapTo(float v, int step) {
    return std::round(v / float(step)) * float(step);
}
}  // namespace

Vec2 UiDrawContext::snapped(Vec2 p) const {
    return {snapTo(p.x, snap), snapTo(p.y, snap)};
}

Rect UiDrawContext::snapped(const Rect& r) const {
    // Edges snap on their own, so neighbours that touch keep touching.
    const float x0 = snapTo(r.x, snap), y0 = snapTo(r.y, snap);
    const float x1 = snapTo(r.x + r.w, snap), y1 = snapTo(r.y + r.h, snap);
    return {x0, y0, x1 - x0, y1 - y0};
}

// --- Image

void Image::describe(TypeBuilder<Image>& t) {
    describeGraphic(t);
    t.field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount_);
}

void Image::draw(const UiDrawContext& ctx, const Rect& rect) const {
    const float fill = std::clamp(fillAmount_, 0.0f, 1.0f);
    const Color c = multiply(color_, ctx.tint);
    if (fill <= 0 || c.a <= 0) return;
    const Rect dst = ctx.snapped(rect);
    if (dst.w <= 0 || dst.h <= 0) return;
    // The filled width lands on whole frame pixels; the sprite is cut at the same fraction so
    // that what shows is not squeezed.
    const float width = fill >= 1 ? dst.w : std::round(dst.w * fill / float(ctx.snap)) * float(ctx.snap);
    if (width <= 0) return;
    const Rect shown{dst.x, dst.y, width, dst.h};
    QuadStyle style;
    style.color = c;
    if (!sprite) {
        ctx.renderer.fillRect(shown, c);
    } else if (width >= dst.w) {
        ctx.renderer.drawSprite(*sprite, shown, style);
    } else {
        ctx.renderer.drawSpritePart(*sprite, Rect{0, 0, width / dst.w, 1}, shown, style);
    }
}

// --- RawImage

void RawImage::describe(TypeBuilder<RawImage>& t) {
    describeGraphic(t);
    t.field("texture", &RawImage::texture);
}

void RawImage::draw(const UiDrawContext& ctx, const Rect& rect) const {
    // Without a texture nothing shows: a render-to-texture image waits for its texture.
    const Color c = multiply(color_, ctx.tint);
    if (!texture || c.a <= 0) return;
    const Rect dst = ctx.snapped(rect);
    if (dst.w <= 0 || dst.h <= 0) return;
    QuadStyle style;
    style.color = c;
    ctx.renderer.drawTexture(*texture, dst, style);
}

}  // namespace booster
