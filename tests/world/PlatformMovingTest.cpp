// Moving platforms in the real frame loop: the travel range per axis, the turns, the player's
// landings and leavings, and the hand-over of the platform's velocity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "world/Make_Moving_Platform.h"
#include "world/PropWorld.h"

namespace booster::test {
namespace {

struct PlatformWorld : PropWorld {
    // A kinematic 2 × 0.5 platform tagged "Platform" on the ground layer.
    Make_Moving_Platform& addPlatform(Vec2 at, Vec2 vector, float speed, bool backAndForth = true) {
        SceneObject& o = engine.createObject("Moving_Platform");
        o.setTag("Platform");
        o.setLayer(std::string_view("Ground"));
        o.setPosition({at, 0});
        o.add<Body>().setBodyType(BodyType::Kinematic);
        o.add<BoxCollider>().setSize({2, 0.5f});
        o.add<SpriteRenderer>();
        auto& p = o.add<Make_Moving_Platform>();
        p.movementVector = vector;
        p.speed = speed;
        p.movesBackAndForth = backAndForth;
        platform = &p;
        return p;
    }
    Vec2 at() const { return platform->object().position().xy(); }
    // A touch of the player as the physics step reports it.
    void touch(bool begin) {
        Contact c;
        c.other = &player->object();
        engine.reportContact(platform->object(), begin, c);
    }
    Make_Moving_Platform* platform = nullptr;
};

// The range of each axis lies on the side of the start that the component's sign gives. The
// platform overshoots an end by up to two steps' travel: the step that passes it, and the one
// whose velocity was set before the turn.
TEST(MovingPlatform, ShuttlesWithinTheRangeOfEachAxis) {
    struct Case {
        Vec2 vector;
        Vec2 low, high;  // from the start
    };
    const Case cases[] = {
        {{4, 0}, {0, 0}, {4, 0}},
        {{-4, 0}, {-4, 0}, {0, 0}},
        {{0, 3}, {0, 0}, {0, 3}},
        {{4, -2}, {0, -2}, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vector " << c.vector.x << ", " << c.vector.y);
        PlatformWorld w;
        const Vec2 start{10, 5};
        w.addPlatform(start, c.vector, 2);
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        int turnsX = 0;
        float lastVx = 0;
        for (int i = 0; i < 400; ++i) {  // 8 s: two trips out and back
            w.frames(1);
            const Vec2 p = w.at() - start;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            const float vx = w.platform->object().get<Body>()->velocity().x;
            if (vx * lastVx < 0) ++turnsX;
            if (vx != 0) lastVx = vx;
        }
        const float step = 2 * (2 * 0.02f) + 1e-3f;
        EXPECT_NEAR(lo.x, c.low.x, step);
        EXPECT_NEAR(lo.y, c.low.y, step);
        EXPECT_NEAR(hi.x, c.high.x, step);
        EXPECT_NEAR(hi.y, c.high.y, step);
        if (c.vector.x != 0) {
            EXPECT_GE(turnsX, 3);
        }
        EXPECT_TRUE(w.platform->edgeHit);
    }
}

TEST(MovingPlatform, TurnsOnTheStepAfterPassingAnEndAndFacesItsWayWithFlipX) {
    PlatformWorld w;
    auto& p = w.addPlatform({0, 5}, {4, 0}, 2);
    p.allowSpriteFlipX = true;
    auto& sprite = *p.object().get<SpriteRenderer>();
    w.frames(1);
    EXPECT_FLOAT_EQ(p.object().get<Body>()->velocity().x, 2);
    EXPECT_FALSE(sprite.flipX);
    // The step after the one that passes the end turns the direction, having already set the
    // velocity; the velocity follows one step later.
    while (w.at().x <= 4) w.frames(1);
    EXPECT_GT(p.currentDirection.x, 0);
    w.frames(1);
    EXPECT_LT(p.currentDirection.x, 0);
    EXPECT_TRUE(sprite.flipX);
    EXPECT_FLOAT_EQ(p.object().get<Body>()->velocity().x, 2);
    w.frames(1);
    EXPECT_FLOAT_EQ(p.object().get<Body>()->velocity().x, -2);
    while (w.at().x >= 0) w.frames(1);
    w.frames(1);
    EXPECT_GT(p.currentDirection.x, 0);
    EXPECT_FALSE(sprite.flipX);
}

TEST(MovingPlatform, AOneWayPlatformIsRemovedAtItsFirstEnd) {
    PlatformWorld w;
    auto& p = w.addPlatform({0, 5}, {1, 0}, 2, false);
    SceneObject& o = p.object();
    w.frames(20);  // 0.4 s: half way
    ASSERT_FALSE(o.removed());
    w.frames(40);
    EXPECT_EQ(w.engine.find("Moving_Platform"), nullptr);
}

// Landings and leavings, reported as the physics step reports a contact with the player.
TEST(MovingPlatform, PlayerFlagsStartStopAndTurnThePlatform) {
    {
        SCOPED_TRACE("playerActivated: still until the first landing");
        PlatformWorld w;
        w.standardLevel();
        auto& p = w.addPlatform({0, 5}, {4, 0}, 2);
        p.playerActivated = true;
        w.frames(10);
        EXPECT_FLOAT_EQ(w.at().x, 0);
        EXPECT_FALSE(p.isActive);
        w.touch(true);
        w.frames(10);
        EXPECT_NEAR(w.at().x, 0.4f, 0.05f);
        w.touch(false);  // active for good
        w.frames(10);
        EXPECT_NEAR(w.at().x, 0.8f, 0.05f);
    }
    {
        SCOPED_TRACE("playerDeactivated: one trip out and back, parked at the start");
        PlatformWorld w;
        w.standardLevel();
        auto& p = w.addPlatform({0, 5}, {1, 0}, 2);
        p.playerDeactivated = true;
        w.seconds(3);
        EXPECT_EQ(p.currentDirection, Vec2(0, 0));
        const float parked = w.at().x;
        EXPECT_NEAR(parked, 0, 0.05f);
        w.seconds(1);
        EXPECT_FLOAT_EQ(w.at().x, parked);
        // A new landing starts a new trip; stepping off half way turns it home at once.
        w.touch(true);
        w.frames(10);
        EXPECT_GT(w.at().x, parked + 0.3f);
        w.touch(false);
        EXPECT_EQ(p.currentDirection, Vec2(-1, 0));
        w.frames(2);
        EXPECT_LT(p.object().get<Body>()->velocity().x, 0);
        w.seconds(1);
        EXPECT_EQ(p.currentDirection, Vec2(0, 0));
    }
    {
        SCOPED_TRACE("a landing on the way back sends it to the far end again");
        PlatformWorld w;
        w.standardLevel();
        auto& p = w.addPlatform({0, 5}, {1, 0}, 2);
        while (p.currentDirection.x > 0) w.frames(1);
        w.frames(5);
        w.touch(true);
        EXPECT_EQ(p.currentDirection, Vec2(1, 0));
        w.frames(2);
        EXPECT_GT(p.object().get<Body>()->velocity().x, 0);
    }
}

TEST(MovingPlatform, ParentVelocityIsHandedOverOnLandingAndClearedOnLeaving) {
    for (bool update : {true, false}) {
        SCOPED_TRACE(update ? "updatePlayerTransform" : "no hand-over");
        PlatformWorld w;
        Player_Base_Class& player = w.standardLevel();
        auto& p = w.addPlatform({0, 5}, {3, 4}, 5);
        p.updatePlayerTransform = update;
        player.parentVelocity = {7, 7};  // stale from somewhere else
        w.frames(1);
        w.touch(true);
        if (update) {
            EXPECT_FLOAT_EQ(player.parentVelocity.x, 3);
            EXPECT_FLOAT_EQ(player.parentVelocity.y, 4);
        }
        w.touch(false);
        EXPECT_EQ(player.parentVelocity, Vec2(0, 0));
    }
}

// Stepping from one platform straight onto the next: the first one's contact end comes after the
// second's begin and must not take away the second's carry.
TEST(MovingPlatform, LeavingOnePlatformForAnotherKeepsTheNewCarry) {
    PlatformWorld w;
    w.addBox("Ground", {-20, -0.5f}, {4, 1});
    w.addLevelScreen();
    w.addTimer();
    auto& first = w.addPlatform({-2.5f, 0}, {6, 0}, 2);
    first.updatePlayerTransform = true;
    auto& second = w.addPlatform({0, 0}, {6, 0}, 3);
    second.updatePlayerTransform = true;
    Player_Base_Class& player = w.addPlayer({0, 0.25f});
    w.frames(20);
    ASSERT_FLOAT_EQ(player.parentVelocity.x, 3);
    Contact c;
    c.other = &player.object();
    w.engine.reportContact(first.object(), false, c);
    EXPECT_FLOAT_EQ(player.parentVelocity.x, 3);
    // Leaving the one it stands on still clears it.
    w.engine.reportContact(second.object(), false, c);
    EXPECT_EQ(player.parentVelocity, Vec2(0, 0));
}

TEST(MovingPlatform, TheSoundPlaysOnLandingAndStopsOnLeavingOnlyWithPlayerDeactivated) {
    for (bool deactivated : {true, false}) {
        SCOPED_TRACE(deactivated ? "playerDeactivated" : "plain");
        PlatformWorld w;
        w.standardLevel();
        auto& p = w.addPlatform({0, 5}, {3, 0}, 1);
        p.playerDeactivated = deactivated;
        AudioSource& sound = w.addSound(p.object(), "Hum", "Splash");
        p.sound = &sound;
        w.frames(1);
        w.touch(true);
        EXPECT_TRUE(sound.isPlaying());
        w.touch(false);
        EXPECT_EQ(sound.isPlaying(), !deactivated);
    }
}

// The whole road through real contacts: the player drops onto the platform, which then starts,
// and the player's controller carries the player along by the handed-over velocity.
TEST(MovingPlatform, CarriesAPlayerWhoLandsOnIt) {
    PlatformWorld w;
    w.addBox("Ground", {-20, -0.5f}, {4, 1});
    w.addLevelScreen();
    w.addTimer();
    auto& p = w.addPlatform({0, 0}, {6, 0}, 2);
    p.playerActivated = true;
    p.updatePlayerTransform = true;
    Player_Base_Class& player = w.addPlayer({0, 1});
    w.frames(40);
    ASSERT_TRUE(p.isActive);
    EXPECT_FLOAT_EQ(player.parentVelocity.x, 2);
    const float platformFrom = w.at().x, playerFrom = player.object().position().x;
    w.frames(50);  // 1 s
    const float platformMoved = w.at().x - platformFrom;
    EXPECT_NEAR(platformMoved, 2, 0.05f);
    EXPECT_NEAR(player.object().position().x - playerFrom, platformMoved, 0.2f);
}

// A player standing still rides along every step, whichever way the lift goes: it keeps its
// place on the lift and its feet on it through the turns at both ends and after a stop, at the
// physics rate and at frame rates that run none, one or two physics steps a frame.
TEST(MovingPlatform, APlayerStandingStillRidesTheLiftThroughItsTurnsAndStops) {
    struct Case {
        Vec2 vector;
        float speed;
        bool deactivated;  // one trip out and back, then parked under the player
    };
    const Case cases[] = {
        {{4, 0}, 2, false}, {{-3, 0}, 3, false}, {{0, 3}, 2, false}, {{0, -3}, 2, false},
        {{3, 3}, 2, false}, {{3, -2}, 2, false}, {{3, 0}, 2, true},  {{2, 2}, 2, true},
    };
    for (double dt : {0.02, 1.0 / 60, 1.0 / 30, 0.04})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "vector " << c.vector.x << ", " << c.vector.y
                                            << (c.deactivated ? ", parks" : "") << ", frame " << dt << " s");
            PlatformWorld w;
            w.addLevelScreen();
            w.addTimer();
            auto& lift = w.addPlatform({0, 5}, c.vector, c.speed);
            lift.updatePlayerTransform = true;
            lift.playerDeactivated = c.deactivated;
            Player_Base_Class& player = w.addPlayer({0, 5.25f});
            w.seconds(0.6, dt);  // a lift going down leaves the player behind until it lands
            const float offset = player.object().position().x - w.at().x;
            float worstSlide = 0, worstGap = 0;
            // 8 s: two trips out and back, or the trip and the stop
            for (int i = 0; i < static_cast<int>(8 / dt); ++i) {
                w.frames(1, dt);
                worstSlide = std::max(worstSlide, std::abs(player.object().position().x - w.at().x - offset));
                worstGap = std::max(worstGap, std::abs(player.feetHeight() - (w.at().y + 0.25f)));
            }
            EXPECT_TRUE(lift.edgeHit);
            if (c.deactivated) {
                EXPECT_EQ(lift.currentDirection, Vec2(0, 0));
            }
            EXPECT_LT(worstSlide, 0.05f);
            EXPECT_LT(worstGap, 0.05f) << "the feet leave the lift";
            EXPECT_EQ(player.parentVelocity, lift.nextVelocity());
        }
}

// A jump off a lift works also while it rises, and in the air nothing of the lift's carry is
// left: with no input the player does not drift.
TEST(MovingPlatform, ARiderJumpsOffAndKeepsNoCarryInTheAir) {
    const Vec2 vectors[] = {{0, 6}, {6, 0}, {4, 4}};
    for (Vec2 vector : vectors) {
        SCOPED_TRACE(testing::Message() << "vector " << vector.x << ", " << vector.y);
        PlatformWorld w;
        w.addLevelScreen();
        w.addTimer();
        auto& lift = w.addPlatform({0, 5}, vector, 2);
        lift.updatePlayerTransform = true;
        Player_Base_Class& player = w.addPlayer({0, 5.25f});
        w.frames(25);
        w.tap(Key::Space);
        w.frames(8);
        EXPECT_EQ(player.currentState, &player.jumpState);
        EXPECT_GT(player.feetHeight(), w.at().y + 0.25f + 0.2f) << "never left the lift";
        EXPECT_EQ(player.parentVelocity, Vec2(0, 0));
        EXPECT_FLOAT_EQ(w.body().velocity().x, 0);
    }
}

}  // namespace
}  // namespace booster::test
