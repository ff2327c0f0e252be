/*
 * Ends the level when the player enters: deactivates the player unless told not to, hides the
 * interface found at the start and shows the transition object.
 */
#include "world/Win_On_Collision.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Win_On_Collision::onStart() {
    gameplayGUIObject = Ref<SceneObject>(engine().find("Gameplay_GUI"));
    playerClass = engine().findComponent<Player_Base_Class>("Player");
}

void Win_On_Collision::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // Only the player's deactivation depends on this flag; the two lines after it run either way.
    if (!keepPlayerActive)
        if (Player_Base_Class* p = playerClass.get()) p->Deactivate();
    if (SceneObject* gui = gameplayGUIObject.get()) gui->setActive(false);
    if (SceneObject* t = levelCompleteTransitionObject.get()) t->setActive(true);
}

}  // namespace booster
