#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// The pause button and menu, the audio settings and the retro filter switch.
void registerPauseTypes(TypeRegistry& registry);

}  // namespace booster
