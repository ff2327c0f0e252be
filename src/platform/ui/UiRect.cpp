/*
 * Computes an element's rectangle from its parent's and hands out the results of the last layout.
 * The interface system calls layoutIn while walking the tree and writes the private fields; the
 * getters return those only while they belong to the latest pass.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace booster {

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta);
}

// For a 200 by 100 parent at the origin, anchors (0,0) and (1,1), a centred pivot and sizeDelta
// (-20,-20), the size is 180 by 80, the pivot lands at (100,50) and the result starts at (10,10).
Rect UiRect::layoutIn(const Rect& parent) const {
    const Vec2 areaMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 areaMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    const Vec2 span = areaMax - areaMin;
    const Vec2 size = span + sizeDelta;
    const Vec2 pivotAt{areaMin.x + span.x * pivot.x + anchoredPosition.x,
                       areaMin.y + span.y * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

namespace {
// An element left out of the latest pass keeps an older number, so its stale rectangle is not
// reported. Pass 0 is refused because it marks an element that was never laid out.
bool current(const UiRect& r, std::uint64_t pass) {
    const UiSystem* ui = r.engine().system<UiSystem>();
    return ui && pass != 0 && pass == ui->layoutPass() && r.object().activeInHierarchy();
}
}  // namespace

std::optional<Rect> UiRect::canvasRect() const {
    if (!current(*this, laidOut_)) return std::nullopt;
    return canvasRect_;
}

std::optional<Rect> UiRect::viewRect() const {
    if (!current(*this, laidOut_)) return std::nullopt;
    return viewRect_;
}

std::optional<Rect> UiRect::screenRect() const {
    if (!current(*this, laidOut_)) return std::nullopt;
    return Rect{viewRect_.x + viewOrigin_.x, viewRect_.y + viewOrigin_.y, viewRect_.w, viewRect_.h};
}

}  // namespace booster
