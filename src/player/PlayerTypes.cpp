/*
 * Ties nine component classes to text names in the registry the caller passes in; no state is kept
 * here, and nothing is registered until the function is called.
 */
#include "player/PlayerTypes.h"

#include "level/Level_Timer.h"
#include "level/Timer_Text.h"
#include "player/Health_Refill.h"
#include "player/Player_Base_Class.h"
#include "player/Weapon_Behaviour.h"
#include "world/Bubble_Behaviour.h"
#include "world/Ladder_Behaviour.h"
#include "world/Quicksand_Behaviour.h"
#include "world/Water_Behaviour.h"

namespace booster {

// Each name is a plain literal the compiler does not check against its class, so renaming a class
// leaves the old text registered.
void registerPlayerTypes(TypeRegistry& registry) {
    registry.add<Player_Base_Class>("Player_Base_Class");
    registry.add<Health_Refill>("Health_Refill");
    registry.add<Weapon_Behaviour>("Weapon_Behaviour");
    registry.add<Level_Timer>("Level_Timer");
    registry.add<Timer_Text>("Timer_Text");
    registry.add<Water_Behaviour>("Water_Behaviour");
    registry.add<Bubble_Behaviour>("Bubble_Behaviour");
    registry.add<Quicksand_Behaviour>("Quicksand_Behaviour");
    registry.add<Ladder_Behaviour>("Ladder_Behaviour");
}

}  // namespace booster
