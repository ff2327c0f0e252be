#pragma once
// Where interface objects are on the screen, for the pointer-driven controls of the input folder
// (the on-screen joystick and buttons). The interface layer implements it and hands it to the
// Input subsystem (Input::setScreenPlacement); tests give their own.
#include <optional>

#include "platform/core/Math.h"

namespace booster {

class SceneObject;

// A rectangle in window pixels, y down.
struct ScreenRect {
    Vec2 min{}, max{};
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

class ScreenPlacement {
  public:
    virtual ~ScreenPlacement() = default;
    // The object's rectangle on the screen; none when it is not drawn (inactive, no canvas).
    virtual std::optional<ScreenRect> screenRect(const SceneObject& object) const = 0;
    // Does a press at `pixel` reach `object`? By default: inside its rectangle. The interface
    // layer may refuse presses that land on a control drawn above it.
    virtual bool takesPress(const SceneObject& object, Vec2 pixel) const {
        auto r = screenRect(object);
        return r && r->contains(pixel);
    }
};

}  // namespace booster
