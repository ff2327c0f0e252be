#pragma once
// A label that names controls for the device in use: "{choose}: CHOOSE    {back}: BACK" reads
// "ENTER: CHOOSE    ESCAPE: BACK" at the keyboard and "A: CHOOSE    B: BACK" on a gamepad, and
// changes as soon as the player picks up the other device.
#include <string>

#include "level/Control_Prompts.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Text;

class Control_Prompt_Text : public Component {
  public:
    std::string text;  // with placeholders; empty: the label's own text as placed
    Ref<Text> label;   // none: the Text on this object

    static void describe(TypeBuilder<Control_Prompt_Text>& t);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    Control_Prompt_Cache cache_;
};

}  // namespace booster
