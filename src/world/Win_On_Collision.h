/*
 * Declares the goal component, with two references set in the editor data and two looked up by
 * name when the scene starts.
 */
#pragma once
// The level goal: hides the gameplay interface and switches on the level-complete transition.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Player_Base_Class;

class Win_On_Collision : public Component {
  public:
    // When true, the player is not deactivated on reaching the goal.
    bool keepPlayerActive = false;
    Ref<SceneObject> levelCompleteTransitionObject;
    Ref<SceneObject> gameplayGUIObject;
    Ref<Player_Base_Class> playerClass;

    // The names declared here must match those onStart looks up, because a test compares declared
    // lookups with the ones made.
    static void describe(TypeBuilder<Win_On_Collision>& t) {
        t.looksUp("Gameplay_GUI").looksUp("Player", "Player_Base_Class");
        t.field("keepPlayerActive", &Win_On_Collision::keepPlayerActive)
            .field("levelCompleteTransitionObject", &Win_On_Collision::levelCompleteTransitionObject);
    }

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
