#pragma once
// Gives a menu panel's first control the keyboard and gamepad selection each time it opens:
// `menuItem`, or when that is hidden (a CONTINUE with no game to continue), the first shown
// control among the panel's own children.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Set_Menu_First_Selected : public Component {
  public:
    Ref<SceneObject> menuItem;
    static void describe(TypeBuilder<Set_Menu_First_Selected>& t) {
        t.field("menuItem", &Set_Menu_First_Selected::menuItem);
    }

  protected:
    void onEnable() override;
};

}  // namespace booster
