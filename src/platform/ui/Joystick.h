#pragma once
// The on-screen joystick ("Joystick", on the object "Fixed_Joystick"): a base and a handle.
// A pointer pressed on the base takes the stick; while it stays down the handle follows it,
// kept within `handleRange` base radii of the centre, and Horizontal() / Vertical() read its
// offset in −1..1. Lifting the pointer returns the handle to the centre and the values to 0.
//
// The base and the handle are child objects with interface images; the joystick asks the Input
// subsystem's ScreenPlacement for the base's rectangle to know where it is and how big (its
// radius is half its width), and moves the handle by setting its local position in the base's
// units (a local offset of `radius` pixels along x is `handleRange`'s full travel).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace booster {

class Input;

enum class AxisOptions { Both, Horizontal, Vertical };
std::vector<std::string> enumNames(AxisOptions);

class Joystick : public Component {
  public:
    // How far the handle is drawn from the centre at full push, in base radii (the values
    // always reach ±1 at one base radius).
    float handleRange = 1;
    // Offsets below this (0..1 of the range) read as 0.
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<SceneObject> background;  // the base
    Ref<SceneObject> handle;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    // The raw offset of the handle (after the dead zone and the axis options, before snapping).
    Vec2 input() const { return input_; }
    bool held() const { return pointer_.has_value(); }

    // A circle on the screen, in window pixels (y down).
    struct ScreenCircle {
        Vec2 centre;
        float radius = 0;
    };

    // The snapping rule: 0 stays 0; with movement on one axis only that axis becomes its sign;
    // with movement on both, horizontal is 0 within 22.5° of straight up or down, vertical is 0
    // within 22.5° of the horizontal, and otherwise each becomes its sign.
    static float snap(float value, float other, bool horizontal);
    // The stick's offset for a pointer at `pointer` (window pixels, y down) on a base at `base`:
    // up is +y, length at most 1, below `deadZone` 0, an axis left out by `axes` 0.
    static Vec2 offsetFor(Vec2 pointer, ScreenCircle base, float deadZone, AxisOptions axes);
    // Where the handle is drawn, relative to the base's centre, in window pixels (y up).
    Vec2 handleOffset() const { return handleOffset_; }

    static void describe(TypeBuilder<Joystick>& t);

  protected:
    void onFrame() override;
    void onDisable() override;

  private:
    void placeHandle();
    std::optional<int> pointer_;
    Vec2 input_{};
    Vec2 handleOffset_{};
    float radius_ = 0;
};

void registerJoystickTypes(TypeRegistry& types);

}  // namespace booster
