/*
 * Adds the pool and the fireball it throws to the registry the caller passes in.
 */
#include "hazards/LavaTypes.h"

#include "hazards/Fireball_Behaviour.h"
#include "hazards/Lava_Behaviour.h"

namespace booster {

void registerLavaTypes(TypeRegistry& registry) {
    registry.add<Lava_Behaviour>("Lava_Behaviour");
    registry.add<Fireball_Behaviour>("Fireball_Behaviour");
}

}  // namespace booster
