#pragma once
// A kill zone: the player who enters it dies, which restarts the level.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/SpriteRenderer.h"

namespace booster {

class Player_Base_Class;

class Reset_On_Collision : public Component {
  public:
    Ref<SpriteRenderer> renderer;
    Ref<Player_Base_Class> playerClass;

    static void describe(TypeBuilder<Reset_On_Collision>& t) { t.looksUp("Player", "Player_Base_Class"); }

  protected:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
