#pragma once
// Shows the on-screen joystick and buttons to the players who use them: always on a phone; on
// the desktop from the first touch of the screen, until the next key or gamepad press.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Show_Touch_Controls : public Component {
  public:
    // The on-screen controls; set in the level editor.
    std::vector<Ref<SceneObject>> controls;

    static void describe(TypeBuilder<Show_Touch_Controls>& t) {
        t.field("controls", &Show_Touch_Controls::controls);
    }

  protected:
    // Decided in the frame hook, not at start: the player finds the joystick at its own start,
    // and a hidden object cannot be found.
    void onFrame() override;
};

}  // namespace booster
