#include "platform/render/FollowCamera.h"

#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"

namespace booster {

void FollowCamera::describe(TypeBuilder<FollowCamera>& t) {
    t.field("follow", &FollowCamera::follow)
        .field("offset", &FollowCamera::offset)
        .field("damping", &FollowCamera::damping)
        .field("camera", &FollowCamera::camera)
        .field("shakeFrequency", &FollowCamera::shakeFrequency)
        .field("shakeScale", &FollowCamera::shakeScale)
        .operation("StopFollowing", &FollowCamera::stopFollowing)
        .operation("FollowAgain", &FollowCamera::followAgain)
        .operation("SetShakeAmplitude", &FollowCamera::setShakeAmplitude);
}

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
    return float(h & 0xFFFF) / 32767.5f - 1.0f;
}
float noise(float t, std::uint32_t seed) {
    float f = std::floor(t);
    float u = t - f;
    u = u * u * (3 - 2 * u);
    auto i = static_cast<std::int64_t>(f);
    return latticeValue(i, seed) * (1 - u) + latticeValue(i + 1, seed) * u;
}
float ease(float current, float goal, float damping, float dt) {
    if (damping <= 0) return goal;
    return goal + (current - goal) * std::exp(-dt / damping);
}
}  // namespace

void FollowCamera::snapToTarget() {
    if (SceneObject* t = follow.get()) {
        Vec3 goal = t->position() + offset;
        Vec3 here = object().position();
        object().setPosition({goal.x, goal.y, here.z});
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
            Vec3 goal = t->position() + offset;
            Vec3 here = object().position();
            object().setPosition(
                {ease(here.x, goal.x, damping.x, dt), ease(here.y, goal.y, damping.y, dt), here.z});
        }
    }
    noiseTime_ += dt * shakeFrequency;
    place();
}

void FollowCamera::onDisable() {
    if (Camera* c = drivenCamera()) c->viewOffset = {};
}

void FollowCamera::place() {
    Camera* c = drivenCamera();
    if (!c) return;
    if (&c->object() != &object()) {
        Vec3 here = object().position();
        Vec3 cam = c->object().position();
        c->object().setPosition({here.x, here.y, cam.z});
    }
    const float a = shake_ * shakeScale;
    c->viewOffset = a > 0 ? Vec2{noise(noiseTime_, 1) * a, noise(noiseTime_, 2) * a} : Vec2{};
}

}  // namespace booster
