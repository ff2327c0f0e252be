#pragma once
// Removes its object a fixed time of scaled seconds after the object starts.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Destroy_After_Time : public Component {
  public:
    static void describe(TypeBuilder<Destroy_After_Time>& t) {
        t.field("delayInSeconds", &Destroy_After_Time::delayInSeconds);
    }

    float delayInSeconds = 2;

  protected:
    void onStart() override { startRoutine(DestroyAfterDelay()); }

  private:
    Routine DestroyAfterDelay();
};

}  // namespace booster
