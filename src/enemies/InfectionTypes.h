#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// Viruses, people, their particles and spiders, under their class names.
void registerInfectionTypes(TypeRegistry& registry);

}  // namespace booster
