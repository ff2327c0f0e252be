#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// Sea mines, debris bursts and tornadoes, under their class names.
void registerHazardTypes(TypeRegistry& registry);

}  // namespace booster
