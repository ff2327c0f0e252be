#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// The level flow, the world's doors, signs, zones and goal, and the outside-service components.
void registerLevelTypes(TypeRegistry& registry);

}  // namespace booster
