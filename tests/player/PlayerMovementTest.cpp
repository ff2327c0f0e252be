// The controller's frame update and the walk, stand and jump states, driven through the real
// frame loop with scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

#include "camera/Camera_Shift.h"
#include "player/PlayerWorld.h"

namespace booster::test {
namespace {

// Ground ends at x = 0; the pit beyond it is deep enough to fall for a second.
struct EdgeWorld : PlayerWorld {
    EdgeWorld() {
        addBox("Ground", {-5, -0.5f}, {10, 1});
        addBox("PitFloor", {5, -30.5f}, {30, 1});
        addLevelScreen();
        addTimer();
        addPlayer({-1, 0});
        settle();
    }
    // Walks right until the first frame whose ground step no longer finds ground.
    void walkOffTheEdge(double dt) {
        keyDown(Key::D);
        for (int i = 0; i < 500 && player->hangCounter > 0.1f - 1e-6f; ++i) frames(1, dt);
        keyUp(Key::D);
    }
};

TEST(PlayerHangTime, JumpWorksShortlyAfterWalkingOffAnEdgeButNotLater) {
    struct Case {
        int framesAfterEdge;  // of 0.01 s, counted from the frame the ground was lost
        bool jumps;
    };
    for (Case c : {Case{9, true}, Case{11, false}}) {
        SCOPED_TRACE(c.framesAfterEdge);
        EdgeWorld w;
        const double dt = 0.01;
        w.walkOffTheEdge(dt);
        ASSERT_LT(w.player->hangCounter, 0.1f);
        // Walking off an edge is not a jump: the state stays walking (or standing once the key is up).
        EXPECT_NE(w.player->currentState, &w.player->jumpState);
        w.frames(c.framesAfterEdge - 1, dt);
        EXPECT_LT(w.body().velocity().y, 0);
        w.keyDown(Key::Space);
        w.frames(1, dt);
        EXPECT_EQ(w.player->currentState == &w.player->jumpState, c.jumps);
        EXPECT_EQ(w.body().velocity().y > 0, c.jumps);
    }
}

TEST(PlayerHangTime, CounterRefillsOnGroundAndFreezesWhileRising) {
    PlayerWorld w;
    w.standardLevel();
    EXPECT_FLOAT_EQ(w.player->hangCounter, 0.1f);
    w.keyDown(Key::Space);
    w.frames(1);
    ASSERT_EQ(w.player->currentState, &w.player->jumpState);
    // The jump's start empties the counter, and while rising no ground step runs at all.
    EXPECT_EQ(w.player->hangCounter, 0.0f);
    w.frames(5);
    ASSERT_GT(w.body().velocity().y, 0.01f);
    EXPECT_EQ(w.player->hangCounter, 0.0f);
    w.seconds(2);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_FLOAT_EQ(w.player->hangCounter, 0.1f);
}

// The highest point of a jump whose A key is let go `releaseAfter` frames after the press
// (never, for a negative value).
float jumpPeak(int releaseAfter) {
    PlayerWorld w;
    w.standardLevel();
    const float start = w.height();
    w.keyDown(Key::Space);
    float peak = start;
    for (int i = 0; i < 150; ++i) {
        if (i == releaseAfter) w.keyUp(Key::Space);
        w.frames(1);
        peak = std::max(peak, w.height());
    }
    return peak - start;
}

TEST(PlayerJump, EarlyReleaseCutsTheRiseAndLateReleaseChangesNothing) {
    const float full = jumpPeak(-1);
    const float early = jumpPeak(3);
    const float afterTop = jumpPeak(60);  // 7 / 9.81 ≈ 0.71 s to the top: frame 36
    EXPECT_GT(full, 2.0f);
    EXPECT_LT(early, full * 0.6f);
    EXPECT_NEAR(afterTop, full, 1e-4f);
}

TEST(PlayerJump, NoDoubleJumpAndAPlayedSound) {
    PlayerWorld w;
    w.standardLevel();
    w.tap(Key::Space);
    EXPECT_TRUE(w.flag("isJumping"));
    EXPECT_TRUE(w.player->jumpSound->isPlaying());
    w.frames(10);
    const float vy = w.body().velocity().y;
    w.tap(Key::Space);
    // A in the air neither restarts the jump nor adds to it.
    EXPECT_LT(w.body().velocity().y, vy);
    w.seconds(2);
    EXPECT_FALSE(w.flag("isJumping"));
}

// A press of A on the very frame of landing is lost: the jump state ignores A and hands over to
// standing only in that frame's DoState. One frame later the same press jumps.
TEST(PlayerJump, APressOnTheFrameOfLandingIsLost) {
    int landing = 0;  // frames after the jump's press until the one whose DoState lands
    {
        PlayerWorld w;
        w.standardLevel();
        w.tap(Key::Space);
        for (; landing < 200 && w.player->currentState == &w.player->jumpState; ++landing) w.frames(1);
        ASSERT_EQ(w.player->currentState, &w.player->staticState);
        --landing;
    }
    struct Case {
        int late;  // frames after the landing frame
        bool jumps;
    };
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.late);
        PlayerWorld w;  // the same seed and script: the same frames as above
        w.standardLevel();
        w.tap(Key::Space);
        w.frames(landing + c.late);
        ASSERT_EQ(w.player->currentState == &w.player->jumpState, c.late == 0);
        w.keyDown(Key::Space);
        w.frames(1);
        EXPECT_EQ(w.player->currentState == &w.player->jumpState, c.jumps);
        w.frames(5);
        EXPECT_EQ(w.body().velocity().y > 1, c.jumps);
    }
}

TEST(PlayerProbe, FindsNothingWhileRising) {
    struct Case {
        float vy;
        bool finds;
    };
    for (Case c : {Case{-3, true}, Case{0, true}, Case{0.01f, true}, Case{0.02f, false}, Case{4, false}}) {
        SCOPED_TRACE(c.vy);
        PlayerWorld w;
        w.standardLevel();
        w.body().setVelocity({0, c.vy});
        EXPECT_EQ(w.player->DownRayHit(w.player->groundLayerMask) != nullptr, c.finds);
    }
}

TEST(PlayerProbe, ProbeGeometryCoversOnlyTheMiddleOfTheCollider) {
    // The swept box is half the collider's width: ground under the outer quarter is not found.
    struct Case {
        float groundRightEdge;  // relative to the player's centre (half width 0.3)
        bool finds;
    };
    for (Case c : {Case{0.2f, true}, Case{-0.1f, true}, Case{-0.2f, false}}) {
        SCOPED_TRACE(c.groundRightEdge);
        PlayerWorld w;
        w.addBox("Ledge", {c.groundRightEdge - 5, -0.5f}, {10, 1});
        w.addLevelScreen();
        w.addTimer();
        Player_Base_Class& p = w.addPlayer({0, 0.05f});
        w.frames(1);
        w.body().setGravityScale(0);
        w.body().setVelocity({0, 0});
        EXPECT_EQ(p.DownRayHit(p.groundLayerMask) != nullptr, c.finds);
    }
}

TEST(PlayerProbe, TheSweptBoxStartsAQuarterOfTheHeightAboveTheFeet) {
    // Half height 0.6: the box's lower edge starts 0.3 above the feet, so a resting player finds
    // the ground only with a sweep longer than that.
    struct Case {
        float rayDownLength;
        bool finds;
    };
    for (Case c : {Case{0.25f, false}, Case{0.4f, true}}) {
        SCOPED_TRACE(c.rayDownLength);
        PlayerWorld w;
        Player_Base_Class& p = w.standardLevel();
        p.rayDownLength = c.rayDownLength;
        EXPECT_EQ(p.DownRayHit(p.groundLayerMask) != nullptr, c.finds);
    }
}

TEST(PlayerProbe, ProbeOutlineIsDrawnWhenAskedFor) {
    PlayerWorld w;
    w.standardLevel();
    w.frames(1);
    EXPECT_TRUE(w.engine.debug().lines().empty());
    w.player->drawDebugGizmos = true;
    w.frames(1);
    // Three lines for each of the four probes of the ground work.
    ASSERT_EQ(w.engine.debug().lines().size(), 12u);
    const DebugLine& right = w.engine.debug().lines()[0];
    const Vec2 c = w.player->object().position().xy();
    EXPECT_NEAR(right.from.x, c.x + 0.3f, 1e-3f);
    EXPECT_NEAR(right.to.y, c.y - 0.5f - 0.6f, 1e-3f);
}

TEST(PlayerGroundWork, BouncesOffEnemiesButNotPeopleOrSpiders) {
    struct Case {
        const char* name;
        const char* tag;
        bool bounces;
    };
    for (Case c :
         {Case{"Walker", "Enemy", true}, Case{"Person", "NPC", false}, Case{"Spider_1", "Enemy", false}}) {
        SCOPED_TRACE(c.name);
        PlayerWorld w;
        w.addLevelScreen();
        w.addTimer();
        w.addBox(c.name, {0, -0.5f}, {4, 1}, "Enemy", c.tag);
        w.addBox("Floor", {0, -3}, {20, 1});
        w.addPlayer({0, 1});
        w.frames(8);  // starts, falls onto the enemy-layer box
        bool bounced = false;
        for (int i = 0; i < 40 && !bounced; ++i) {
            w.frames(1);
            bounced = w.player->currentState == &w.player->jumpState;
        }
        EXPECT_EQ(bounced, c.bounces);
        if (bounced) {
            EXPECT_GT(w.body().velocity().y, 5);
            EXPECT_TRUE(w.player->jumpSound->isPlaying());
        }
    }
}

TEST(PlayerGroundWork, LandingOnACrateBouncesAgainEvenFromTheJumpState) {
    PlayerWorld w;
    w.addLevelScreen();
    w.addTimer();
    w.addBox("Crate", {0, -0.5f}, {2, 1}, "Crate");
    w.addPlayer({0, 0});
    int bounces = 0;
    bool wasRising = false;
    for (int i = 0; i < 300; ++i) {
        w.frames(1);
        const bool rising = w.body().velocity().y > 3;
        if (rising && !wasRising) ++bounces;
        wasRising = rising;
    }
    EXPECT_GE(bounces, 2);
    EXPECT_EQ(w.player->currentState, &w.player->jumpState);
}

// The lift's sideways speed comes on top of the player's own; of its vertical speed only the way
// down is given (going up, the lift pushes the player itself).
TEST(PlayerGroundWork, MovingPlatformCarriesItsSidewaysSpeedAndTakesThePlayerDown) {
    PlayerWorld w;
    w.addLevelScreen();
    w.addTimer();
    w.addBox("Lift", {0, -0.5f}, {40, 1}, "Ground", "Platform");
    w.addPlayer({0, 0});
    w.settle();
    w.player->parentVelocity = {2, 5};
    w.frames(1);
    EXPECT_FLOAT_EQ(w.body().velocity().x, 2);
    w.keyDown(Key::D);
    w.frames(2);
    EXPECT_FLOAT_EQ(w.body().velocity().x, 7);
    EXPECT_LE(w.body().velocity().y, 0.01f);
    w.player->parentVelocity = {2, -3};
    w.frames(1);
    EXPECT_FLOAT_EQ(w.body().velocity().y, -3);
    // In water no ground work runs at all: no carry.
    w.player->isInWater = true;
    w.frames(1);
    EXPECT_FLOAT_EQ(w.body().velocity().x, 5);
}

// An enemy and a moving platform under the player at once: the stomp sets the body rising, so the
// platform's carry of that frame finds nothing.
TEST(PlayerGroundWork, AStompSuppressesThePlatformCarryOfTheSameFrame) {
    PlayerWorld w;
    w.addLevelScreen();
    w.addTimer();
    w.addBox("Walker", {-2, -0.5f}, {4, 1}, "Enemy", "Enemy");
    w.addBox("Lift", {2, -0.5f}, {4, 1}, "Ground", "Platform");
    w.addPlayer({0, 1});
    w.player->parentVelocity = {2, 0};
    int bounces = 0;
    bool carried = false;
    for (int i = 0; i < 200; ++i) {
        const bool wasJumping = w.player->currentState == &w.player->jumpState;
        const float vyBefore = w.body().velocity().y;
        w.frames(1);
        if (w.body().velocity().y > 5 && (!wasJumping || vyBefore < 0)) ++bounces;
        carried = carried || w.body().velocity().x != 0;
    }
    EXPECT_GE(bounces, 2);
    EXPECT_FALSE(carried);
}

// A person on the enemy layer under the feet beside a lift: no stomp, so the lift still carries.
TEST(PlayerGroundWork, APersonUnderfootLeavesThePlatformCarry) {
    PlayerWorld w;
    w.addLevelScreen();
    w.addTimer();
    w.addBox("Person", {-2, -0.5f}, {4, 1}, "Enemy", "NPC");
    w.addBox("Lift", {2, -0.5f}, {4, 1}, "Ground", "Platform");
    w.addPlayer({0, 0});
    w.settle();
    w.player->parentVelocity = {2, 0};
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_FLOAT_EQ(w.body().velocity().x, 2);
}

TEST(PlayerGroundWork, NoProbesInWater) {
    PlayerWorld w;
    w.addLevelScreen();
    w.addTimer();
    w.addBox("Walker", {0, -0.5f}, {4, 1}, "Enemy", "Enemy");
    w.addPlayer({0, 0});
    w.player->isInWater = true;
    w.player->hangCounter = -1;
    w.frames(30);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_EQ(w.player->hangCounter, -1);
}

TEST(PlayerFacing, KeepsTheLastDirectionAtZeroSpeed) {
    PlayerWorld w;
    w.addBox("Ground", {0, -0.5f}, {20, 1});
    w.addLevelScreen();
    // The camera's look-ahead follows the facing too.
    Camera_Shift& shift = w.engine.find("CM_Camera")->add<Camera_Shift>();
    w.addTimer();
    w.addPlayer({0, 0});
    w.settle();
    SpriteRenderer& sprite = *w.player->object().get<SpriteRenderer>();
    EXPECT_FALSE(w.player->isSpriteFlipped);
    w.keyDown(Key::LeftArrow);
    w.frames(3);
    EXPECT_LT(w.body().velocity().x, 0);
    EXPECT_TRUE(w.player->isSpriteFlipped);
    EXPECT_TRUE(sprite.flipX);
    EXPECT_TRUE(shift.playerFlipX);
    w.keyUp(Key::LeftArrow);
    w.frames(5);
    EXPECT_EQ(w.body().velocity().x, 0);
    EXPECT_TRUE(w.player->isSpriteFlipped);
    EXPECT_TRUE(sprite.flipX);
    EXPECT_TRUE(shift.playerFlipX);
    w.keyDown(Key::RightArrow);
    w.frames(1);
    EXPECT_FALSE(w.player->isSpriteFlipped);
    EXPECT_FALSE(sprite.flipX);
    EXPECT_FALSE(shift.playerFlipX);
}

TEST(PlayerWalk, WalkingSetsSpeedFlagAndStopsWithTheKeys) {
    PlayerWorld w;
    w.standardLevel();
    w.keyDown(Key::D);
    w.frames(2);
    EXPECT_EQ(w.player->currentState, &w.player->walkState);
    EXPECT_EQ(w.player->currentStateName, "Player_WalkState");
    EXPECT_FLOAT_EQ(w.body().velocity().x, 5);
    EXPECT_TRUE(w.flag("isWalking"));
    EXPECT_FLOAT_EQ(w.player->animator->speed(), 1);
    // Both directions held cancel: the walk state is left in the same frame.
    w.keyDown(Key::A);
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
    EXPECT_FALSE(w.flag("isWalking"));
    EXPECT_EQ(w.player->currentStateName, "Player_StaticState");
}

TEST(PlayerButtons, GamepadAJumpsAndInputOffIgnoresEverything) {
    PlayerWorld w;
    w.standardLevel();
    w.input->queue(InputEvent{InputEvent::Kind::PadConnect, Key::Space, 1});
    w.frames(1);
    InputEvent press{InputEvent::Kind::PadDown, Key::Space, 1, GamepadButton::South};
    w.input->queue(press);
    w.frames(1);
    EXPECT_EQ(w.player->currentState, &w.player->jumpState);

    PlayerWorld off;
    off.standardLevel();
    off.player->isInputEnabled = false;
    const Vec3 at = off.player->object().position();
    off.keyDown(Key::D);
    off.keyDown(Key::Space);
    off.frames(10);
    EXPECT_EQ(off.player->currentState, &off.player->staticState);
    EXPECT_NEAR(off.player->object().position().x, at.x, 1e-4f);
}

TEST(PlayerStates, ChangeStateToTheCurrentStateRunsItsStepsAgain) {
    PlayerWorld w;
    w.standardLevel();
    w.tap(Key::Space);
    ASSERT_EQ(w.player->currentState, &w.player->jumpState);
    w.frames(10);
    const float before = w.body().velocity().y;
    w.player->ChangeState(w.player->jumpState);
    // Vertical speed set to 0, then the full impulse again.
    EXPECT_FLOAT_EQ(w.body().velocity().y, 7);
    EXPECT_LT(before, 7);
    EXPECT_FALSE(w.player->jumpState.jumpButtonReleased);
}

TEST(PlayerStart, AHazmatSuitSetInTheEditorIsPutOnAtStart) {
    PlayerWorld w;
    w.addBox("Ground", {0, -0.5f}, {20, 1});
    w.addLevelScreen();
    w.addTimer();
    Player_Base_Class& p = w.addPlayer({0, 0});
    p.hasHazmatSuit = true;
    w.frames(1);
    ASSERT_NE(p.animator->controller, nullptr);
    EXPECT_EQ(p.animator->controller->name(), "Hazmat_AnimationController");
    EXPECT_EQ(p.currentState, &p.staticState);
    EXPECT_TRUE(p.isInputEnabled);
}

// An assets folder without the suit's controller: the error names it, and the player keeps the
// controller it has instead of losing every animation.
TEST(PlayerStart, AMissingHazmatControllerIsReportedAndTheOldOneKept) {
    TempDir assets;
    std::ifstream project(assetsDir() / "settings" / "project.json");
    std::stringstream text;
    text << project.rdbuf();
    assets.write("settings/project.json", text.str());
    Engine engine{EngineConfig{assets.path(), 7, true}};
    registerEverything(engine.types());
    engine.addSystem<Store>(std::filesystem::path{});
    engine.addSystem<Input>(engine);
    engine.addSystem<Physics>(engine);
    SceneObject& o = engine.createObject("Player");
    o.setTag("Player");
    o.add<Body>();
    o.add<CapsuleCollider>().setSize({0.6f, 1.2f});
    o.add<SpriteRenderer>();
    Animator& animator = o.add<Animator>();
    animator.controller = playerTestController(engine);
    const AnimatorControllerRef before = animator.controller;
    o.add<Player_Base_Class>().hasHazmatSuit = true;

    std::vector<std::string> errors;
    log::Capture capture([&](log::Level level, std::string_view line) {
        if (level == log::Level::Error) errors.emplace_back(line);
    });
    runFrames(engine, 1);
    EXPECT_EQ(animator.controller, before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Hazmat_AnimationController"), std::string::npos) << errors[0];
}

TEST(PlayerDeactivate, StopsAndHidesWithoutTouchingGravity) {
    PlayerWorld w;
    w.standardLevel();
    w.keyDown(Key::D);
    w.frames(3);
    w.player->Deactivate();
    EXPECT_FALSE(w.player->isInputEnabled);
    EXPECT_EQ(w.body().velocity().x, 0);
    EXPECT_FALSE(w.player->object().get<SpriteRenderer>()->isActiveAndEnabled());
    EXPECT_EQ(w.body().gravityScale(), 1);
    const float x = w.player->object().position().x;
    w.frames(20);
    EXPECT_NEAR(w.player->object().position().x, x, 1e-3f);
}

}  // namespace
}  // namespace booster::test
