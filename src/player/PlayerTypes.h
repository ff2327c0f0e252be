#pragma once
#include "platform/core/Reflection.h"

namespace booster {
// Registers the player's components and the level and world components that act on the player:
// Player_Base_Class, Weapon_Behaviour, Health_Refill, Level_Timer, Timer_Text, Water_Behaviour,
// Bubble_Behaviour, Quicksand_Behaviour and Ladder_Behaviour.
void registerPlayerTypes(TypeRegistry& registry);
}  // namespace booster
