#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// Spawners, timed removal, ambient motion, slow motion and the helicopters, under their class
// names.
void registerMotionTypes(TypeRegistry& registry);

}  // namespace booster
