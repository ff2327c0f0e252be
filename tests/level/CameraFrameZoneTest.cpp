// Lab 5's boss chambers keep the floor in view while the player is up on the catwalk, through the
// real frame loop: the view eases into the chambers' height and gets the map's limits back outside.
#include <gtest/gtest.h>

#include "camera/Camera_Frame_Zone.h"
#include "level/FlowGame.h"
#include "platform/render/Camera.h"

namespace booster::test {
namespace {

struct ChamberGame : DataDir, FlowGame {
    ChamberGame() : FlowGame(dir.path()) {
        open("Lab_Level_5");
        seconds(0.5);
        follow = need("CM_Camera").get<FollowCamera>();
        zone = need("Core_Frame").get<Camera_Frame_Zone>();
    }
    float viewBottom() const { return follow->object().position().y - view()->orthographicSize; }
    float viewTop() const { return follow->object().position().y + view()->orthographicSize; }
    const Camera* view() const { return follow->drivenCamera(); }
    FollowCamera* follow = nullptr;
    Camera_Frame_Zone* zone = nullptr;
};

constexpr float kFloor = 4;       // the chambers' floor top
constexpr float kCatwalk = 7;     // the third chamber's catwalk
constexpr float kCatwalkX = 178;  // over it
constexpr float kBossHeight = 3;  // the boss standing on the floor, about

TEST(CameraFrameZone, AHighPlayerInTheChambersStillSeesTheFloor) {
    ChamberGame g;
    ASSERT_NE(g.follow, nullptr);
    ASSERT_NE(g.zone, nullptr);
    ASSERT_NE(g.view(), nullptr);
    const Vec3 hall = g.player()->object().position();
    EXPECT_FALSE(g.zone->playerInside());
    EXPECT_FALSE(g.follow->bounded()) << "the hall keeps the map's limits";

    // Up on the catwalk and jumping for the vaccines over it: without the zone the view would
    // rise with the jumps and leave the boss at the bottom edge.
    g.putPlayerAt({kCatwalkX, kCatwalk + 0.5f, 0});
    EXPECT_TRUE(g.zone->playerInside());
    for (int jump = 0; jump < 3; ++jump) {
        g.putPlayerAt({kCatwalkX, kCatwalk + 3.5f, 0});
        g.seconds(0.3);
    }
    g.seconds(1.0);
    EXPECT_LE(g.viewBottom(), kFloor - 0.5f) << "the floor and the boss on it stay in view";
    EXPECT_GE(g.viewTop(), kFloor + kBossHeight + 1);
    EXPECT_LE(g.viewTop(), 13.5f + 0.01f);

    // Sideways the view still follows the player inside the map.
    const float x = g.follow->object().position().x;
    EXPECT_NEAR(x, kCatwalkX, 3.0f);

    g.putPlayerAt(hall);
    EXPECT_FALSE(g.zone->playerInside());
    EXPECT_FALSE(g.follow->bounded()) << "the map's limits are back";
}

TEST(CameraFrameZone, AViewAboveTheZoneEasesDownInsteadOfJumping) {
    ChamberGame g;
    // High over the entrance first, so the view is above the chambers' ceiling as the player drops in.
    g.putPlayerAt({116, 20, 0});
    g.follow->snapToTarget();
    const float before = g.viewTop();
    ASSERT_GT(before, 14.0f);
    g.putPlayerAt({125, kFloor + 0.5f, 0});
    ASSERT_TRUE(g.zone->playerInside());
    EXPECT_GT(g.viewTop(), 13.5f + 0.2f) << "no jump on the way in";
    g.seconds(2.0);
    EXPECT_LE(g.viewTop(), 13.5f + 0.01f);
}

}  // namespace
}  // namespace booster::test
