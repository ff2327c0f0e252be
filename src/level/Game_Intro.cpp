/*
 * Moves the start-up and ending scenes on to scene 1, either when an operation is called by name
 * or when onFrame sees a skip press. Both routes end in the same two methods, so a skipped ending
 * still stores its completion.
 */
#include "level/Game_Intro.h"

#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"

namespace booster {

void Game_Intro::describe(TypeBuilder<Game_Intro>& t) {
    t.field("introSound", &Game_Intro::introSound)
        .operation("LoadMainMenu", &Game_Intro::LoadMainMenu)
        .operation("PlayIntroSound", &Game_Intro::PlayIntroSound)
        .operation("ReturnToMainMenu", &Game_Intro::ReturnToMainMenu);
}

namespace {
bool skipPressed(const Input& in) {
    if (in.keyPressed(Key::Enter) || in.keyPressed(Key::NumpadEnter) || in.keyPressed(Key::Space) ||
        in.keyPressed(Key::Escape))
        return true;
    for (const Pointer& p : in.pointers())
        if (p.pressed) return true;
    for (const Gamepad& pad : in.gamepads())
        for (int b = 0; b < int(GamepadButton::Count); ++b)
            if (pad.pressed(GamepadButton(b))) return true;
    return false;
}
}  // namespace

void Game_Intro::onFrame() {
    const Input* in = engine().system<Input>();
    // skipped_ latches on the first press, so later frames of this component ask for no second
    // load.
    if (skipped_ || !in || !skipPressed(*in)) return;
    skipped_ = true;
    // The ending records the completion just as its animation would.
    if (engine().activeSceneIndex() == 0)
        LoadMainMenu();
    else
        ReturnToMainMenu();
}

void Game_Intro::LoadMainMenu() {
    engine().loadScene(1);
}

void Game_Intro::PlayIntroSound() {
    if (AudioSource* s = introSound.get()) s->play();
}

void Game_Intro::ReturnToMainMenu() {
    engine().system<Store>()->setInt(StoredKeys::isGameCompleted, 1);
    engine().loadScene(1);
}

}  // namespace booster
