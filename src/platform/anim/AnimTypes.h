#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// Registers the animation components ("Animator").
void registerAnimTypes(TypeRegistry& registry);

}  // namespace booster
