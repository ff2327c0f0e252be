#pragma once
// A level's fade overlay: skipped when the level was reloaded after a death.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Fade_In : public Component {
  public:
    Ref<Animator> animator;
    static void describe(TypeBuilder<Fade_In>& t) { t.field("animator", &Fade_In::animator); }

  protected:
    void onStart() override;
};

}  // namespace booster
