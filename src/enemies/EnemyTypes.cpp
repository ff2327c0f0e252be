/*
 * Fills the given registry with Enemy_Behaviour and Boss_Behaviour, each under its own class name.
 */
#include "enemies/EnemyTypes.h"

#include "enemies/Boss_Behaviour.h"
#include "enemies/Enemy_Behaviour.h"

namespace booster {

void registerEnemyTypes(TypeRegistry& registry) {
    registry.add<Enemy_Behaviour>("Enemy_Behaviour");
    registry.add<Boss_Behaviour>("Boss_Behaviour");
}

}  // namespace booster
