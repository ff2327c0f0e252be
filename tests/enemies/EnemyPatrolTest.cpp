// Walking: the first heading from the sign of the speed, turning at what the look-ahead ray hits,
// the patrol band to the right of the start, and a switched-off enemy keeping its velocity.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/EnemyWorld.h"

namespace booster::test {
namespace {

struct HeadingCase {
    const char* name;
    float moveSpeed;
    float expectDirection;
    bool expectMirrored;
};

TEST(EnemyPatrol, TheSignOfTheSpeedGivesTheFirstHeadingFromTheFirstFrame) {
    const HeadingCase cases[] = {
        {"left", -3, -1, true},
        {"right", 3, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyWorld w;
        Enemy_Behaviour& e = w.addEnemy({2, 5}, {.moveSpeed = c.moveSpeed});
        // A sprite mirrored in the editor must be put right by the first frame, too.
        e.object().get<SpriteRenderer>()->flipX = !c.expectMirrored;
        w.frames(1);
        EXPECT_TRUE(e.isAlive);
        EXPECT_EQ(e.direction, (Vec2{c.expectDirection, 0}));
        EXPECT_FLOAT_EQ(e.moveSpeed, 3);
        EXPECT_EQ(e.initalPosition, (Vec2{2, 5}));
        EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, 3 * c.expectDirection);
        EXPECT_EQ(e.object().get<SpriteRenderer>()->flipX, c.expectMirrored);
        w.seconds(1);
        EXPECT_NEAR(EnemyWorld::x(e), 2 + 3 * c.expectDirection, 0.07f);
    }
}

TEST(EnemyPatrol, ASpeedOfZeroNeverSetsAVelocityButTheEnemyStillDies) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({0, 5}, {.moveSpeed = 0, .maxXPatrol = 2});
    EnemyWorld::bodyOf(e).setVelocity({0.5f, 0});  // pushed by something else
    w.frames(1);
    EXPECT_EQ(e.direction, (Vec2{0, 0}));
    w.seconds(1);
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, 0.5f);
    EXPECT_NEAR(EnemyWorld::x(e), 0.5f, 0.03f);
    e.DestroyEnemy(true);
    EXPECT_FALSE(e.isAlive);
}

TEST(EnemyPatrol, AWallAheadTurnsItAwayInTheSameFrame) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({0, 1}, {.moveSpeed = 2, .lookAhead = 0.5f});
    w.addBox("Wall", {1.6f, 1}, {1, 4});  // its face at x = 1.1
    w.frames(1);
    int turnFrame = -1;
    for (int f = 0; f < 60 && turnFrame < 0; ++f) {
        w.frames(1);
        if (e.direction.x < 0) turnFrame = f;
    }
    ASSERT_GE(turnFrame, 0) << "never turned at the wall";
    // The turn and the new velocity come in the same frame, before the enemy reaches the wall.
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, -2);
    EXPECT_TRUE(e.object().get<SpriteRenderer>()->flipX);
    EXPECT_GE(EnemyWorld::x(e), 1.1f - 0.5f - 0.05f);
    EXPECT_LT(EnemyWorld::x(e) + 0.4f, 1.1f);
    // The next frames' rays point away from the wall: no turning back and forth.
    const float atTurn = EnemyWorld::x(e);
    for (int f = 0; f < 10; ++f) {
        w.frames(1);
        EXPECT_EQ(e.direction.x, -1) << "frame " << f;
    }
    EXPECT_NEAR(EnemyWorld::x(e), atTurn - 0.4f, 0.01f);
}

TEST(EnemyPatrol, TheBandReachesFromTheStartToTheRight) {
    EnemyWorld w;
    // Heading left at first: it leaves the band at once and comes back.
    Enemy_Behaviour& e = w.addEnemy({10, 3}, {.moveSpeed = -2, .maxXPatrol = 4});
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 400; ++f) {  // 8 s: two round trips
        w.frames(1);
        lo = std::min(lo, EnemyWorld::x(e));
        hi = std::max(hi, EnemyWorld::x(e));
    }
    // One frame's travel (0.04) past an end is how the end is found.
    EXPECT_GT(lo, 10 - 0.05f);
    EXPECT_LT(lo, 10 + 0.05f);
    EXPECT_GT(hi, 14 - 0.05f);
    EXPECT_LT(hi, 14 + 0.05f);
}

struct PushCase {
    const char* name;
    float pushedTo;
    float headingBefore;
    float expectHeading;
};

TEST(EnemyPatrol, PushedOutOfTheBandItHeadsBackInside) {
    const PushCase cases[] = {
        {"left of the start, heading left", 8.5f, -1, 1},
        {"left of the start, heading right", 8.5f, 1, 1},
        {"beyond the band, heading right", 15.5f, 1, -1},
        {"beyond the band, heading left", 15.5f, -1, -1},
        {"inside, heading left", 12, -1, -1},
        {"inside, heading right", 12, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyWorld w;
        Enemy_Behaviour& e = w.addEnemy({10, 3}, {.moveSpeed = 2, .maxXPatrol = 4});
        w.frames(2);
        e.direction.x = c.headingBefore;
        e.object().setPosition({c.pushedTo, 3, 0});
        w.frames(1);
        EXPECT_EQ(e.direction.x, c.expectHeading);
        EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, 2 * c.expectHeading);
    }
}

TEST(EnemyPatrol, OutsideTheBandTheBandWinsOverTheRay) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({10, 3}, {.moveSpeed = 2, .maxXPatrol = 4, .lookAhead = 1.5f});
    w.frames(1);
    // Left of the start with a wall just ahead on the right: the ray turns it left, the band
    // sends it right again in the same frame.
    w.addBox("Wall", {10.5f, 3}, {1, 4});
    e.object().setPosition({9, 3, 0});
    w.frames(1);
    EXPECT_EQ(e.direction.x, 1);
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, 2);
}

TEST(EnemyPatrol, InsideTheBandOnlyTheRayTurnsIt) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({10, 3}, {.moveSpeed = 2, .maxXPatrol = 4, .lookAhead = 0.5f});
    w.addBox("Wall", {12.5f, 3}, {1, 4});  // its face at x = 12, inside the band
    float rightmost = 0;
    for (int f = 0; f < 50; ++f) {  // past the turn, not yet back at the start
        w.frames(1);
        rightmost = std::max(rightmost, EnemyWorld::x(e));
    }
    EXPECT_LT(rightmost, 12 - 0.4f);
    EXPECT_GT(rightmost, 12 - 0.55f);
    EXPECT_EQ(e.direction.x, -1);
}

TEST(EnemyPatrol, WalkingLeavesTheFallToGravity) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({0, 10}, {.moveSpeed = 2, .gravityScale = 1});
    w.seconds(0.5);
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, 2);
    EXPECT_NEAR(EnemyWorld::bodyOf(e).velocity().y, -9.81f * 0.5f, 0.25f);
}

TEST(EnemyPatrol, SwitchedOffItKeepsItsLastVelocityUntilSwitchedOnAgain) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({10, 3}, {.moveSpeed = 2, .maxXPatrol = 4});
    w.frames(5);
    e.setEnabled(false);
    e.object().setPosition({15, 3, 0});  // beyond the band: a running enemy would turn here
    w.frames(10);
    EXPECT_EQ(e.direction.x, 1);
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, 2);
    EXPECT_GT(EnemyWorld::x(e), 15.3f);
    e.setEnabled(true);
    w.frames(1);
    EXPECT_EQ(e.direction.x, -1);
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, -2);
}

TEST(EnemyPatrol, GizmosShowTheRayAndTheBandOnlyWhenAskedFor) {
    EnemyWorld w;
    Enemy_Behaviour& e = w.addEnemy({10, 3}, {.moveSpeed = -2, .maxXPatrol = 4, .lookAhead = 0.5f});
    w.frames(1);
    EXPECT_TRUE(w.engine.debug().lines().empty());
    e.drawDebugGizmos = true;
    w.frames(1);
    const auto& lines = w.engine.debug().lines();
    ASSERT_EQ(lines.size(), 2u);
    const Vec2 p = e.object().position().xy();
    EXPECT_NEAR(lines[0].from.x, p.x, 1e-4f);
    EXPECT_NEAR(lines[0].to.x, p.x + 0.5f * e.direction.x, 1e-4f);
    EXPECT_EQ(lines[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(lines[1].from, (Vec2{10, 3}));
    EXPECT_EQ(lines[1].to, (Vec2{14, 3}));
    EXPECT_EQ(lines[1].color, (Color{1, 1, 0, 1}));
}

}  // namespace
}  // namespace booster::test
