#pragma once
// The desktop leaderboard. On the desktop it is the local high-score table: the running total
// is posted to the board "GlobalScore", and the main menu's leaderboard panel lists it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Template.h"

namespace booster {

class Steam_Manager : public Component, public SingleInstance<Steam_Manager> {
  public:
    static constexpr const char* kBoard = "GlobalScore";
    static constexpr std::size_t kRowsShown = 10;
    static constexpr const char* kNoScoresText = "No scores yet";
    static inline bool isSteamRunning = false;

    Ref<SceneObject> leaderboardGameObject;
    TemplateRef scorePrefab;
    Ref<SceneObject> contentParent;
    std::vector<Ref<SceneObject>> spawnedPrefabs;

    static void describe(TypeBuilder<Steam_Manager>& t);

    // The running total goes to the run's own row (stored key "RunId"); a run that enters the
    // table for the first time is left waiting for the player's name.
    void PostLeaderboard_GlobalScore(std::int32_t score);
    // The run whose new row waits for a name (0: none), and giving it one (empty: the default).
    std::int64_t runAwaitingName() const { return runAwaitingName_; }
    void NameRun(const std::string& name);
    void FinishNaming() { runAwaitingName_ = 0; }
    void ShowLeaderboard_GlobalScore();
    void ShowLeaderboard();
    void CloseLeaderboard();

  protected:
    void onCreate() override { claimInstance(*this); }

  private:
    std::int64_t runAwaitingName_ = 0;
};

}  // namespace booster
