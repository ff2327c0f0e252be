/*
 * Lets a drop drift down until it lands, then trades it for a real crate. Each physics step pushes
 * it with the wind and, until the first ground hit, looks for ground below; that hit stops the
 * body and tells the animator. The step does not call SpawnRealCratePrefab: that is a registered
 * operation, which makes the crate and removes the drop.
 */
#include "world/Parachute_Behaviour.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace booster {

void Parachute_Behaviour::describe(TypeBuilder<Parachute_Behaviour>& t) {
    t.field("windXVector", &Parachute_Behaviour::windXVector)
        .field("cratePrefab", &Parachute_Behaviour::cratePrefab)
        .field("landingSound", &Parachute_Behaviour::landingSound)
        .field("crateTransform", &Parachute_Behaviour::crateTransform)
        .field("groundLayerMask", &Parachute_Behaviour::groundLayerMask)
        .field("downRayLength", &Parachute_Behaviour::downRayLength)
        .field("drawDebugGizmos", &Parachute_Behaviour::drawDebugGizmos)
        .operation("SpawnRealCratePrefab", &Parachute_Behaviour::SpawnRealCratePrefab);
}

void Parachute_Behaviour::onStart() {
    rigidBody = get<Body>();
    collider = get<BoxCollider>();
    animator = get<Animator>();
    isCrateOnGround = false;
}

void Parachute_Behaviour::onPhysicsStep() {
    Body* body = rigidBody.get();
    // Added once per step and not scaled by time, so the push per second grows with the step rate.
    if (body) body->addImpulse({windXVector, 0});
    // The flag is tested first, so after the landing neither the cast nor its debug lines are made
    // again.
    if (!isCrateOnGround && isCrateGrounded()) {
        isCrateOnGround = true;
        // Once only: the wind goes on pushing the landed drop until it is replaced.
        if (body) body->setVelocity({0, 0});
        if (Animator* a = animator.get()) a->setBool("isGrounded", true);
    }
}

bool Parachute_Behaviour::isCrateGrounded() {
    BoxCollider* box = collider.get();
    Physics* physics = engine().system<Physics>();
    // Without a collider or physics the drop counts as still in the air.
    if (!box || !physics) return false;
    const Bounds b = box->bounds();
    // For a collider 1 high, e.y is 0.5 and the cast box reaches 0.25 below the centre, so
    // downRayLength must exceed 0.25 to find ground below the collider's bottom.
    const Vec2 c = b.center, e = b.extents;
    if (drawDebugGizmos) {
        DebugDraw& d = engine().debug();
        const Color green{0, 1, 0, 1};
        d.line({c.x + e.x, c.y}, {c.x + e.x, c.y - (e.y + downRayLength)}, green);
        d.line({c.x - e.x, c.y}, {c.x - e.x, c.y - (e.y + downRayLength)}, green);
        d.line({c.x + e.x, c.y - e.y - downRayLength}, {c.x - e.x, c.y - e.y - downRayLength}, green);
    }
    // The extents as the box's full size: half the collider's width and height, so its bottom
    // edge starts a quarter of the height above the collider's bottom.
    return physics->boxcast(c, e, 0, {0, -1}, downRayLength, groundLayerMask).has_value();
}

void Parachute_Behaviour::SpawnRealCratePrefab() {
    if (AudioSource* s = landingSound.get()) s->play();
    const SceneObject* at = crateTransform.get();
    // crateTransform gives only the place, the rotation being the drop's own; unset, the drop's
    // position serves.
    const Vec3 place = at ? at->position() : object().position();
    if (cratePrefab) engine().instantiate(*cratePrefab, place, object().rotation());
    engine().remove(object());
}

}  // namespace booster
