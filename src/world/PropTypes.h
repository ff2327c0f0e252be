#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// Moving and breaking platforms, crates, destructibles and parachute drops, under their class
// names.
void registerPropTypes(TypeRegistry& registry);

}  // namespace booster
