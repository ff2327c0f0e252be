// Water, ladders, quicksand and bubbles acting on the player through real trigger reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/PlayerWorld.h"
#include "world/Bubble_Behaviour.h"
#include "world/Ladder_Behaviour.h"
#include "world/Quicksand_Behaviour.h"
#include "world/Water_Behaviour.h"

namespace booster::test {
namespace {

// A water body and two ladders side by side, high above the ground. The player is moved between
// places that differ by one zone each.
struct ZoneWorld : PlayerWorld {
    // The water covers x 17 to 23, the first ladder 22 to 26 and the second 25 to 29, all from y 3
    // to 7. Neighbours overlap by one unit, which gives places where the player touches two zones
    // at once. The places in moveTo() depend on these numbers, so change them together.
    ZoneWorld() {
        addBox("Ground", {0, -0.5f}, {100, 1});
        addLevelScreen();
        addTimer();
        SceneObject& water = addZone("Water", {20, 5}, {6, 4}, "Water");
        water.add<Water_Behaviour>();
        addZone("Ladder", {24, 5}, {4, 4}).add<Ladder_Behaviour>();
        addZone("Ladder2", {27, 5}, {4, 4}).add<Ladder_Behaviour>();
        addPlayer({0, 0});
        settle();
    }
    // W is in the water only, WL in the water and the first ladder, L on the first ladder only,
    // LL2 on both ladders and L2 on the second only. Any other name, such as the O used by the
    // tests, means open air at x 34.
    void moveTo(const std::string& place) {
        const float x = place == "W"     ? 18.5f
                        : place == "WL"  ? 22.5f
                        : place == "L"   ? 24
                        : place == "LL2" ? 25.5f
                        : place == "L2"  ? 27.5f
                                         : 34;
        player->object().setPosition({x, 5, 0});
        // Clearing the speed keeps the fall from one place out of the next, and the two frames
        // give the trigger reports time to arrive and act.
        body().setVelocity({0, 0});
        frames(2);
    }
};

TEST(WaterAndLadders, EnterAndLeaveCombinations) {
    struct Case {
        const char* what;
        std::vector<std::string> path;
        const char* state;
        bool inWater;
        bool onLadder;
    };
    // Where zones overlap, the latest entry or exit decides. Entering the water ends a climb, and
    // leaving the water while touching a ladder starts one. Leaving the first of two ladders ends
    // the climb even though the player still touches the second.
    const Case cases[] = {
        {"into water", {"O", "W"}, "Player_SwimState", true, false},
        {"out of water", {"O", "W", "O"}, "Player_StaticState", false, false},
        {"onto a ladder", {"O", "L"}, "Player_ClimbState", false, true},
        {"off a ladder", {"O", "L", "O"}, "Player_StaticState", false, false},
        {"leave water while touching a ladder", {"O", "W", "WL", "L"}, "Player_ClimbState", false, true},
        {"leave a ladder while in water", {"O", "W", "WL", "W"}, "Player_SwimState", true, false},
        {"enter water while on a ladder", {"O", "L", "WL"}, "Player_SwimState", true, false},
        {"leave one of two overlapping ladders", {"O", "L", "LL2", "L2"}, "Player_StaticState", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneWorld w;
        // The path is walked step by step because the result depends on the order of entries and
        // exits, not just on the last place.
        for (const auto& place : c.path) w.moveTo(place);
        EXPECT_EQ(w.player->currentStateName, c.state);
        EXPECT_EQ(w.player->isInWater, c.inWater);
        EXPECT_EQ(w.player->isOnLadder, c.onLadder);
        const std::string state = c.state;
        // Gravity follows the state: 0.2 when swimming, none when climbing and full when standing.
        const float gravity = state == "Player_SwimState" ? 0.2f : state == "Player_ClimbState" ? 0.0f : 1.0f;
        EXPECT_FLOAT_EQ(w.body().gravityScale(), gravity);
        EXPECT_EQ(w.flag("isSwimming"), state == "Player_SwimState");
        EXPECT_EQ(w.flag("isClimbing"), state == "Player_ClimbState");
    }
}

TEST(WaterAndLadders, TheSplashSoundsOnEnteringAndOnLeaving) {
    ZoneWorld w;
    Water_Behaviour& water = *w.engine.find("Water")->get<Water_Behaviour>();
    auto& splash = w.engine.createObject("Splash", w.engine.find("Water")).add<AudioSource>();
    splash.setClip(w.engine.assets().get<AudioClip>("Splash"));
    water.splashSound = Ref<AudioSource>(&splash);
    w.moveTo("W");
    EXPECT_TRUE(splash.isPlaying());
    // The sound has to be stopped here, or it could still be playing from the entry and the check
    // after leaving would prove nothing.
    splash.stop();
    w.moveTo("O");
    EXPECT_TRUE(splash.isPlaying());
}

TEST(WaterAndLadders, SecondLadderReentersTheClimb) {
    ZoneWorld w;
    w.moveTo("L");
    // 99 is a speed no state sets. It would still be there if touching the second ladder did not
    // enter the climb state again.
    w.player->currentMoveSpeed = 99;
    w.moveTo("LL2");
    EXPECT_EQ(w.player->currentMoveSpeed, w.player->climbSpeed);
    EXPECT_EQ(w.player->currentState, &w.player->climbState);
}

// The standing state sets no speed of its own: after a ladder or the water the old factor moves
// the player until the walk state sets `walkSpeed`, and the animation keeps its last speed.
TEST(WaterAndLadders, LeavingIntoStandingKeepsTheOldSpeedUntilTheNextWalk) {
    struct Case {
        const char* zone;
        float moveSpeed;       // the zone's state's factor: climbSpeed 3, swimSpeed 2
        float animationSpeed;  // holding still: 0 on the ladder, the lower clamp in the water
    };
    for (Case c : {Case{"L", 3, 0}, Case{"W", 2, 0.25f}}) {
        SCOPED_TRACE(c.zone);
        ZoneWorld w;
        w.moveTo(c.zone);
        w.moveTo("O");
        // This must be the standing state, since the speeds checked next are the ones it leaves
        // untouched.
        ASSERT_EQ(w.player->currentState, &w.player->staticState);
        EXPECT_FLOAT_EQ(w.player->currentMoveSpeed, c.moveSpeed);
        EXPECT_FLOAT_EQ(w.player->animator->speed(), c.animationSpeed);
        w.keyDown(Key::D);
        w.frames(1);
        // This frame's velocity came before its DoState entered the walk state.
        EXPECT_FLOAT_EQ(w.body().velocity().x, c.moveSpeed);
        EXPECT_EQ(w.player->currentState, &w.player->walkState);
        // Now the walk state is in charge from the beginning of the frame, so its own speed and
        // the normal animation speed apply.
        w.frames(1);
        EXPECT_FLOAT_EQ(w.body().velocity().x, w.player->walkSpeed);
        EXPECT_FLOAT_EQ(w.player->animator->speed(), 1);
    }
}

TEST(Ladder, ClimbsWithVerticalInputAndJumpsOffWithoutHangTime) {
    ZoneWorld w;
    w.moveTo("L");
    w.keyDown(Key::UpArrow);
    w.frames(1);
    // Full upward input gives the climb speed of 3, and the animation runs at twice that.
    EXPECT_FLOAT_EQ(w.body().velocity().y, 3);
    EXPECT_FLOAT_EQ(w.player->animator->speed(), 6);
    w.keyUp(Key::UpArrow);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.body().velocity().y, 0);
    EXPECT_FLOAT_EQ(w.player->animator->speed(), 0);  // holding still freezes the climb
    // The hang counter is put well below zero, so the jump cannot be owed to hang time left over
    // from standing on the ground.
    w.player->hangCounter = -5;
    w.tap(Key::Space);
    EXPECT_EQ(w.player->currentState, &w.player->jumpState);
    EXPECT_GT(w.body().velocity().y, 5);
}

// Deep water below the ground's edge: the player drops in from above.
struct PoolWorld : PlayerWorld {
    // The water fills y -20 to 0 over x -10 to 10, with the floor's top at its bottom edge. A
    // strip 0.2 high marks the surface at y 0. The player starts 3 units above it and falls in
    // without any input.
    PoolWorld() {
        addLevelScreen();
        addTimer();
        addBox("PoolFloor", {0, -20.5f}, {20, 1});
        addZone("Water", {0, -10}, {20, 20}, "Water").add<Water_Behaviour>();
        addZone("Water_Surface", {0, 0}, {20, 0.2f}, "Water", "WaterSurface");
        addPlayer({0, 3});
    }
};

TEST(Swimming, EntryHalvesTheFallAndTheDragApplies) {
    PoolWorld w;
    float before = 0;
    // The speed is noted before each frame, so when the loop ends it holds the last value from
    // outside the water. The limit of 200 frames keeps a missed entry from looping for ever.
    for (int i = 0; i < 200 && !w.player->isInWater; ++i) {
        before = w.body().velocity().y;
        w.frames(1);
    }
    ASSERT_TRUE(w.player->isInWater);
    EXPECT_EQ(w.player->currentState, &w.player->swimState);
    // The fall must be fast enough for the halving to stand out from gravity and drag.
    ASSERT_LT(before, -3);
    // One step of gravity, the halving in the entry report, then this frame's drag.
    const float atEntry = (before - 9.81f * 0.02f) * 0.5f;
    // A fall of -7 would gain 0.196 in the step to reach -7.196, be halved to -3.598 and then be
    // slowed by the drag factor 0.96 to about -3.454.
    EXPECT_NEAR(w.body().velocity().y, atEntry * (1 - 2 * 0.02f), 1e-3f);
    EXPECT_NEAR(w.player->swimState.waterSurfaceHeight, w.height(), 0.2f);
    EXPECT_EQ(w.player->currentMoveSpeed, w.player->swimSpeed);
}

TEST(Swimming, AStrokeNeverLeavesTheFrameFasterThanThreeUpwards) {
    PoolWorld w;
    // A force of 10 is far over the cap, so the cap alone decides the speed after a stroke.
    w.player->waterJumpForce = 10;
    w.seconds(2);
    ASSERT_TRUE(w.player->isInWater);
    for (int stroke = 0; stroke < 3; ++stroke) {
        w.tap(Key::Space);
        // The speed is exactly 3 at the end of the frame, so nothing slows it after the cap. It is
        // the same for each stroke: strokes do not add up.
        EXPECT_FLOAT_EQ(w.body().velocity().y, 3);
        EXPECT_TRUE(w.player->swimSound->isPlaying());
        w.frames(1);
        // A frame without a stroke must be slower again; the drag alone would bring 3 down to
        // 2.88.
        EXPECT_LT(w.body().velocity().y, 3);
    }
    // Small strokes are not capped.
    w.player->waterJumpForce = 1;
    // The wait lets the speed of the strong strokes die away, so that a weak one can be seen to
    // raise it without reaching 3.
    w.seconds(3);
    const float vy = w.body().velocity().y;
    w.tap(Key::Space);
    EXPECT_LT(w.body().velocity().y, 3);
    EXPECT_GT(w.body().velocity().y, vy);
}

TemplateRef bubbleTemplate(Engine& engine, float life) {
    // With a gravity scale of 0 the rise speed of 2 is what moves the bubble, so its height can be
    // worked out from the time. The lifetime is a parameter because the tests need bubbles that
    // reach the surface as well as bubbles that run out of life on the way.
    nlohmann::json doc = {
        {"name", "Bubble"},
        {"tag", "Bubble"},
        {"layer", "Particle"},
        {"components",
         {{{"type", "Body"}, {"fields", {{"gravityScale", 0}}}},
          {{"type", "CircleCollider"}, {"fields", {{"radius", 0.1}, {"isTrigger", true}}}},
          {{"type", "SpriteRenderer"}},
          {{"type", "Bubble_Behaviour"},
           {"fields", {{"rigidBody", "."}, {"bubbleRiseSpeed", 2}, {"lifeInSeconds", life}}}}}}};
    return std::make_shared<Template>("Bubble", Document::readTemplate(engine, doc, "<bubble>", "Bubble"));
}

TEST(Bubbles, ShowInsideTheWaterAndGoAtTheSurfaceOrAfterTheirLife) {
    PoolWorld w;
    w.settle();
    // A life of 20 s is far longer than the 2 s needed to rise 4 units, so it is the surface that
    // ends this bubble.
    auto bubble = bubbleTemplate(w.engine, 20);
    Ref<SceneObject> inside(&w.engine.instantiate(*bubble, {5, -4, 0}));
    // x 15 is beyond the pool's edge at 10, and y 2 is above its surface.
    Ref<SceneObject> outside(&w.engine.instantiate(*bubble, {15, 2, 0}));
    w.frames(2);
    ASSERT_TRUE(inside);
    ASSERT_TRUE(outside);
    EXPECT_TRUE(inside->get<SpriteRenderer>()->isActiveAndEnabled());
    EXPECT_FALSE(outside->get<SpriteRenderer>()->isActiveAndEnabled());
    EXPECT_GT(inside->get<Body>()->velocity().y, 1.9f);
    // 4 units below the surface at 2 per second.
    w.seconds(1.8);
    EXPECT_TRUE(inside);
    // The two waits add up to 2.2 s, just past the 2 s the rise takes; after 1.8 s the bubble was
    // still about 0.4 below the surface.
    w.seconds(0.4);
    EXPECT_FALSE(inside);

    auto shortLived = bubbleTemplate(w.engine, 0.5f);
    // From y -15 the surface is 7.5 s away, so here only the life of 0.5 s can end the bubble.
    Ref<SceneObject> brief(&w.engine.instantiate(*shortLived, {-5, -15, 0}));
    w.seconds(0.4);
    EXPECT_TRUE(brief);
    w.seconds(0.2);
    EXPECT_FALSE(brief);
}

TEST(Bubbles, RiseFromTheSwimmingPlayerOnceItIsDeepEnough) {
    PoolWorld w;
    w.player->bubblePrefab = bubbleTemplate(w.engine, 20);
    w.player->waterGravity = 1;  // sinks fast
    w.seconds(1.5);
    ASSERT_TRUE(w.player->isInWater);
    std::vector<SceneObject*> bubbles;
    // The test does not rely on the exact moment of the first bubble; it allows up to 100 frames
    // for it.
    for (int i = 0; i < 100 && bubbles.empty(); ++i) {
        w.frames(1);
        bubbles = w.engine.findAllWithTag("Bubble");
    }
    ASSERT_FALSE(bubbles.empty());
    // The height is compared with the one stored on entering the water: the player has to be more
    // than half a unit below it before bubbles come.
    EXPECT_LT(w.height(), w.player->swimState.waterSurfaceHeight - 0.5f);
    EXPECT_NEAR(bubbles[0]->position().x, w.player->object().position().x, 0.1f);
    // Out of the water the routine ends: a bubble already waited for may still come, then no more.
    w.player->object().setPosition({30, 5, 0});
    // x 30 is outside the pool's width, so the player stays out of the water however far it falls.
    w.frames(3);
    ASSERT_FALSE(w.player->isInWater);
    w.seconds(1);
    // The list is taken after a second, when a bubble already on its way has had time to appear.
    // The old pointers are compared and not followed, because some of those bubbles may be gone by
    // the end.
    const std::vector<SceneObject*> before = w.engine.findAllWithTag("Bubble");
    w.seconds(2);
    for (SceneObject* b : w.engine.findAllWithTag("Bubble"))
        EXPECT_NE(std::find(before.begin(), before.end(), b), before.end());
}

TEST(Quicksand, TakesInputAwayForGood) {
    PlayerWorld w;
    w.addLevelScreen();
    w.addTimer();
    w.addBox("Ground", {-5, -0.5f}, {10, 1});
    w.addBox("PitFloor", {5, -5.5f}, {10, 1});
    // The sand covers x 1 to 7 and y -4.9 to 0.1, over a pit whose floor is at -5. The ground ends
    // at x 0, so a player walking right goes over the edge and into it.
    SceneObject& sand = w.addZone("Quicksand", {4, -2.4f}, {6, 5});
    sand.add<Quicksand_Behaviour>();
    w.addPlayer({-1, 0});
    w.settle();
    w.keyDown(Key::D);
    for (int i = 0; i < 200 && !w.player->isInQuicksand; ++i) w.frames(1);
    ASSERT_TRUE(w.player->isInQuicksand);
    EXPECT_FALSE(w.player->isInputEnabled);
    // D is still held down here, so a speed of 0 shows that the sand stops the player in spite of
    // the key.
    EXPECT_EQ(w.body().velocity().x, 0);
    EXPECT_FLOAT_EQ(w.body().gravityScale(), 0.05f);
    EXPECT_FALSE(w.flag("isWalking"));
    EXPECT_FALSE(w.flag("isJumping"));
    EXPECT_TRUE(w.flag("isDead"));

    const float x = w.player->object().position().x;
    const float y = w.height();
    w.keyDown(Key::Space);
    // Jump and right are held for 3 s, then left for another 3 s. In all that time x must not
    // change and input must not come back.
    w.seconds(3);
    w.keyUp(Key::Space);
    w.keyUp(Key::D);
    w.keyDown(Key::A);
    w.seconds(3);
    EXPECT_FALSE(w.player->isInputEnabled);
    EXPECT_NEAR(w.player->object().position().x, x, 1e-3f);
    EXPECT_LT(w.height(), y);  // sinking
    // Not dead: another part has to end the life.
    EXPECT_FLOAT_EQ(w.player->health, 100);
    EXPECT_TRUE(w.player->object().get<CapsuleCollider>()->enabled());
}

}  // namespace
}  // namespace booster::test
