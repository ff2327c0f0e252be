/*
 * Stops and restarts the game by setting the engine's time scale, the audio pause and the player's
 * input together. The player is looked up once in onStart(); when none is found, time and sound
 * are still switched and only the input step is skipped.
 */
#include "level/Pause_Menu_Behaviour.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Pause_Menu_Behaviour::describe(TypeBuilder<Pause_Menu_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class");
    t.operation("PauseGame", &Pause_Menu_Behaviour::PauseGame)
        .operation("ResumeGame", &Pause_Menu_Behaviour::ResumeGame)
        .operation("QuitGame", &Pause_Menu_Behaviour::QuitGame);
}

void Pause_Menu_Behaviour::onStart() {
    playerScript = engine().findComponent<Player_Base_Class>("Player");
}

namespace {
void setAudioPaused(Engine& e, bool paused) {
    if (Audio* audio = e.system<Audio>()) audio->setPaused(paused);
}
}  // namespace

void Pause_Menu_Behaviour::PauseGame() {
    engine().setTimeScale(0);
    setAudioPaused(engine(), true);
    if (Player_Base_Class* p = playerScript.get()) p->suspendInputForPause();
}

void Pause_Menu_Behaviour::ResumeGame() {
    engine().setTimeScale(1);
    setAudioPaused(engine(), false);
    if (Player_Base_Class* p = playerScript.get()) p->restoreInputAfterPause();
}

// Undoes the time and audio parts of PauseGame() but, unlike ResumeGame(), does not touch the
// player's input before loading the scene.
void Pause_Menu_Behaviour::QuitGame() {
    engine().setTimeScale(1);
    setAudioPaused(engine(), false);
    engine().loadScene(1);
}

}  // namespace booster
