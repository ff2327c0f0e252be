/*
 * Converts between world units (y up) and target pixels (y down) for one camera's view, and
 * numbers drawables as they are made.
 */
#include "platform/render/WorldDrawable.h"

#include <atomic>

namespace booster {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

Rect WorldView::world() const {
    const float w = float(size.width) / pixelsPerUnit, h = float(size.height) / pixelsPerUnit;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Rect WorldView::toTarget(const Rect& r) const {
    const Vec2 topLeft = toTarget(Vec2{r.x, r.y + r.h});
    return {topLeft.x, topLeft.y, r.w * pixelsPerUnit, r.h * pixelsPerUnit};
}

Vec2 WorldView::toTarget(Vec2 w) const {
    // At 10 pixels per unit on a 200×100 target, a point one unit right of and above the centre
    // lands at (110, 40).
    return {(w.x - centre.x) * pixelsPerUnit + float(size.width) / 2,
            float(size.height) / 2 - (w.y - centre.y) * pixelsPerUnit};
}

bool WorldView::overlaps(const Rect& r) const {
    const Rect v = world();
    return !(r.x + r.w < v.x || r.x > v.x + v.w || r.y + r.h < v.y || r.y > v.y + v.h);
}

WorldDrawable::WorldDrawable() : serial_(nextSerial++) {}

}  // namespace booster
