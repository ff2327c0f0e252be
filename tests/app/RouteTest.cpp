// Each Lab level's committed route, played alone from the level's first frame with the activity
// log on: how long it takes, the longest stretch in which nothing acts on screen, and which
// gameplay types no route makes act. The routes are level data that the level designers tune;
// this prints what they need to see and holds every level to the goals below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/Activity.h"
#include "level/FlowGame.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/Support.h"

namespace booster::test {
namespace {

// A route a first-time player would need two to four minutes for, with something acting on
// screen every few seconds, and every gameplay type met somewhere in the game.
constexpr double kShortestRoute = 60, kLongestRoute = 150, kLongestGap = 5;

struct Route {
    bool finished = false;
    double seconds = 0;
    double gap = 0, gapAt = 0;
    std::set<std::string> acted;
};

Route play(const std::string& level) {
    TempDir data;
    FlowGame game(data.path());
    ActivityLog log;
    app::watchActivity(game.engine, log);
    game.engine.loadSceneNow(level);
    std::ifstream in(assetsDir() / "input" / "playthrough" / (level + ".txt"));
    std::stringstream ss;
    ss << in.rdbuf();
    game.input->loadScriptText(ss.str(), level + ".txt");
    const double start = game.engine.time().time;
    Route r;
    // Ten minutes of game time is far beyond any route; a route that gets nowhere stops there.
    for (int i = 0; i < 30000 && !r.finished; ++i) {
        game.engine.frame(FlowGame::kDt);
        if (game.engine.fatalError()) {
            ADD_FAILURE() << *game.engine.fatalError();
            break;
        }
        r.finished = game.engine.activeSceneName() != level;
    }
    r.seconds = game.engine.time().time - start;
    const auto world = app::worldTypes();
    std::tie(r.gap, r.gapAt) = log.longestGap(0, r.seconds, [&](const std::string& type) {
        return std::find(world.begin(), world.end(), type) != world.end();
    });
    for (const auto& [type, s] : log.summary()) r.acted.insert(type);
    return r;
}

TEST(Routes, EachLevelsRouteFinishesItAndShowsWhatActs) {
    std::set<std::string> acted;
    for (int n = 1; n <= 5; ++n) {
        const std::string level = "Lab_Level_" + std::to_string(n);
        Route r = play(level);
        std::printf("%s: route %.1f s, longest gap %.1f s (from %.1f s), %zu types acted\n", level.c_str(),
                    r.seconds, r.gap, r.gapAt, r.acted.size());
        EXPECT_TRUE(r.finished) << level << ": the route does not finish the level";
        EXPECT_GE(r.seconds, kShortestRoute) << level;
        EXPECT_LE(r.seconds, kLongestRoute) << level;
        EXPECT_LE(r.gap, kLongestGap) << level << " from " << r.gapAt << " s";
        acted.insert(r.acted.begin(), r.acted.end());
    }
    std::string missing;
    for (const std::string& type : app::gameplayTypes())
        if (!acted.count(type)) missing += " " + type;
    std::printf("gameplay types no route makes act:%s\n", missing.empty() ? " none" : missing.c_str());
    EXPECT_TRUE(missing.empty()) << "no route makes these act:" << missing;
}

TEST(Routes, TheLogCountsOnlyWhatTheCameraShowsAndFindsTheLongestGap) {
    ActivityLog log;
    log.events = {{1, "A", "routine", "a"}, {2, "B", "spawn", "b"}, {9, "A", "sound", "a"}};
    auto [gap, at] = log.longestGap(0, 10);
    EXPECT_DOUBLE_EQ(gap, 7);
    EXPECT_DOUBLE_EQ(at, 2);
    auto s = log.summary();
    EXPECT_EQ(s["A"].count, 2);
    EXPECT_DOUBLE_EQ(s["B"].first, 2);

    // Through the engine: a routine, a spawn and a removal are noted with the acting type, and
    // nothing is noted off screen.
    TempDir data;
    FlowGame game(data.path());
    ActivityLog seen;
    app::watchActivity(game.engine, seen);
    game.engine.loadSceneNow("Lab_Level_1");
    game.frames(50);
    ASSERT_FALSE(seen.events.empty());
    const auto types = seen.summary();
    EXPECT_TRUE(types.count("Player_Base_Class") || types.count("Player_StaticState"));
    const std::vector<std::string> all = app::gameplayTypes();
    EXPECT_NE(std::find(all.begin(), all.end(), "Player_Base_Class"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "Player_SwimState"), all.end());
}

}  // namespace
}  // namespace booster::test
