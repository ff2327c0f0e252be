#include "platform/physics/Body.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace booster {

namespace {
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
constexpr float kMinMass = 1e-4f;
}  // namespace

std::vector<std::string> enumNames(BodyType) {
    return {"Dynamic", "Kinematic", "Static"};
}

void Body::describe(TypeBuilder<Body>& t) {
    t.field("bodyType", &Body::bodyType_)
        .field("mass", &Body::mass_)
        .field("gravityScale", &Body::gravityScale_)
        .field("fixedRotation", &Body::fixedRotation_)
        .field("linearDamping", &Body::linearDamping_)
        .field("angularDamping", &Body::angularDamping_);
}

void Body::onCreate() {
    physics_ = engine().system<Physics>();
    if (!physics_) {
        log::error("Body on \"" + object().name() + "\": the engine has no Physics subsystem");
        return;
    }
    mass_ = std::max(mass_, kMinMass);
    SceneObject& o = object();
    b2BodyDef def;
    def.type = toB2(bodyType_);
    def.position.Set(o.position().x, o.position().y);
    def.angle = o.rotation() * kDegToRad;
    def.fixedRotation = fixedRotation_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.gravityScale = gravityScale_;
    def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
    def.angularVelocity = pendingAngularVelocity_ * kDegToRad;
    def.enabled = false;  // until onEnable
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = physics_->world_->CreateBody(&def);
    syncedPosition_ = o.position().xy();
    syncedRotation_ = o.rotation();
    physics_->addBody(*this);
    applyMass();
    physics_->markSubtreeDirty(o);
}

void Body::onEnable() {
    if (!body_) return;
    // The object may have moved while the body was off.
    SceneObject& o = object();
    syncedPosition_ = o.position().xy();
    syncedRotation_ = o.rotation();
    body_->SetTransform(b2Vec2(syncedPosition_.x, syncedPosition_.y), syncedRotation_ * kDegToRad);
    body_->SetEnabled(true);
    if (!body_->IsAwake()) physics_->forgetSleepers();  // it went off asleep: not on the list
    noteWake();
}

void Body::onDisable() {
    if (!body_ || !body_->IsEnabled()) return;
    body_->SetEnabled(false);  // ends the touching contacts of all its fixtures
    Body* self = this;
    physics_->settle(
        [self](const Physics::PairKey& k) { return k.a->hostBody_ == self || k.b->hostBody_ == self; });
}

void Body::onRemove() {
    destroyBody();
}

void Body::destroyBody() {
    if (!body_) return;
    // Colliders that stay (only this component went) move to the next body up, or become static.
    auto attached = colliders_;
    for (Collider* c : attached) physics_->rebuild(*c, true);
    physics_->removeBody(*this);
    physics_->world_->DestroyBody(body_);
    body_ = nullptr;
    colliders_.clear();
}

void Body::noteWake() {
    if (body_) physics_->noteWake(*this);
}

b2Body* Body::box2dBody() const {
    // Whatever the caller does with it, the next step looks at every body.
    if (physics_) physics_->walkAll_ = true;
    return body_;
}

void Body::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    noteWake();
    // Box2D derives mass from the fixtures (density 1); keep their centre and the shape of the
    // inertia, but use the mass the level asks for.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float c2 = b2Dot(md.center, md.center);
    float centralI = std::max(0.0f, md.I - md.mass * c2);
    float ratio = md.mass > 0 ? mass_ / md.mass : 0;
    md.I = centralI * ratio + mass_ * c2;
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Body::setBodyType(BodyType type) {
    bodyType_ = type;
    if (!body_) return;
    // Box2D drops the body's contacts here; pairs that touch again within a step carry on without
    // new begin reports.
    body_->SetType(toB2(type));
    noteWake();
    physics_->holdTouches(*this);
    applyMass();
}

Vec2 Body::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::setVelocity(Vec2 v) {
    if (v.x != 0 || v.y != 0) engine().noteActivity(engine().running(), "move");
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->SetLinearVelocity(b2Vec2(v.x, v.y));
    noteWake();
}

float Body::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() / kDegToRad : pendingAngularVelocity_;
}

void Body::setAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body by a velocity set on it.
    if (fixedRotation_) degreesPerSecond = 0;
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    noteWake();
}

void Body::addImpulse(Vec2 impulse) {
    if (!body_) {
        if (bodyType_ == BodyType::Dynamic) pendingVelocity_ += impulse / mass_;
        return;
    }
    body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    noteWake();
}

void Body::addForce(Vec2 force) {
    if (!body_) return;
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    noteWake();
}

void Body::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (!body_) return;
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
    noteWake();
}

void Body::setMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    applyMass();
}

void Body::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (body_) body_->SetFixedRotation(fixed);
    noteWake();
    applyMass();
}

void Body::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

// The object is the truth between steps: after a step it holds the body's place, and code that
// moves it moves the body at the next step.
Vec2 Body::position() const {
    return object().position().xy();
}

float Body::rotation() const {
    return object().rotation();
}

bool Body::isAwake() const {
    return body_ && body_->IsAwake();
}

}  // namespace booster
