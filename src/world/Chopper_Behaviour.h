#pragma once
// The helicopter that ends a level: the player boards and vanishes, the rotor spins up, the
// helicopter flies off, and 5 s after boarding the level-complete transition is switched on.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Animator;
class AudioSource;
class Player_Base_Class;

class Chopper_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Chopper_Behaviour>& t);

    bool isActive = false;
    Vec3 moveVector{};  // per physics step once the rotor is at full speed; not scaled by time
    float initialRotorSpeed = 0;
    float finalRotorSpeed = 0;
    float rotorAcceleration = 0;  // per physics step
    float initialAudioPitch = 0;
    float finalAudioPitch = 0;
    float audioPitchAcceleration = 0;  // per physics step
    Ref<AudioSource> rotorAudio;
    Ref<Animator> animator;
    Ref<SceneObject> levelCompleteTransitionObject;
    Ref<SceneObject> gameplayGUIObject;
    Ref<Player_Base_Class> playerClass;

  protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;

  private:
    Routine SceneOutro();

    // The rotor's speed when no animator is set, so that the helicopter still takes off.
    float rotorSpeed_ = 0;
};

}  // namespace booster
