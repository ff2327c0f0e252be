/*
 * Freezes the game while a panel is up and releases it when the panel is closed or removed.
 * onCreate saves the time scale and audio pause and suspends the input actions; onFrame adds up
 * real time and, once canClose holds, offers the button and polls the keys. Close and onRemove
 * both end in giveBackTheGame. Two flags keep this orderly: holdsTheGame_ lets the game be handed
 * back once, and closed_ lets the panel be closed once.
 */
#include "services/Interstitial_Ad.h"

#include <cmath>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace booster {

void Interstitial_Ad::describe(TypeBuilder<Interstitial_Ad>& t) {
    t.field("dismissAfterSeconds", &Interstitial_Ad::dismissAfterSeconds)
        .field("closeButton", &Interstitial_Ad::closeButton)
        .field("countdownText", &Interstitial_Ad::countdownText)
        .operation("Close", &Interstitial_Ad::Close);
}

void Interstitial_Ad::onCreate() {
    // The panel stops the game from the moment it exists, before any other component's next frame.
    Engine& e = engine();
    // Saved rather than taken to be 1: if the game was already paused at 0, it is still at 0 after
    // the panel closes.
    previousTimeScale_ = e.time().timeScale;
    e.setTimeScale(0);
    if (Audio* audio = e.system<Audio>()) {
        previousAudioPaused_ = audio->paused();
        audio->setPaused(true);
    }
    if (Input* in = e.system<Input>()) in->suspendActions();
    holdsTheGame_ = true;
    if (SceneObject* b = closeButton.get()) b->setActive(false);
    refreshCountdown();
}

void Interstitial_Ad::onFrame() {
    if (closed_) return;
    // Real time: the game's own clock stands still while the panel shows.
    shownFor_ += engine().time().unscaledDeltaTime;
    refreshCountdown();
    if (!canClose()) return;
    // Done once, so that the selection is not pulled back to the button on later frames.
    if (!closeShown_) {
        closeShown_ = true;
        if (SceneObject* b = closeButton.get()) {
            b->setActive(true);
            if (auto* ui = engine().system<UiSystem>()) ui->setSelected(b);
        }
    }
    // Keys and buttons are read directly here, because the input actions were suspended in
    // onCreate.
    if (const Input* in = engine().system<Input>()) {
        bool key =
            in->keyPressed(Key::Escape) || in->keyPressed(Key::Enter) || in->keyPressed(Key::NumpadEnter);
        const Gamepad* pad = in->currentGamepad();
        bool button = pad && (pad->pressed(GamepadButton::South) || pad->pressed(GamepadButton::East));
        if (key || button) Close();
    }
}

void Interstitial_Ad::refreshCountdown() {
    Text* t = countdownText.get();
    if (!t) return;
    if (canClose()) {
        t->setText("PRESS ENTER TO CLOSE");
    } else {
        // Rounded up so that the last second reads 1 and not 0: with a wait of 3 s, 0.4 s shown
        // leaves 2.6 and reads 3, while 2.1 s shown leaves 0.9 and reads 1.
        int left = static_cast<int>(std::ceil(dismissAfterSeconds - shownFor_));
        t->setText("CLOSE IN " + std::to_string(left < 1 ? 1 : left));
    }
}

void Interstitial_Ad::giveBackTheGame() {
    // Close gets here first and the removal of the panel comes here again through onRemove.
    // Without the flag the second pass would put the old time scale and audio pause over whatever
    // the game had set since.
    if (!holdsTheGame_) return;
    holdsTheGame_ = false;
    Engine& e = engine();
    e.setTimeScale(previousTimeScale_);
    if (Audio* audio = e.system<Audio>()) audio->setPaused(previousAudioPaused_);
    if (Input* in = e.system<Input>()) in->resumeActions();
}

// Removed without being closed (the engine shutting down, a test): the game is not left frozen.
void Interstitial_Ad::onRemove() {
    giveBackTheGame();
}

void Interstitial_Ad::Close() {
    if (closed_ || !canClose()) return;
    closed_ = true;
    // Comes before onClosed, so whoever is told of the closing finds the time scale, audio and
    // input already restored.
    giveBackTheGame();
    engine().remove(object());
    if (onClosed) {
        // Moved out and cleared before the call, so the callback runs once and may itself assign a
        // new onClosed.
        auto done = std::move(onClosed);
        onClosed = nullptr;
        done();
    }
}

}  // namespace booster
