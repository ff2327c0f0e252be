/*
 * Turns a held pointer into a stick offset and moves the handle to match. Each frame releases a
 * lifted pointer, may claim a new one, then stores the offset in input_, from which the handle is
 * placed. Snapping is applied only when an axis is read, so the handle still follows the unsnapped
 * offset.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenPlacement.h"
#include "platform/ui/UiRect.h"

namespace booster {

std::vector<std::string> enumNames(AxisOptions) {
    return {"Both", "Horizontal", "Vertical"};
}

namespace {
// Gives -1 for 0 as well, so snap() returns early on a zero value.
float signOf(float v) {
    return v > 0 ? 1.f : -1.f;
}
}  // namespace

float Joystick::snap(float value, float other, bool horizontal) {
    if (value == 0) return 0;
    if (other == 0) return signOf(value);
    // Angle between the stick's direction and straight up: 0..180°.
    const float x = horizontal ? value : other, y = horizontal ? other : value;
    // With x = 0.3 and y = 0.9 the angle is about 18°: horizontal reads 0 and vertical reads 1.
    const float angle = std::atan2(std::fabs(x), y) / kDegToRad;
    if (horizontal) return angle < 22.5f || angle > 157.5f ? 0.f : signOf(value);
    return angle > 67.5f && angle < 112.5f ? 0.f : signOf(value);
}

Vec2 Joystick::offsetFor(Vec2 pointer, ScreenCircle base, float deadZone, AxisOptions axes) {
    if (base.radius <= 0) return {};
    Vec2 d = pointer - base.centre;
    Vec2 v{d.x / base.radius, -d.y / base.radius};  // the screen's y grows downwards
    if (axes == AxisOptions::Horizontal) v.y = 0;
    if (axes == AxisOptions::Vertical) v.x = 0;
    // Measured after the unused axis is cleared, so sideways drift on a vertical stick neither
    // passes the dead zone nor shortens the result. Radius 50 and a pointer 100 to the right give
    // (2, 0), cut to (1, 0).
    const float l = v.length();
    if (l <= deadZone) return {};
    return l > 1 ? v / l : v;
}

float Joystick::Horizontal() const {
    return snapX ? snap(input_.x, input_.y, true) : input_.x;
}

float Joystick::Vertical() const {
    return snapY ? snap(input_.y, input_.x, false) : input_.y;
}

void Joystick::onFrame() {
    Input* in = engine().system<Input>();
    const ScreenPlacement* placement = in ? in->screenPlacement() : nullptr;
    SceneObject* base = background ? background.get() : &object();
    // A plain value and a flag: GCC 12 warns falsely about an optional rectangle here.
    ScreenRect area{};
    bool placed = false;
    if (placement)
        if (auto r = placement->screenRect(*base)) {
            area = *r;
            placed = true;
        }

    // Let go first, so that a finger landing as the holding one lifts takes the stick at once.
    if (pointer_) {
        const Pointer* p = in ? in->pointer(*pointer_) : nullptr;
        if (!p || !p->held) {
            pointer_.reset();
            input_ = {};
        }
    }
    // The first matching pointer wins, and others are ignored while one holds the stick.
    if (!pointer_ && in && placed) {
        for (const Pointer& p : in->pointers())
            if (p.pressed && p.held && placement->takesPress(*base, p.position)) {
                pointer_ = p.id;
                break;
            }
    }
    // A pointer_ still set here implies that `in` is not null, as the release step clears it
    // otherwise. While the base has no rectangle, a held stick keeps its last offset.
    if (pointer_ && placed) {
        const Pointer* p = in->pointer(*pointer_);
        radius_ = area.size().x * 0.5f;
        input_ = offsetFor(p->position, {area.centre(), radius_}, deadZone, axisOptions);
    }
    placeHandle();
}

// Forgetting the pointer means a finger still down must press again after the joystick is
// re-enabled.
void Joystick::onDisable() {
    pointer_.reset();
    input_ = {};
    placeHandle();
}

void Joystick::placeHandle() {
    handleOffset_ = input_ * (radius_ * handleRange);
    if (handle) {
        // The offset is in window pixels; the interface lays out its children in canvas units.
        float scale = 1;
        // At scale 2, an offset of 50 window pixels becomes 25 canvas units.
        if (auto* r = handle->get<UiRect>(); r && r->canvasScale() > 0) scale = r->canvasScale();
        Vec3 p = handle->localPosition();
        handle->setLocalPosition({handleOffset_.x / scale, handleOffset_.y / scale, p.z});
    }
}

void Joystick::describe(TypeBuilder<Joystick>& t) {
    t.field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("axisOptions", &Joystick::axisOptions)
        .field("snapX", &Joystick::snapX)
        .field("snapY", &Joystick::snapY)
        .field("background", &Joystick::background)
        .field("handle", &Joystick::handle);
}

void registerJoystickTypes(TypeRegistry& types) {
    types.add<Joystick>("Joystick");
}

}  // namespace booster
