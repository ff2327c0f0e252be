#pragma once
// Pauses and resumes the level from the input action "Pause" (Escape, gamepad Start): time scale
// 0, all audio paused, the player's input off, the pause menu shown in place of the gameplay
// interface. Resuming gives the player's input and the interface back as the pause found them. It keeps its
// own record of having paused, so a resume made elsewhere (the pause menu's behaviour) leaves the next
// "Pause" to take the resume branch. Losing the window's focus (or going to the background on a
// phone) pauses too; nothing resumes by itself.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class InputAction;
class Input_Master;
class Player_Base_Class;

class Pause_Button : public Component {
  public:
    Pause_Button();
    ~Pause_Button() override;
    static void describe(TypeBuilder<Pause_Button>& t);

    Ref<SceneObject> PauseMenu;
    bool isPaused = false;
    Ref<SceneObject> gameplayGUI;
    Ref<Player_Base_Class> playerScript;
    // The "Pause" action of this component's own wrapper; none before start.
    InputAction* pause = nullptr;

    void ToggleGamePaused();

  protected:
    void onStart() override;
    void onFrame() override;
    void onRemove() override;

  private:
    // Owns the action `pause` points into; only "Pause" is enabled on it.
    std::unique_ptr<Input_Master> controls_;
    bool guiShownBeforePause_ = true;
};

}  // namespace booster
