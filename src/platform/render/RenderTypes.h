#pragma once
#include "platform/core/Reflection.h"

namespace booster {
// Registers SpriteRenderer, Camera, FollowCamera, PixelPerfectCamera and PostProcessLayer.
void registerRenderTypes(TypeRegistry& registry);
}  // namespace booster
