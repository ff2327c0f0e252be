#pragma once
// A word that floats up from a pickup point and removes itself after its lifetime.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace booster {

class WorldText;

class Make_Text_World_Space : public Component {
  public:
    static void describe(TypeBuilder<Make_Text_World_Space>& t);

    // World units per frame, not per second: the rise goes on while the game is paused.
    float riseSpeed = 0.01f;
    // Scaled seconds from the first frame to removal.
    float lifetimeInSeconds = 1;
    // Unset: the WorldText on this object.
    Ref<WorldText> textLabel;

    // Sets the label's text, and that of every other WorldText on the object and under it.
    void SetText(const std::string& text);
    Routine AnimateText();

  protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
};

}  // namespace booster
