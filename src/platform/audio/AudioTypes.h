#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// Registers "AudioSource".
void registerAudioTypes(TypeRegistry& registry);

}  // namespace booster
