/*
 * Moves its own object toward a target after each frame, then hands that place and a noise-driven
 * shake to the driven camera. goal() picks the point to aim for, ease() closes part of the gap,
 * clampToBounds() limits the result and place() writes the camera. Shake goes only into
 * viewOffset, so it never feeds back into the eased position.
 */
#include "platform/render/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/render/MapBounds.h"
#include "platform/render/Renderer.h"

namespace booster {

void FollowCamera::describe(TypeBuilder<FollowCamera>& t) {
    t.field("follow", &FollowCamera::follow)
        .field("offset", &FollowCamera::offset)
        .field("damping", &FollowCamera::damping)
        .field("camera", &FollowCamera::camera)
        .field("shakeFrequency", &FollowCamera::shakeFrequency)
        .field("shakeScale", &FollowCamera::shakeScale)
        .field("deadZoneHeight", &FollowCamera::deadZoneHeight)
        .field("boundsMin", &FollowCamera::boundsMin)
        .field("boundsMax", &FollowCamera::boundsMax)
        .operation("StopFollowing", &FollowCamera::stopFollowing)
        .operation("FollowAgain", &FollowCamera::followAgain)
        .operation("SetShakeAmplitude", &FollowCamera::setShakeAmplitude);
}

// An assigned camera wins over one on this object. The result can be null, so callers check it.
Camera* FollowCamera::drivenCamera() const {
    if (Camera* c = camera.get()) return c;
    return get<Camera>();
}

namespace {
// Smooth value noise in [-1, 1]: hashed lattice values blended with a smoothstep. Deterministic,
// so headless runs stay reproducible.
float latticeValue(std::int64_t i, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 16 bits run from 0 to 65535, and 65535 / 32767.5 - 1 = 1, so both ends of the range
    // are reached.
    return float(h & 0xFFFF) / 32767.5f - 1.0f;
}
float noise(float t, std::uint32_t seed) {
    float f = std::floor(t);
    float u = t - f;
    // The smoothstep has zero slope at whole values of t, so the curve has no kinks where two
    // lattice spans meet.
    u = u * u * (3 - 2 * u);
    auto i = static_cast<std::int64_t>(f);
    return latticeValue(i, seed) * (1 - u) + latticeValue(i + 1, seed) * u;
}
// After `damping` seconds about 37% of the gap is left, however the time is split into frames.
// Zero damping jumps to the goal and avoids the division.
float ease(float current, float goal, float damping, float dt) {
    if (damping <= 0) return goal;
    return goal + (current - goal) * std::exp(-dt / damping);
}
}  // namespace

Vec2 FollowCamera::clampToBounds(Vec2 centre, Vec2 half) const {
    Vec2 lo = boundsMin, hi = boundsMax;
    if (!bounded()) {
        const MapBounds* map = mapBoundsOf(engine());
        if (!map) return centre;
        lo = map->min;
        hi = map->max;
    }
    auto axis = [](float v, float lo, float hi, float h) {
        // An axis without extent sets no limit. A view wider than the bounds is centred, which
        // also keeps std::clamp's lower limit below its upper one: bounds 0 to 10 give 5 for a
        // half view of 6, and the range 3 to 7 for a half view of 3.
        if (hi <= lo) return v;
        if (hi - lo <= 2 * h) return (lo + hi) / 2;
        return std::clamp(v, lo + h, hi - h);
    };
    return {axis(centre.x, lo.x, hi.x, half.x), axis(centre.y, lo.y, hi.y, half.y)};
}

Vec2 FollowCamera::halfViewExtents() const {
    const Camera* c = drivenCamera();
    if (!c) return {};
    PixelSize view = screenSizeOf(engine());
    if (const Renderer* r = engine().system<Renderer>()) view = r->viewSize();
    const float aspect = view.height > 0 ? float(view.width) / float(view.height) : 16.0f / 9.0f;
    return {c->orthographicSize * aspect, c->orthographicSize};
}

// The dead zone reaches up from the focus: a jump rises into it and leaves the view still, a
// fall drops the focus with the target at once, so the ground under the player stays in view.
Vec2 FollowCamera::goal(const SceneObject& target) {
    const Vec3 g = target.position() + offset;
    // With a zone of 2 and the focus at 0, a target at 1 changes nothing, one at 3 lifts the focus
    // to 1, and a drop to 0.5 takes it to 0.5.
    if (!focusSet_ || g.y < focusY_) focusY_ = g.y;
    focusSet_ = true;
    const float zone = std::max(0.0f, deadZoneHeight);
    if (g.y > focusY_ + zone) focusY_ = g.y - zone;
    return {g.x, focusY_};
}

void FollowCamera::snapToTarget() {
    if (SceneObject* t = follow.get()) {
        // Forgetting the old focus makes goal() take the target's height directly, with no dead
        // zone left from before.
        focusSet_ = false;
        Vec2 to = goal(*t);
        to = clampToBounds(to, halfViewExtents());
        object().setPosition({to.x, to.y, object().position().z});
    }
    place();
}

void FollowCamera::onStart() {
    snapToTarget();
}

void FollowCamera::onAfterFrame() {
    const float dt = engine().time().deltaTime;
    if (following_) {
        if (SceneObject* t = follow.get()) {
            const Vec2 to = goal(*t);
            const Vec3 here = object().position();
            Vec2 next{ease(here.x, to.x, damping.x, dt), ease(here.y, to.y, damping.y, dt)};
            next = clampToBounds(next, halfViewExtents());
            object().setPosition({next.x, next.y, here.z});
        }
    }
    // The noise clock also runs while following is stopped, so shake still works then.
    noiseTime_ += dt * shakeFrequency;
    place();
}

void FollowCamera::onDisable() {
    // Without this the last shake offset would stay on the camera.
    if (Camera* c = drivenCamera()) c->viewOffset = {};
}

void FollowCamera::place() {
    Camera* c = drivenCamera();
    if (!c) return;
    if (&c->object() != &object()) {
        Vec3 here = object().position();
        Vec3 cam = c->object().position();
        // The camera keeps its own z.
        c->object().setPosition({here.x, here.y, cam.z});
    }
    const float a = shake_ * shakeScale;
    // Different seeds keep the x and y shake from moving in step.
    c->viewOffset = a > 0 ? Vec2{noise(noiseTime_, 1) * a, noise(noiseTime_, 2) * a} : Vec2{};
}

}  // namespace booster
