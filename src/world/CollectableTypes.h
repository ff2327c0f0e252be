#pragma once
#include "platform/core/Reflection.h"

namespace booster {
// Registers the pickups' components: Make_Collectable, Make_Text_World_Space and
// Collectable_Event.
void registerCollectableTypes(TypeRegistry& registry);
}  // namespace booster
