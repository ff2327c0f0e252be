#pragma once
// A body of water: a trigger zone that switches the player into swimming and starts the bubbles
// rising from it. It also clears away the bubbles that drift out of it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class AudioSource;
class Player_Base_Class;

class Water_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Water_Behaviour>& t);

    Ref<AudioSource> splashSound;
    Ref<Player_Base_Class> playerClass;

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace booster
