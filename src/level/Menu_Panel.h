#pragma once
// A menu panel that controls can open and close (the overwrite question's cancel, the
// leaderboard's close): button event lists call Show and Hide on it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Menu_Panel : public Component {
  public:
    static void describe(TypeBuilder<Menu_Panel>& t) {
        t.operation("Show", &Menu_Panel::Show).operation("Hide", &Menu_Panel::Hide);
    }
    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }
};

}  // namespace booster
