#pragma once
#include "platform/core/Reflection.h"

namespace booster {

// Registers "Body", "BoxCollider", "CircleCollider", "CapsuleCollider" and "TileCollider".
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace booster
