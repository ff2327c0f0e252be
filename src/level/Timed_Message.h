#pragma once
// A message line that clears itself: whatever text is put on its label stays `showSeconds` of
// scaled time (a pause holds it), then fades over `fadeSeconds` and is emptied, so the next
// message shows at full strength. The code that writes the message needs to know nothing of it.
// An optional plate behind the line shows only while there is a message, and fades with it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Graphic;
class Text;

class Timed_Message : public Component {
  public:
    Ref<Text> text;      // none: the label on this object
    Ref<Graphic> plate;  // none: no backing
    float showSeconds = 3;
    float fadeSeconds = 0.5f;

    static void describe(TypeBuilder<Timed_Message>& t);

  protected:
    void onStart() override;
    void onFrame() override;

  private:
    Text* label();
    // The label's alpha now, and the plate's to match (0 with no message).
    void setAlpha(Text& t, float a, bool showing);
    std::string shown_;  // the text being timed; empty: nothing on show
    float age_ = 0;
    float baseAlpha_ = 1;
    float plateAlpha_ = 1;
};

}  // namespace booster
