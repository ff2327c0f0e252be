/*
 * Starts the removal timer of a debris burst, then gives each body under the object one random
 * impulse, scaled per axis by explodeForce.
 */
#include "hazards/Explode_Prefab.h"

#include "platform/core/Engine.h"
#include "platform/physics/Body.h"

namespace booster {

void Explode_Prefab::describe(TypeBuilder<Explode_Prefab>& t) {
    t.field("lifetimeInSeconds", &Explode_Prefab::lifetimeInSeconds)
        .field("explodeForce", &Explode_Prefab::explodeForce);
}

void Explode_Prefab::onStart() {
    startRoutine(DestroyAfterLifetime());
    rigidBodies.clear();
    for (Body* b : object().getAllInChildren<Body>()) rigidBodies.emplace_back(b);

    Random& random = engine().random();
    for (const Ref<Body>& ref : rigidBodies) {
        // a lies in [-0.5, 1.5]: three quarters of the spread goes to the right.
        const float a = random.range(1.0f, 3.0f) - 1.5f;
        // b is at least 15, so a positive explodeForce.y sends the pieces up. With explodeForce
        // {2, 1} the impulse lies between -1 and 3 in x and between 15 and 20 in y.
        const float b = random.range(15.0f, 20.0f);
        if (Body* body = ref.get()) body->addImpulse({a * explodeForce.x, b * explodeForce.y});
    }
}

Routine Explode_Prefab::DestroyAfterLifetime() {
    co_await waitSeconds(lifetimeInSeconds);
    engine().remove(object());
}

}  // namespace booster
