#pragma once
// What the pause menu's controls do: pause, resume, or leave for the main menu. Showing and
// hiding the panels around them is the scene's wiring.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Player_Base_Class;

class Pause_Menu_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Pause_Menu_Behaviour>& t);

    Ref<Player_Base_Class> playerScript;

    void PauseGame();
    void ResumeGame();
    // Restores time and sound before the main menu loads; progress is not written.
    void QuitGame();

  protected:
    void onStart() override;
};

}  // namespace booster
