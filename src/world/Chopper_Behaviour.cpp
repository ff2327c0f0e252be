/*
 * Ends a level once the player enters the helicopter's trigger. Entry hides the gameplay GUI,
 * deactivates the player, sets isActive and starts the outro routine. From then on two things run
 * side by side: onPhysicsStep raises pitch and rotor speed and then moves the helicopter, while
 * SceneOutro waits on its own timer and switches on the transition.
 */
#include "world/Chopper_Behaviour.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player_Base_Class.h"

namespace booster {

void Chopper_Behaviour::describe(TypeBuilder<Chopper_Behaviour>& t) {
    t.looksUp("Player", "Player_Base_Class").looksUp("Gameplay_GUI");
    t.field("isActive", &Chopper_Behaviour::isActive)
        .field("moveVector", &Chopper_Behaviour::moveVector)
        .field("initialRotorSpeed", &Chopper_Behaviour::initialRotorSpeed)
        .field("finalRotorSpeed", &Chopper_Behaviour::finalRotorSpeed)
        .field("rotorAcceleration", &Chopper_Behaviour::rotorAcceleration)
        .field("initialAudioPitch", &Chopper_Behaviour::initialAudioPitch)
        .field("finalAudioPitch", &Chopper_Behaviour::finalAudioPitch)
        .field("audioPitchAcceleration", &Chopper_Behaviour::audioPitchAcceleration)
        .field("rotorAudio", &Chopper_Behaviour::rotorAudio)
        .field("animator", &Chopper_Behaviour::animator)
        .field("levelCompleteTransitionObject", &Chopper_Behaviour::levelCompleteTransitionObject);
}

void Chopper_Behaviour::onStart() {
    playerClass = engine().findComponent<Player_Base_Class>("Player");
    gameplayGUIObject = Ref<SceneObject>(engine().find("Gameplay_GUI"));
    if (AudioSource* audio = rotorAudio.get()) audio->setPitch(initialAudioPitch);
    // Kept even when there is an animator; onPhysicsStep refreshes it from there.
    rotorSpeed_ = initialRotorSpeed;
    if (Animator* a = animator.get()) a->setSpeed(initialRotorSpeed);
}

// No once-only guard: a second entry repeats all of it and starts another outro.
void Chopper_Behaviour::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    isActive = true;
    if (SceneObject* gui = gameplayGUIObject.get()) gui->setActive(false);
    if (Player_Base_Class* p = playerClass.get()) p->Deactivate();
    startRoutine(SceneOutro());
}

void Chopper_Behaviour::onPhysicsStep() {
    // isActive is also an editor field: set beforehand, it makes the helicopter spin up and leave
    // without a player, and no outro is started.
    if (!isActive) return;
    // The pitch can end up to one step above the target: with a target of 1 and steps of 0.4 from
    // 0.5, it goes to 0.9, then 1.3, and stays there.
    if (AudioSource* audio = rotorAudio.get())
        if (audio->pitch() < finalAudioPitch) audio->setPitch(audio->pitch() + audioPitchAcceleration);
    Animator* a = animator.get();
    // The animator's own speed counts where there is one, so a change made to it elsewhere is
    // taken up here.
    if (a) rotorSpeed_ = a->speed();
    if (rotorSpeed_ < finalRotorSpeed) {
        rotorSpeed_ += rotorAcceleration;
        if (a) a->setSpeed(rotorSpeed_);
    }
    // Tested again after the increase, so the flight begins in the very step that reaches full
    // speed: from 0 to 1 in steps of 0.25, the fourth step already moves the helicopter.
    if (rotorSpeed_ >= finalRotorSpeed) object().translate(moveVector);
}

// Timed from the entry and not from take-off, so the transition comes even if the rotor has not
// reached full speed.
Routine Chopper_Behaviour::SceneOutro() {
    co_await waitSeconds(5);
    if (AudioSource* audio = rotorAudio.get()) audio->stop();
    if (SceneObject* t = levelCompleteTransitionObject.get()) t->setActive(true);
}

}  // namespace booster
