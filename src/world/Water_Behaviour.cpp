#include "world/Water_Behaviour.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Water_Behaviour::describe(TypeBuilder<Water_Behaviour>& t) {
    // The bubbles it makes the player breathe out know the water by its name: they show inside
    // "Water" and burst when they leave it.
    t.looksUp("Player", "Player_Base_Class").looksUp("Water");
    t.field("splashSound", &Water_Behaviour::splashSound);
}

void Water_Behaviour::onStart() {
    playerClass = engine().findComponent<Player_Base_Class>("Player");
}

void Water_Behaviour::onTriggerEnter(Collider& other) {
    Player_Base_Class* player = playerClass.get();
    if (!player || !other.object().compareTag("Player")) return;
    player->isOnLadder = false;
    player->isInWater = true;
    // Owned by the water: the bubbles stop when the water goes.
    startRoutine(player->CreateBubbles());
    player->ChangeState(player->swimState);
    if (splashSound) splashSound->play();
}

void Water_Behaviour::onTriggerExit(Collider& other) {
    SceneObject& o = other.object();
    if (o.compareTag("Player")) {
        Player_Base_Class* player = playerClass.get();
        if (!player) return;
        player->isInWater = false;
        // Leaving the water onto a ladder keeps the climb.
        if (!player->isOnLadder) player->ChangeState(player->staticState);
        if (splashSound) splashSound->play();
    } else if (o.compareTag("Bubble")) {
        engine().remove(o);
    }
}

}  // namespace booster
