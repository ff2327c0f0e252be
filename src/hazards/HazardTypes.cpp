/*
 * Adds three hazard components to the registry it is given; the lava pool and its fireball are
 * added separately, by registerLavaTypes.
 */
#include "hazards/HazardTypes.h"

#include "hazards/Explode_Prefab.h"
#include "hazards/Sea_Mine_Behaviour.h"
#include "hazards/Tornado_Behaviour.h"

namespace booster {

void registerHazardTypes(TypeRegistry& registry) {
    registry.add<Sea_Mine_Behaviour>("Sea_Mine_Behaviour");
    registry.add<Explode_Prefab>("Explode_Prefab");
    registry.add<Tornado_Behaviour>("Tornado_Behaviour");
}

}  // namespace booster
