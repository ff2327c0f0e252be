#pragma once
// A message line that clears itself: whatever text is put on its label stays `showSeconds` of
// scaled time (a pause holds it), then fades over `fadeSeconds` and is emptied, so the next
// message shows at full strength. The code that writes the message needs to know nothing of it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Text;

class Timed_Message : public Component {
  public:
    Ref<Text> text;  // none: the label on this object
    float showSeconds = 3;
    float fadeSeconds = 0.5f;

    static void describe(TypeBuilder<Timed_Message>& t);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    Text* label();
    std::string shown_;  // the text being timed; empty: nothing on show
    float age_ = 0;
    float baseAlpha_ = 1;
};

}  // namespace booster
