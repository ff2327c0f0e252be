#pragma once
// The start-up and ending scenes: a sound, then on to the main menu (called by their animations).
// Enter, Space, a click or a touch, or any gamepad button skips straight there.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Game_Intro : public Component {
  public:
    Ref<AudioSource> introSound;

    static void describe(TypeBuilder<Game_Intro>& t);

    void LoadMainMenu();
    void PlayIntroSound();
    // The ending's way back: records that the game was completed.
    void ReturnToMainMenu();

  protected:
    void onFrame() override;

  private:
    bool skipped_ = false;
};

}  // namespace booster
