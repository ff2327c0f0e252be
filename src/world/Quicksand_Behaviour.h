#pragma once
// Quicksand: catches the player for good. Input goes off, the death look comes on and the player
// sinks slowly until a kill zone or the countdown ends the life.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class AudioSource;

class Quicksand_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Quicksand_Behaviour>& t);

    Ref<AudioSource> quicksandSound;

  protected:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
