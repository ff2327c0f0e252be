#pragma once
#include "platform/core/Reflection.h"

namespace booster {
// Registers SpriteRenderer, Camera, FollowCamera, PixelPerfectCamera, PostProcessLayer and
// ParticleEmitter.
void registerRenderTypes(TypeRegistry& registry);
}  // namespace booster
