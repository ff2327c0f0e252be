/*
 * Switches the player's state as the player enters and leaves the zone. The player component is
 * looked up once at start and is the one changed; the collider that comes in serves only for the
 * tag test.
 */
#include "world/Ladder_Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Ladder_Behaviour::describe(TypeBuilder<Ladder_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class");
}

void Ladder_Behaviour::onStart() {
    playerClass = engine().findComponent<Player_Base_Class>("Player");
}

// Every entry re-enters the climb, also from a second, overlapping ladder.
void Ladder_Behaviour::onTriggerEnter(Collider& other) {
    Player_Base_Class* player = playerClass.get();
    if (!player || !other.object().compareTag("Player")) return;
    player->isOnLadder = true;
    if (const Collider* zone = get<Collider>()) {
        const Bounds b = zone->bounds();
        // The zone's upper edge: centre 2 and half height 1.5 give 3.5. Set before ChangeState, so
        // the climb begins with this ladder's top and not the last one's.
        player->climbState.ladderTop = b.center.y + b.extents.y;
    }
    player->ChangeState(player->climbState);
}

// Leaving either of two overlapping ladders ends the climb.
void Ladder_Behaviour::onTriggerExit(Collider& other) {
    Player_Base_Class* player = playerClass.get();
    if (!player || !other.object().compareTag("Player")) return;
    player->isOnLadder = false;
    // A ladder can stand in water, so leaving it goes back to swimming while isInWater is set.
    if (player->isInWater)
        player->ChangeState(player->swimState);
    else
        player->ChangeState(player->staticState);
}

}  // namespace booster
