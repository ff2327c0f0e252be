// Ambient motion: sine sway, leapfrogging snow emitters, spinning objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "world/Add_Sine_Movement.h"
#include "world/MotionWorld.h"
#include "world/Snow_Emmiter.h"
#include "world/rotateCube.h"

namespace booster::test {
namespace {

// The 300 frames of 0.01 s cover 3 s, more than four sways of 2π / 10 = 0.628 s, so both extremes
// and at least two upward crossings get sampled.
TEST(SineMovement, TheDefaultsSwayTwoThousandthsAlongXWithAPeriodOfAbout063Seconds) {
    MotionWorld w;
    SceneObject& o = w.engine.createObject("Swayer");
    o.setPosition({3, 4, 1});
    auto& sine = o.add<Add_Sine_Movement>();
    float minX = 1e9f, maxX = -1e9f;
    std::vector<double> upCrossings;  // times the sway passes its centre moving right
    // Starting on the centre, not below it, keeps the first rise from being counted as a crossing.
    float last = 3;
    for (int i = 0; i < 300; ++i) {
        w.frames(1, 0.01);
        const Vec3 p = o.position();
        EXPECT_FLOAT_EQ(p.y, 4);
        EXPECT_FLOAT_EQ(p.z, 1);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        if (last < 3 && p.x >= 3) upCrossings.push_back(w.engine.time().time);
        last = p.x;
    }
    EXPECT_EQ(sine.initialPosition, Vec3(3, 4, 1));
    EXPECT_NEAR(minX, 3 - 0.002f, 2e-4f);
    EXPECT_NEAR(maxX, 3 + 0.002f, 2e-4f);
    // Has to stop the test on failure, because the next line reads index 1. The 0.03 s tolerance
    // there allows for crossings being noticed only at the end of a frame.
    ASSERT_GE(upCrossings.size(), 2u);
    EXPECT_NEAR(upCrossings[1] - upCrossings[0], 2 * 3.14159265 / 10, 0.03);
}

TEST(SineMovement, HoldsItsPlaceWhileTimeStandsStill) {
    MotionWorld w;
    SceneObject& o = w.engine.createObject("Swayer");
    auto& sine = o.add<Add_Sine_Movement>();
    sine.amplitude = {1, 1, 0};
    sine.frequency = {2, 3, 0};
    w.frames(7);
    const Vec3 at = o.position();
    // The seven frames before this move the clock on, so exact equality afterwards shows that the
    // position follows game time and not the number of frames run.
    w.engine.setTimeScale(0);
    w.frames(20);
    EXPECT_EQ(o.position(), at);
}

TEST(SineMovement, WithoutOverrideTheWaveIsAddedEveryStepOnTopOfOtherMotion) {
    MotionWorld w;
    SceneObject& o = w.engine.createObject("Drifter");
    auto& sine = o.add<Add_Sine_Movement>();
    sine.overridePosition = false;
    sine.amplitude = {0, 0.1f, 0};
    sine.frequency = {0, 1, 0};
    sine.offset = 1;  // sin is positive for T in (0, π): the object climbs every step
    w.frames(10);     // ten steps of 0.02 s
    double expected = 0;
    for (int step = 0; step < 10; ++step) expected += std::sin(1 + 0.02 * step) * 0.1;
    // The sum is about 0.887. Starting the wave one step later would shift it by only about 0.009,
    // which the tolerance accepts, while a missing or extra step changes it by at least 0.08 and
    // fails.
    EXPECT_NEAR(o.position().y, expected, 0.02);
    EXPECT_GT(o.position().y, 0.8f);
}

TEST(SineMovement, ARandomStartDrawsThePhaseAndADisabledComponentDoesNothing) {
    MotionWorld w;
    SceneObject& o = w.engine.createObject("Swayer");
    auto& sine = o.add<Add_Sine_Movement>();
    // Set after the component is added but before the first frame, so the draw has to happen when
    // the component first runs.
    sine.randomizeStart = true;
    w.frames(1);
    EXPECT_GE(sine.offset, 0.1f);
    EXPECT_LE(sine.offset, 360.f);
    sine.setEnabled(false);
    const Vec3 at = o.position();
    w.frames(10);
    EXPECT_EQ(o.position(), at);
}

struct SnowWorld : MotionWorld {
    SnowWorld() {
        player = &engine.createObject("Player");
        player->setPosition({2, 3, 0});
        first = &engine.createObject("Snow1");
        first->setPosition({0, 0, -2});
        second = &engine.createObject("Snow2");
        snow = &engine.createObject("Snow").add<Snow_Emmiter>();
        snow->emmitterWidth = 5;
        snow->snowEmmiterTransform01 = Ref<SceneObject>(first);
        snow->snowEmmiterTransform02 = Ref<SceneObject>(second);
        // The emitters take their places during this frame, so their references and the width must
        // be set before it.
        frames(1);
    }
    // Walks in steps of 0.5 and returns the number of frames in which an emitter moved. The target
    // must lie a whole number of steps away: the direction is fixed before the loop, so a target
    // of 52.25 would be stepped over and the loop would not end.
    int jumpsWalkingTo(float x) {
        int jumps = 0;
        const float step = x > player->position().x ? 0.5f : -0.5f;
        while (std::abs(player->position().x - x) > 1e-3f) {
            const float a = first->position().x, b = second->position().x;
            player->translate({step, 0, 0});
            frames(1);
            if (first->position().x != a || second->position().x != b) ++jumps;
            const float left = std::min(first->position().x, second->position().x);
            const float right = std::max(first->position().x, second->position().x);
            EXPECT_FLOAT_EQ(right - left, 10);
            // No slack on this side: walking left, the jump must come in the same frame that the
            // player passes the left emitter. The right side below tolerates one step of lag.
            EXPECT_LE(left, player->position().x);
            EXPECT_GE(right + 0.5f, player->position().x);
        }
        return jumps;
    }
    SceneObject *player, *first, *second;
    Snow_Emmiter* snow;
};

TEST(SnowEmitter, StartsAboveThePlayerAndLeapfrogsOnceEveryTwoWidthsBothWays) {
    SnowWorld w;
    EXPECT_EQ(w.first->position(), Vec3(2, 4, -2));
    // Two widths of 5 to the left of the first, 2 - 10 = -8, with the depth of -2 taken from the
    // first emitter, as the second was never given one.
    EXPECT_EQ(w.second->position(), Vec3(-8, 4, -2));
    EXPECT_EQ(w.snow->currentEmmiterTransform.get(), w.first);
    EXPECT_EQ(w.snow->nextEmmiterTransform.get(), w.second);
    w.player->translate({0, 5, 0});  // the heights never change after start
    // The right emitter is passed at x = 2, 12, 22, 32 and 42, which makes five jumps. Standing
    // exactly on the one at 52 does not trigger a sixth.
    EXPECT_EQ(w.jumpsWalkingTo(52), 5);
    EXPECT_FLOAT_EQ(w.first->position().y, 4);
    // Back just past the start: the left emitter jumps once the player is left of it.
    EXPECT_EQ(w.jumpsWalkingTo(2), 4);
    EXPECT_EQ(w.jumpsWalkingTo(1.5f), 1);
    const float left = std::min(w.first->position().x, w.second->position().x);
    EXPECT_FLOAT_EQ(left, -8);
}

TEST(RotateCube, TurnsByItsStepEveryFrameWhateverTheFrameTime) {
    MotionWorld w;
    SceneObject& o = w.engine.createObject("Cube");
    o.add<rotateCube>().speed = {45, 10, 3};
    // Only the z part shows in the 2D rotation: ten frames of 3 give 30. Scaled by time, the 0.64
    // s would give 1.92.
    w.frames(4, 0.01);
    w.frames(6, 0.1);
    EXPECT_FLOAT_EQ(o.rotation(), 30);
}

// A spinning object is something a player sees happen, so the activity log counts its turns;
// a body's turn written back by the physics step is not a component's doing.
TEST(RotateCube, ItsTurnsCountAsActivityButPhysicsWritingBackATurnDoesNot) {
    MotionWorld w;
    ActivityLog log;
    w.engine.setActivityLog(&log);
    SceneObject& cube = w.engine.createObject("Cube");
    cube.add<rotateCube>().speed = {0, 0, 3};
    SceneObject& wheel = w.engine.createObject("Wheel");
    wheel.add<Body>().setAngularVelocity(90);
    wheel.add<CircleCollider>();
    w.frames(5, 0.02);
    // Proves that the wheel really turned; without this, finding no events for it would mean
    // nothing.
    EXPECT_NE(wheel.rotation(), 0);
    int turns = 0;
    for (const auto& e : log.events) {
        EXPECT_NE(e.object, "Wheel") << e.type << " " << e.what;
        if (e.type == "rotateCube" && e.what == "turn" && e.object == "Cube") ++turns;
    }
    EXPECT_EQ(turns, 5);
    // The log is declared after the world and so is destroyed first; detaching it keeps the engine
    // from holding a dead pointer while the world is torn down.
    w.engine.setActivityLog(nullptr);
}

}  // namespace
}  // namespace booster::test
