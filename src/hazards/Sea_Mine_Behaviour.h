#pragma once
// A sea mine: the player who touches its trigger zone is hurt, and the mine bursts into debris.
// Anything else passes through it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Template.h"

namespace booster {

class Sea_Mine_Behaviour : public Component {
  public:
    static void describe(TypeBuilder<Sea_Mine_Behaviour>& t);

    int damageValue = 0;
    // Debris made where the mine was.
    TemplateRef brokenPrefab;

  protected:
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
