#pragma once
// Placement of an interface element inside its parent's rectangle (the canvas, or the nearest
// ancestor with a UiRect). Canvas units, origin at the bottom-left of the parent, y up, as in the
// world:
//   - anchorMin / anchorMax: corners of the anchor area as fractions (0..1) of the parent;
//   - pivot: the point of this rectangle (fraction from its bottom-left) that is placed;
//   - anchoredPosition: where the pivot sits, from the pivot's point of the anchor area;
//   - sizeDelta: the size when both anchors coincide; with spread anchors, what is added to
//     the anchor area's size (0 fills it exactly).
// The object's own local position is added to anchoredPosition, so an animation that moves the
// object moves the element. Objects under a canvas without a UiRect pass their parent's
// rectangle through to their children.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"

namespace booster {

class Canvas;

class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    static void describe(TypeBuilder<UiRect>& t);

    // This rectangle (canvas units, y up) in a parent rectangle given the same way.
    Rect layoutIn(const Rect& parent) const;

    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void setAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    void setSizeDelta(Vec2 s) { sizeDelta = s; }

    // --- as laid out by the interface system in its last pass (at the start of the frame and
    // again just before drawing). None while the element is not under an active canvas or has
    // not been laid out yet.
    // Canvas units, y up, origin at the canvas's bottom-left.
    std::optional<Rect> canvasRect() const;
    // View pixels (the renderer's drawing space): y down, origin at the picture's top-left.
    std::optional<Rect> viewRect() const;
    // Window pixels, where pointers are reported (y down).
    std::optional<Rect> screenRect() const;
    Canvas* canvas() const { return canvas_.get(); }
    // View (and window) pixels per canvas unit in the last layout; 1 before any. A control that
    // follows a pointer divides window-pixel offsets by this to get local positions.
    float canvasScale() const { return laidOut_ ? scale_ : 1.0f; }

  private:
    friend class UiSystem;
    Ref<Canvas> canvas_;
    Rect canvasRect_{};
    Rect viewRect_{};
    Vec2 viewOrigin_{};  // the picture's top-left in window pixels
    float scale_ = 1;
    std::uint64_t laidOut_ = 0;  // layout pass number; 0: never
};

}  // namespace booster
