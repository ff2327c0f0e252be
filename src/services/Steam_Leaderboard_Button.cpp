/*
 * Lends the menu's panel, row template and row parent to the Steam_Manager found at start, and
 * passes a press of the control on to it. Without a manager, both steps do nothing.
 */
#include "services/Steam_Leaderboard_Button.h"

#include "platform/core/Engine.h"

namespace booster {

void Steam_Leaderboard_Button::describe(TypeBuilder<Steam_Leaderboard_Button>& t) {
    t.looksUp("Steam_Manager", "Steam_Manager");
    t.field("leaderboardGameObject", &Steam_Leaderboard_Button::leaderboardGameObject)
        .field("scorePrefab", &Steam_Leaderboard_Button::scorePrefab)
        .field("contentParent", &Steam_Leaderboard_Button::contentParent)
        .operation("ShowSteamLeaderboard", &Steam_Leaderboard_Button::ShowSteamLeaderboard);
}

void Steam_Leaderboard_Button::onStart() {
    steamManager = engine().findComponent<Steam_Manager>("Steam_Manager");
    // Replaces whatever references the manager held. This has to happen before the table is
    // opened, since ShowLeaderboard_GlobalScore builds its rows from scorePrefab under
    // contentParent.
    if (Steam_Manager* m = steamManager.get()) {
        m->leaderboardGameObject = leaderboardGameObject;
        m->scorePrefab = scorePrefab;
        m->contentParent = contentParent;
    }
}

void Steam_Leaderboard_Button::ShowSteamLeaderboard() {
    // On the desktop the control opens the local high-score table.
    if (Steam_Manager* m = steamManager.get()) m->ShowLeaderboard_GlobalScore();
}

}  // namespace booster
