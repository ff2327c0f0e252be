/*
 * Lists the level scenes the stored run has reached and loads the one chosen. refresh rebuilds
 * levels and the rows together, level rows first, so a row's index is also its position in levels;
 * OnRow depends on that order.
 */
#include "level/Level_Select_Menu.h"

#include <cctype>

#include "level/Level_Timer.h"
#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace booster {

namespace {
// "Lab_Level_3" → "LAB LEVEL 3"
std::string title(const std::string& sceneName) {
    std::string out;
    for (char c : sceneName) out += c == '_' ? ' ' : char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::vector<int> Level_Select_Menu::reachedLevels(Engine& engine) {
    std::vector<int> out;
    const Store* store = engine.system<Store>();
    const SceneEntry* last = engine.scenes().byName("Lab_Level_5");
    if (!store || !last) return out;
    const int lastLevel = last->index;
    const int upTo = store->getInt(StoredKeys::isGameCompleted) == 1
                         ? lastLevel
                         : std::min(store->getInt(StoredKeys::CurrentLevel), lastLevel);
    // A stored value of 0 or 1 gives an empty list, and 4 gives 2, 3, 4; indices without a scene
    // are skipped.
    for (int i = 2; i <= upTo; ++i)
        if (engine.scenes().byIndex(i)) out.push_back(i);
    return out;
}

// The list is made anew each time the screen opens: the store may have moved on.
void Level_Select_Menu::refresh() {
    clearRows();
    Engine& e = engine();
    levels = reachedLevels(e);
    for (int index : levels) addRow(title(e.scenes().byIndex(index)->name));
    if (levels.empty()) addInfoRow("NO LEVEL REACHED YET");
    addRow("BACK");
}

// BACK comes after the level rows, so its index is past the end of levels, even when the list is
// empty.
void Level_Select_Menu::OnRow(int index) {
    if (index < 0 || index >= int(levels.size())) {
        Back();
        return;
    }
    if (Level_Timer* t = Level_Timer::instance()) t->ResetTimer();
    engine().loadScene(levels[std::size_t(index)]);
}

}  // namespace booster
