#pragma once
// The countdown's label on the level screen: the whole seconds left, flashing once fewer than
// ten remain.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Text;

class Timer_Text : public Component {
  public:
    static void describe(TypeBuilder<Timer_Text>& t);

    Ref<Text> timerText;
    bool isTextFlashing = false;

  protected:
    void onFrame() override;

  private:
    Routine FlashTimer();
};

}  // namespace booster
