// What the activity log counts as seen: the world inside the main camera's view, and the
// interface wherever its objects stand.
#include <gtest/gtest.h>

#include "app/Activity.h"
#include "level/FlowGame.h"
#include "platform/core/Engine.h"
#include "support/Support.h"

namespace booster::test {
namespace {

TEST(ActivityView, TheInterfaceCountsAsSeenWhereverItsObjectsStand) {
    TempDir data;
    FlowGame game(data.path());
    game.engine.loadSceneNow("Lab_Level_1");
    game.frames(2);
    ActivityLog log;
    app::watchActivity(game.engine, log);
    SceneObject* player = game.engine.find("Player");
    SceneObject* refill = game.engine.find("Health_Refill_Button");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(refill, nullptr);
    EXPECT_TRUE(log.onScreen(*player));

    SceneObject& far = game.engine.createObject("Far_Away");
    far.setPosition({5000, 5000, 0});
    EXPECT_FALSE(log.onScreen(far)) << "world objects out of view are not seen";
    refill->setPosition({5000, 5000, 0});
    EXPECT_TRUE(log.onScreen(*refill)) << "a button of the game screen is";
    game.engine.setActivityLog(nullptr);
}

}  // namespace
}  // namespace booster::test
