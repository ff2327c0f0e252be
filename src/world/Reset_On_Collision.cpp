/*
 * Hides its own sprite at the start, then runs the player's KillPlayer routine on this component
 * when the player enters. Without a player found at the start, entering does nothing.
 */
#include "world/Reset_On_Collision.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Reset_On_Collision::onStart() {
    playerClass = engine().findComponent<Player_Base_Class>("Player");
    renderer = Ref<SpriteRenderer>(object().get<SpriteRenderer>());
    if (SpriteRenderer* r = renderer.get()) r->hide();
}

void Reset_On_Collision::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (Player_Base_Class* p = playerClass.get()) startRoutine(p->KillPlayer());
}

}  // namespace booster
