#pragma once
// A tornado: the player who enters its trigger zone is put into the standing state and lifted by
// a rising wind, a fixed change of vertical speed each physics step, up to a speed limit.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class AudioSource;
class Body;
class Player_Base_Class;

class Tornado_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Tornado_Behaviour>& t);

    // --- editor fields
    // Added to the vertical speed each step (not scaled by the step's length).
    float upwardForce = 0;
    // Lift only while the player rises slower than this.
    float maxYSpeed = 0;
    Ref<AudioSource> tornadoJumpSound;

    // --- run time
    Ref<Body> playerRigidbody;
    Ref<Player_Base_Class> playerBaseScript;

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
};

}  // namespace booster
