#pragma once
// Level select on the main menu: one row per level already reached in the stored run (the
// levels up to "CurrentLevel"; every level once the game has been completed). A row starts its
// level as Continue does: the countdown is reset and the stored progress and total are left as
// they are. With no level reached yet, the screen says so.
#include <vector>

#include "level/Menu_Screen.h"

namespace booster {

class Level_Select_Menu : public Menu_Screen {
  public:
    // The scene indices offered, in order.
    std::vector<int> levels;

    static void describe(TypeBuilder<Level_Select_Menu>& t) { describeScreen(t); }
    void OnRow(int index) override;

    // The level scenes reached according to the store: 2 up to "CurrentLevel", or up to the last
    // level ("Lab_Level_5") once "isGameCompleted" is 1.
    static std::vector<int> reachedLevels(Engine& engine);

  protected:
    void build() override {}
    void refresh() override;
};

}  // namespace booster
