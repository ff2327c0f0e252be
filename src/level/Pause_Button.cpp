/*
 * Switches the level between paused and running, on the pause action or on loss of focus.
 * onStart() looks up the player and the interface and subscribes to the action; both triggers end
 * in ToggleGamePaused(), where isPaused picks the branch.
 */
#include "level/Pause_Button.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"
#include "player/Input_Master.h"
#include "player/Player_Base_Class.h"

namespace booster {

// Defined here rather than in the header because unique_ptr needs the complete Input_Master, which
// the header only declares.
Pause_Button::Pause_Button() = default;

Pause_Button::~Pause_Button() {
    // The wrapper goes with the component; make sure its action reports nothing to a dead owner.
    if (pause) pause->performed.removeOwner(this);
}

void Pause_Button::describe(TypeBuilder<Pause_Button>& t) {
    t.looksUp("Gameplay_GUI").looksUp("Player", "Player_Base_Class");
    t.field("PauseMenu", &Pause_Button::PauseMenu)
        .operation("ToggleGamePaused", &Pause_Button::ToggleGamePaused);
}

void Pause_Button::onStart() {
    Engine& e = engine();
    gameplayGUI = Ref<SceneObject>(e.find("Gameplay_GUI"));
    playerScript = e.findComponent<Player_Base_Class>("Player");

    controls_ = std::make_unique<Input_Master>(e);
    pause = &controls_->Player().Pause();
    pause->Enable();
    // Registered with this as owner, which is what lets the destructor remove the callback.
    pause->performed.add([this](CallbackContext&) { ToggleGamePaused(); }, this);
}

void Pause_Button::onFrame() {
    const Input* in = engine().system<Input>();
    // The isPaused check matters because the call is a toggle: without it, losing focus while
    // paused would resume the game.
    if (in && in->focusLost() && !isPaused) ToggleGamePaused();
}

void Pause_Button::onRemove() {
    // Still null when the component is removed before onStart() has run.
    if (pause) pause->Disable();
}

namespace {
void setPaused(Engine& e, bool paused) {
    e.setTimeScale(paused ? 0.0f : 1.0f);
    if (Audio* audio = e.system<Audio>()) audio->setPaused(paused);
}
void setActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* p = o.get()) p->setActive(active);
}
}  // namespace

void Pause_Button::ToggleGamePaused() {
    Engine& e = engine();
    if (isPaused) {
        isPaused = false;
        setPaused(e, false);
        if (Player_Base_Class* p = playerScript.get()) p->restoreInputAfterPause();
        setActive(PauseMenu, false);
        // Back as the pause found it: hidden stays hidden behind the level-complete screen.
        setActive(gameplayGUI, guiShownBeforePause_);
    } else {
        isPaused = true;
        setPaused(e, true);
        if (Player_Base_Class* p = playerScript.get()) p->suspendInputForPause();
        setActive(PauseMenu, true);
        // Must be read before the interface is hidden on the next line, or it would record false
        // each time and resuming would leave the interface hidden.
        if (SceneObject* gui = gameplayGUI.get()) guiShownBeforePause_ = gui->activeSelf();
        setActive(gameplayGUI, false);
    }
}

}  // namespace booster
