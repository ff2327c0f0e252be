/*
 * Adds the pickups' component types to a type registry, each under a name equal to its class name.
 */
#include "world/CollectableTypes.h"

#include "world/Collectable_Event.h"
#include "world/Make_Collectable.h"
#include "world/Make_Text_World_Space.h"

namespace booster {

void registerCollectableTypes(TypeRegistry& registry) {
    registry.add<Make_Collectable>("Make_Collectable");
    registry.add<Make_Text_World_Space>("Make_Text_World_Space");
    registry.add<Collectable_Event>("Collectable_Event");
}

}  // namespace booster
