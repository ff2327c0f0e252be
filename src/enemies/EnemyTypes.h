#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// The enemies' component types, under their class names.
void registerEnemyTypes(TypeRegistry& registry);

}  // namespace booster
