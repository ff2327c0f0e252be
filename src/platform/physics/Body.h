#pragma once
// A physics body on a scene object. The body owns the Box2D body; the colliders of its object and
// of its children (down to the next Body) are attached to it. Position and rotation follow the
// scene object both ways: code that moves the object moves the body before the next step, and
// after each step a dynamic or kinematic body moves its object.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

class b2Body;

namespace booster {

class Collider;
class Physics;

enum class BodyType { Dynamic, Kinematic, Static };
std::vector<std::string> enumNames(BodyType);

class Body : public Component {
  public:
    static void describe(TypeBuilder<Body>& t);

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);

    // World units per second. Readable and writable before the body is first enabled; the value
    // is handed over when it is.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Changes the velocity at once by impulse / mass (no effect on static and kinematic bodies),
    // so a jump is visible to the rest of the frame.
    void addImpulse(Vec2 impulse);
    // A force applied over the next step.
    void addForce(Vec2 force);

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // The mass used for impulses and contacts, whatever the collider sizes. At least 0.0001.
    float mass() const { return mass_; }
    void setMass(float mass);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);

    // The body's place in the world: the object's place as of the last step (or as moved since).
    Vec2 position() const;
    float rotation() const;
    bool isAwake() const;

    // The colliders attached to this body, in the order they were built.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // The Box2D body, once the component has been enabled (for what this API does not cover).
    b2Body* box2dBody() const;

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;

  private:
    friend class Physics;
    friend class Collider;

    void applyMass();
    void destroyBody();

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;

    Physics* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider*> colliders_;
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
    // The object's world place as last written to or read from the body; a difference before a
    // step means code moved the object.
    Vec2 syncedPosition_{};
    float syncedRotation_ = 0;
    std::size_t index_ = 0;              // in Physics::bodies_
    std::uint64_t syncPass_ = 0;         // the last pass of Physics over bodies that listed it
    std::size_t wakeIndex_ = kNotWoken;  // in Physics::mayWake_
    static constexpr std::size_t kNotWoken = ~std::size_t{0};
    void noteWake();
};

}  // namespace booster
