/*
 * Adds five world component types to the registry it is given, each under a string that matches
 * its class name, so a renamed class needs its string checked here too.
 */
#include "world/PropTypes.h"

#include "world/Breaking_Platform.h"
#include "world/Crate_Behaviour.h"
#include "world/Make_Destructable.h"
#include "world/Make_Moving_Platform.h"
#include "world/Parachute_Behaviour.h"

namespace booster {

void registerPropTypes(TypeRegistry& registry) {
    registry.add<Make_Moving_Platform>("Make_Moving_Platform");
    registry.add<Breaking_Platform>("Breaking_Platform");
    registry.add<Crate_Behaviour>("Crate_Behaviour");
    registry.add<Make_Destructable>("Make_Destructable");
    registry.add<Parachute_Behaviour>("Parachute_Behaviour");
}

}  // namespace booster
