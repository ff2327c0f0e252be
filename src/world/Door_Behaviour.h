#pragma once
// A door that slides up once when it comes to life, or, as a crusher, rises slowly and slams
// down for ever, hurting the player on the way down.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Door_Behaviour : public Component {
  public:
    bool isCrusher = false;
    float doorMoveSpeed = 1;
    float doorOpenYOffset = 0.4f;
    Ref<AudioSource> doorOpenSound;
    Ref<AudioSource> doorShutSound;
    bool isOpening = true;
    float initialYPosition = 0;

    static void describe(TypeBuilder<Door_Behaviour>& t);

  protected:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
};

}  // namespace booster
