#pragma once
// Gives a menu panel's first control the keyboard and gamepad selection each time it opens.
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
