/*
 * Turns each collider's size and offset into box and circle pieces in its object's local frame;
 * Physics builds Box2D fixtures from them, and bounds and debug outlines come from the same
 * geometry. Enabling registers the collider with Physics, and setters store their value and then
 * ask for a rebuild or a refilter. A rebuild drops the old fixtures at once, while new ones appear
 * at the next flush, before a step or a query. Until the first enable physics_ is null, so setters
 * only store. Bounds and outlines read the object's current transform, whereas overlapPoint asks
 * the fixtures.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/Physics.h"

namespace booster {

namespace {

// Signs for the half sizes, in order around the box, so joining neighbours draws its edges and not
// its diagonals.
constexpr Vec2 kBoxCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// The world-space corners of a box piece, or points around a circle piece.
std::vector<Vec2> outline(const SceneObject& o, const ColliderShape& s, int circleSegments) {
    std::vector<Vec2> pts;
    if (s.kind == ColliderShape::Kind::Box) {
        for (Vec2 c : kBoxCorners) {
            Vec2 local = s.center + rotate({c.x * s.halfSize.x, c.y * s.halfSize.y}, s.angle);
            pts.push_back(o.transformPoint(Vec3(local)).xy());
        }
    } else {
        Vec2 scale = o.lossyScale();
        // A circle stays a circle under uneven scale and takes the larger factor, as
        // Physics::build does: radius 0.5 at scale (2, -3) becomes 1.5.
        float r = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        Vec2 c = o.transformPoint(Vec3(s.center)).xy();
        for (int i = 0; i < circleSegments; ++i) {
            float a = 360.0f * static_cast<float>(i) / static_cast<float>(circleSegments);
            pts.push_back(c + rotate({r, 0}, a));
        }
    }
    return pts;
}

// The world box around `count` pieces; probes ask for it every frame, so nothing is allocated.
Bounds boundsOf(const SceneObject& o, const ColliderShape* pieces, std::size_t count) {
    // Tells the first piece from later ones. Without it the zero start values of lo and hi would
    // stretch the box to the world origin.
    bool any = false;
    Vec2 lo{}, hi{};
    auto add = [&](Vec2 a, Vec2 b) {
        lo = any ? Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        any = true;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const ColliderShape& s = pieces[i];
        if (s.kind == ColliderShape::Kind::Circle) {
            Vec2 scale = o.lossyScale();
            float r = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            Vec2 c = o.transformPoint(Vec3(s.center)).xy();
            add(c - Vec2{r, r}, c + Vec2{r, r});
            continue;
        }
        for (Vec2 corner : kBoxCorners) {
            Vec2 local = s.center + rotate({corner.x * s.halfSize.x, corner.y * s.halfSize.y}, s.angle);
            Vec2 p = o.transformPoint(Vec3(local)).xy();
            add(p, p);
        }
    }
    // With no pieces the result is a box of zero size at the object's position.
    if (!any) return {o.position().xy(), {}};
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace

void Collider::onEnable() {
    physics_ = engine().system<Physics>();
    if (!physics_) {
        log::error("collider on \"" + object().name() + "\": the engine has no Physics subsystem");
        return;
    }
    // Only registers the collider and marks it dirty; its fixtures are built at the next flush.
    physics_->addCollider(*this);
}

void Collider::onDisable() {
    // Ends the collider's touches and delivers their exit and end reports before returning, so
    // script code may run inside this call.
    if (physics_) physics_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    // Setting the same value must stop here, or the rebuild below would end every current touch
    // and start it anew.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A solid touch becomes a trigger touch (or back): the old kind ends now.
    if (physics_) physics_->rebuild(*this, true);
}

void Collider::setOffset(Vec2 offset) {
    offset_ = offset;
    geometryChanged();
}

void Collider::setFriction(float friction) {
    friction_ = friction;
    // Box2D gets friction and bounciness only when a fixture is created, so a change to them needs
    // the same rebuild as a new shape.
    geometryChanged();
}

void Collider::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    geometryChanged();
}

void Collider::geometryChanged() {
    // False holds back the end reports: a pair that touches again in the next step carries on
    // without an end and a new begin.
    if (physics_) physics_->rebuild(*this, false);
}

void Collider::oneWayChanged() {
    // The one-way flag lives in the fixtures' filter data, so that is rewritten in place and the
    // fixtures stay.
    if (physics_) physics_->refilter(*this);
}

Bounds Collider::bounds() const {
    const std::vector<ColliderShape> pieces = shapes();
    return boundsOf(object(), pieces.data(), pieces.size());
}

Body* Collider::attachedBody() const {
    if (hostBody_ && hostBody_->alive()) return hostBody_;
    if (host_) return nullptr;  // in the world as a static collider
    // Not built at the moment (switched off, or waiting for a flush), so the nearest Body from
    // this object upwards is the answer.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (Body* b = o->get<Body>()) return b;
    return nullptr;
}

bool Collider::overlapPoint(Vec2 point) const {
    // Builds pending changes first, so a size set just now counts. An object merely moved by code
    // is tested at its fixtures' old place until the next step syncs it.
    if (physics_) physics_->flush();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
    return false;
}

void Collider::drawOutline(DebugDraw& draw, Color color) const {
    for (const ColliderShape& s : shapes()) {
        auto pts = outline(object(), s, 16);
        // The remainder closes the loop: with four points, index 3 joins back to 0.
        for (std::size_t i = 0; i < pts.size(); ++i) draw.line(pts[i], pts[(i + 1) % pts.size()], color);
    }
}

// ---------------------------------------------------------------------------------------------

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size_);
    describeCommon(t);
}

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    geometryChanged();
}

std::vector<ColliderShape> BoxCollider::shapes() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = offset_;
    // A negative size counts as its absolute value. The object's scale is left out, since users of
    // the pieces apply it.
    s.halfSize = {std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    return {s};
}

// The common case without building the pieces: probes ask for it every frame.
Bounds BoxCollider::bounds() const {
    const SceneObject& o = object();
    Vec2 scale = o.lossyScale();
    Vec2 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    float rot = o.rotation();
    Vec2 center = o.transformPoint(Vec3(offset_)).xy();
    if (rot == 0) return {center, half};
    float c = std::fabs(std::cos(rot * kDegToRad)), s = std::fabs(std::sin(rot * kDegToRad));
    // Extents of the turned box: half sizes (2, 1) at 90 degrees give (1, 2), and at 30 degrees
    // about (2.23, 1.87).
    return {center, {half.x * c + half.y * s, half.x * s + half.y * c}};
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    t.field("radius", &CircleCollider::radius_);
    describeCommon(t);
}

void CircleCollider::setRadius(float radius) {
    radius_ = radius;
    geometryChanged();
}

// Shared by shapes and bounds, so that bounds needs no vector.
ColliderShape CircleCollider::piece() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset_;
    s.radius = std::fabs(radius_);
    return s;
}

std::vector<ColliderShape> CircleCollider::shapes() const {
    return {piece()};
}

Bounds CircleCollider::bounds() const {
    const ColliderShape s = piece();
    return boundsOf(object(), &s, 1);
}

std::vector<std::string> enumNames(CapsuleDirection) {
    return {"Vertical", "Horizontal"};
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("size", &CapsuleCollider::size_).field("direction", &CapsuleCollider::direction_);
    describeCommon(t);
}

void CapsuleCollider::setSize(Vec2 size) {
    size_ = size;
    geometryChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
    direction_ = direction;
    geometryChanged();
}

std::size_t CapsuleCollider::pieces(ColliderShape (&out)[3]) const {
    bool vertical = direction_ == CapsuleDirection::Vertical;
    float across = std::fabs(vertical ? size_.x : size_.y);
    float along = std::fabs(vertical ? size_.y : size_.x);
    float r = across * 0.5f;
    float half = std::max(0.0f, along * 0.5f - r);  // from the middle to each end circle's centre
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};

    ColliderShape end;
    end.kind = ColliderShape::Kind::Circle;
    end.radius = r;
    end.center = offset_;
    // No straight part is left: size (1, 0.5) standing vertical clamps half to 0 and becomes one
    // circle of diameter 1. The other two entries stay unused.
    if (half <= 1e-4f) {
        out[0] = end;
        return 1;
    }
    end.center = offset_ + axis * half;
    out[0] = end;
    end.center = offset_ - axis * half;
    out[1] = end;
    ColliderShape& mid = out[2];
    mid.kind = ColliderShape::Kind::Box;
    mid.center = offset_;
    // The box spans only from one circle centre to the other. Its angle stays 0, because direction
    // is expressed by swapping the half sizes.
    mid.halfSize = vertical ? Vec2{r, half} : Vec2{half, r};
    return 3;
}

std::vector<ColliderShape> CapsuleCollider::shapes() const {
    ColliderShape out[3];
    // Copies just the filled entries, so a capsule that shrank to a circle yields one piece.
    return {out, out + pieces(out)};
}

Bounds CapsuleCollider::bounds() const {
    ColliderShape out[3];
    return boundsOf(object(), out, pieces(out));
}

}  // namespace booster
