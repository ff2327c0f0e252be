#pragma once
#include "platform/core/Reflection.h"

namespace booster {
// Registers SpriteRenderer, Camera, FollowCamera, PixelPerfectCamera, PostProcessLayer,
// ParticleEmitter, TiledSprite and WorldAnchor.
void registerRenderTypes(TypeRegistry& registry);
}  // namespace booster
