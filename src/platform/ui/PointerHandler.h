#pragma once
// How a component hears pointers (mouse and touch fingers) on its interface element. The
// interface system finds the topmost element under a pointer that goes down (an element with a
// UiRect whose graphic catches pointers, or that has a handler itself), walks up from it to the
// first object with a handler, and tells every handler on that object:
//   - onPointerDown when the pointer goes down on it;
//   - onPointerDrag each frame the pointer moves while held;
//   - onPointerUp when that pointer comes up, wherever it is (`over` tells whether it is still on
//     the element), while the object is still active.
// Each finger is its own pointer, so several fingers can hold several elements at once.
//
// A component that cannot derive from PointerHandler may instead register the operations
// "OnPointerDown" and "OnPointerUp" taking the pointer id (a whole number); they are called at
// the same moments.
#include "platform/core/Math.h"

namespace booster {

struct PointerEventData {
    int pointerId = 0;      // kMousePointer (0) or a finger id
    Vec2 position{};        // window pixels, y down
    Vec2 viewPosition{};    // view pixels (the renderer's drawing space), y down
    Vec2 canvasPosition{};  // canvas units of the element's canvas, y up
    Vec2 pressPosition{};   // window pixels where the pointer went down
    bool over = true;       // the pointer is over the element (for onPointerUp)
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData& /*e*/) {}
    virtual void onPointerDrag(const PointerEventData& /*e*/) {}
    virtual void onPointerUp(const PointerEventData& /*e*/) {}
};

}  // namespace booster
