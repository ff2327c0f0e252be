#pragma once
#include "platform/core/Reflection.h"

namespace booster {
// Registers Canvas, UiRect, Image, RawImage, Text, WorldText and Button.
void registerUiTypes(TypeRegistry& registry);
}  // namespace booster
