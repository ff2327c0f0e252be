/*
 * Ties each physics component class to the string name the type registry knows it by; this
 * function gives other classes no entry.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TileCollider.h"

namespace booster {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<Body>("Body");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<CircleCollider>("CircleCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<TileCollider>("TileCollider");
}

}  // namespace booster
