#pragma once
// The desktop build's advertisement: a full-screen panel of the game's own that stops the game
// (time scale 0, all audio paused) while it shows and takes the keyboard and gamepad for itself,
// so the game's actions see none of the presses meant for it. It can be closed once
// `dismissAfterSeconds` of real time have passed, with its close control, Escape, Enter or the
// gamepad's A or B; closing restores the time scale and audio pause it found and removes the
// panel.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace booster {

class Interstitial_Ad : public Component {
  public:
    float dismissAfterSeconds = 3;
    // Shown (and selected for keyboard and gamepad) once the panel may be closed.
    Ref<SceneObject> closeButton;
    // Counts down the seconds until then, and then says how to close.
    Ref<Text> countdownText;

    static void describe(TypeBuilder<Interstitial_Ad>& t);

    bool canClose() const { return shownFor_ >= dismissAfterSeconds; }
    bool isClosed() const { return closed_; }
    // Ignored until the panel may be closed.
    void Close();

    // Called once when the panel has been closed (the service tells its listeners).
    std::function<void()> onClosed;

  protected:
    void onCreate() override;
    void onFrame() override;
    void onRemove() override;

  private:
    void refreshCountdown();
    // Gives back the time scale, the audio pause and the game's input, once.
    void giveBackTheGame();

    double shownFor_ = 0;
    float previousTimeScale_ = 1;
    bool previousAudioPaused_ = false;
    bool holdsTheGame_ = false;
    bool closed_ = false;
    bool closeShown_ = false;
};

}  // namespace booster
