/*
 * Runs an endless routine that throws one copy of the fireball template after another while the
 * pool is enabled. Enabling finds the box collider and starts the routine, and disabling stops it.
 * Each throw picks a place and a side at random, launches the copy and hands it its lifetime.
 */
#include "hazards/Lava_Behaviour.h"

#include <string>

#include "hazards/Fireball_Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace booster {

void Lava_Behaviour::describe(TypeBuilder<Lava_Behaviour>& t) {
    t.field("fireballPrefab", &Lava_Behaviour::fireballPrefab)
        .field("secondsBetweenFireballs", &Lava_Behaviour::secondsBetweenFireballs)
        .field("fireballVector", &Lava_Behaviour::fireballVector)
        .field("fireballYOffset", &Lava_Behaviour::fireballYOffset)
        .field("fireballLifetimeInSeconds", &Lava_Behaviour::fireballLifetimeInSeconds)
        .field("lavaFireballEdgePadding", &Lava_Behaviour::lavaFireballEdgePadding)
        .field("fireballRotation", &Lava_Behaviour::fireballRotation);
}

void Lava_Behaviour::onEnable() {
    collider = Ref<BoxCollider>(get<BoxCollider>());
    // Without a template no routine starts, which is why ThrowFireball can dereference
    // fireballPrefab unchecked.
    if (fireballPrefab) startRoutine(CreateFireballs());
}

// Disabling the component alone would leave the routine running; a switched-off pool throws nothing.
void Lava_Behaviour::onDisable() {
    stopAllRoutines();
}

Routine Lava_Behaviour::CreateFireballs() {
    for (;;) {
        // The throw stands before the wait, so a pool that is switched on again does not sit out
        // an interval first.
        ThrowFireball();
        co_await waitSeconds(secondsBetweenFireballs);
    }
}

void Lava_Behaviour::ThrowFireball() {
    Random& random = engine().random();
    const float d = random.range(-1, 1) < 0 ? -1.0f : 1.0f;
    const Vec3 base = object().position() + Vec3{0, fireballYOffset, 0};
    const BoxCollider* box = collider.get();
    const float h = box ? box->bounds().extents.x : 0;
    // With h = 2 and a padding of 0.25 the offset lies between -1.75 and 1.75, which keeps the
    // balls away from the pool's ends.
    const float offset = random.range(lavaFireballEdgePadding - h, h - lavaFireballEdgePadding);
    // The engine is 2D: only the rotation about z has a meaning.
    SceneObject& ball =
        engine().instantiate(*fireballPrefab, {base.x + offset, base.y, base.z}, fireballRotation.z);
    // d mirrors only the sideways part: a fireballVector of {3, 8} gives an impulse of {3, 8} or
    // {-3, 8}.
    if (Body* body = ball.get<Body>()) body->addImpulse({fireballVector.x * d, fireballVector.y});
    if (Fireball_Behaviour* fireball = ball.get<Fireball_Behaviour>()) {
        fireball->PublicDestroyAfterLifetime(fireballLifetimeInSeconds);
    } else {
        // Nothing would ever remove it: a pool would fill the level with copies.
        if (!warnedNoFireball_)
            log::warn("Lava_Behaviour on \"" + object().name() + "\": template \"" + fireballPrefab->name() +
                      "\" has no Fireball_Behaviour; the copy is removed at once");
        // Limits the log to one warning per pool, while each further copy is still removed.
        warnedNoFireball_ = true;
        engine().remove(ball);
    }
}

}  // namespace booster
