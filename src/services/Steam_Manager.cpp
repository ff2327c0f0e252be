#include "services/Steam_Manager.h"

#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace booster {

void Steam_Manager::describe(TypeBuilder<Steam_Manager>& t) {
    t.field("leaderboardGameObject", &Steam_Manager::leaderboardGameObject)
        .field("scorePrefab", &Steam_Manager::scorePrefab)
        .field("contentParent", &Steam_Manager::contentParent)
        .operation("ShowLeaderboard_GlobalScore", &Steam_Manager::ShowLeaderboard_GlobalScore)
        .operation("ShowLeaderboard", &Steam_Manager::ShowLeaderboard)
        .operation("CloseLeaderboard", &Steam_Manager::CloseLeaderboard);
}

void Steam_Manager::PostLeaderboard_GlobalScore(std::int32_t score) {
    auto* s = engine().system<Services>();
    if (!s) return;
    LeaderboardService& board = s->leaderboards();
    Store* store = engine().system<Store>();
    if (!store) return board.submitScore(kBoard, score);
    // Numbered after every run the table holds, so a new run never takes over an old row.
    std::int64_t run = store->getInt(StoredKeys::RunId);
    if (run <= 0) {
        run = board.lastRun() + 1;
        store->setInt(StoredKeys::RunId, static_cast<std::int32_t>(run));
    }
    const bool entering = !board.runEntry(kBoard, run) && board.wouldKeep(kBoard, score);
    board.submitRunScore(kBoard, run, {}, score);
    if (entering && board.runEntry(kBoard, run)) runAwaitingName_ = run;
}

void Steam_Manager::NameRun(const std::string& name) {
    if (runAwaitingName_ == 0) return;
    if (auto* s = engine().system<Services>()) s->leaderboards().renameRun(kBoard, runAwaitingName_, name);
}

void Steam_Manager::ShowLeaderboard_GlobalScore() {
    CloseLeaderboard();
    if (auto* panel = leaderboardGameObject.get()) panel->setActive(true);
    auto* s = engine().system<Services>();
    if (!s || !scorePrefab) return;
    SceneObject* parent = contentParent.get();
    auto rows = s->leaderboards().topScores(kBoard, kRowsShown);
    // An empty table says so in a row of its own rather than showing a blank panel.
    const bool empty = rows.empty();
    if (empty) rows.push_back({kNoScoresText, 0});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SceneObject& row = engine().instantiate(*scorePrefab, parent);
        // A row template names its labels "Rank", "Name" and "Score"; any of them may be missing.
        auto set = [&](const char* label, const std::string& text) {
            if (SceneObject* o = row.child(label))
                if (auto* t = o->get<Text>()) t->setText(text);
        };
        set("Rank", empty ? "" : std::to_string(i + 1));
        set("Name", rows[i].player);
        set("Score", empty ? "" : std::to_string(rows[i].score));
        // Rows stack downwards from where the template places the first one.
        if (auto* rect = row.get<UiRect>()) {
            Vec2 p = rect->anchoredPosition;
            rect->setAnchoredPosition({p.x, p.y - static_cast<float>(i) * rect->sizeDelta.y});
        }
        spawnedPrefabs.emplace_back(&row);
    }
}

void Steam_Manager::ShowLeaderboard() {}

void Steam_Manager::CloseLeaderboard() {
    for (auto& r : spawnedPrefabs)
        if (SceneObject* o = r.get()) engine().remove(*o);
    spawnedPrefabs.clear();
}

}  // namespace booster
