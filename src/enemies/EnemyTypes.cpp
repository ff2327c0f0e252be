#include "enemies/EnemyTypes.h"

#include "enemies/Enemy_Behaviour.h"

namespace booster {

void registerEnemyTypes(TypeRegistry& registry) {
    registry.add<Enemy_Behaviour>("Enemy_Behaviour");
}

}  // namespace booster
