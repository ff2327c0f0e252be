#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// The lava pool's and the fireball's component types, under their class names.
void registerLavaTypes(TypeRegistry& registry);

}  // namespace booster
