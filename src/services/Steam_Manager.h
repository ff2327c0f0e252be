#pragma once
// The desktop leaderboard. On the desktop it is the local high-score table: the running total
// is posted to the board "GlobalScore", and the main menu's leaderboard panel lists it.
#include <cstdint>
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

    void PostLeaderboard_GlobalScore(std::int32_t score);
    void ShowLeaderboard_GlobalScore();
    void ShowLeaderboard();
    void CloseLeaderboard();

  protected:
    void onCreate() override { claimInstance(*this); }
};

}  // namespace booster
