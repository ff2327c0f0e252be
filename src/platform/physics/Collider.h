#pragma once
// Colliders: the shapes of a scene object. A collider belongs to the Body on its own object or,
// without one, to the nearest ancestor's Body; without any it is static and follows its object
// when code moves it. Switching a collider (or its object) off removes it from the world and ends
// its touches with exit and end reports.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DebugDraw.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

class b2Body;
class b2Fixture;

namespace booster {

class Body;
class Physics;

// An axis-aligned box in world space.
struct Bounds {
    Vec2 center{};
    Vec2 extents{};  // half the size
    Vec2 size() const { return extents * 2; }
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    bool contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
};

// The pieces a collider is built from, in its object's local frame (before the object's scale).
struct ColliderShape {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vec2 center{};
    Vec2 halfSize{};   // boxes
    float angle = 0;   // boxes, degrees
    float radius = 0;  // circles
};

class Collider : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The world-space box around the collider, from its object's current place.
    virtual Bounds bounds() const;
    // The Body this collider moves with, or none for a static collider.
    Body* attachedBody() const;
    // Is the world point inside the collider?
    bool overlapPoint(Vec2 point) const;

    // Outlines in world space, for debug drawing.
    void drawOutline(DebugDraw& draw, Color color) const;

    // The collider's pieces in its object's local frame. Subclasses describe their geometry here.
    virtual std::vector<ColliderShape> shapes() const = 0;

    // Box2D fixtures of this collider while it is in the world.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  protected:
    // For field registration by the subclasses.
    template <class C>
    static void describeCommon(TypeBuilder<C>& t) {
        t.field("offset", static_cast<Vec2 C::*>(&Collider::offset_))
            .field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger_))
            .field("friction", static_cast<float C::*>(&Collider::friction_))
            .field("bounciness", static_cast<float C::*>(&Collider::bounciness_));
    }
    // Subclasses call this when their geometry changes at run time.
    void geometryChanged();
    // And this when what oneWayPlatform says changes.
    void oneWayChanged();
    // Does it hold only what comes down onto its top? Asked for every touch in every step, so a
    // virtual call rather than a type test.
    virtual bool oneWayPlatform() const { return false; }

    void onEnable() override;
    void onDisable() override;

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;

  private:
    friend class Physics;
    friend class Body;

    Physics* physics_ = nullptr;
    b2Body* host_ = nullptr;       // the body the fixtures are on
    Body* hostBody_ = nullptr;     // its component; none without a Body above
    b2Body* ownStatic_ = nullptr;  // a static body of its own, once code has moved the collider
    int shared_ = -1;              // else which shared static body holds it (fixtures in world place)
    bool movedByCode_ = false;
    std::vector<b2Fixture*> fixtures_;
    bool registered_ = false;
    bool dirty_ = true;
    int builtLayer_ = 0;
    // The collider's place relative to its host when the fixtures were built.
    Vec2 builtOffset_{};
    float builtAngle_ = 0;
    Vec2 builtScale_{1, 1};
    Vec2 syncedPosition_{};  // static colliders: the object's place when last built or moved
    float syncedRotation_ = 0;
    std::size_t index_ = 0;       // in Physics::colliders_
    std::uint64_t syncPass_ = 0;  // the last pass of Physics over colliders that listed it
};

class BoxCollider : public Collider {
  public:
    static void describe(TypeBuilder<BoxCollider>& t);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    std::vector<ColliderShape> shapes() const override;
    Bounds bounds() const override;

  private:
    friend class Collider;
    Vec2 size_{1, 1};
};

class CircleCollider : public Collider {
  public:
    static void describe(TypeBuilder<CircleCollider>& t);
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::vector<ColliderShape> shapes() const override;
    Bounds bounds() const override;

  private:
    friend class Collider;
    ColliderShape piece() const;
    float radius_ = 0.5f;
};

enum class CapsuleDirection { Vertical, Horizontal };
std::vector<std::string> enumNames(CapsuleDirection);

// Two half circles joined by a box: for "Vertical", the width is the diameter and the height the
// full length, ends included; a capsule shorter than it is wide is a circle.
class CapsuleCollider : public Collider {
  public:
    static void describe(TypeBuilder<CapsuleCollider>& t);
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection direction);
    std::vector<ColliderShape> shapes() const override;
    Bounds bounds() const override;

  private:
    friend class Collider;
    std::size_t pieces(ColliderShape (&out)[3]) const;
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace booster
