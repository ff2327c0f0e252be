// The boss through the real frame loop: its landings, the choice between rolling, slamming and
// shedding viruses, its contact damage, and its death by an "Explosive" touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/BossWorld.h"
#include "world/Breaking_Platform.h"

namespace booster::test {
namespace {

TEST(Boss, LandsInTheFirstFrameAndStandsATenthOfASecondLater) {
    BossWorld w;
    w.frames(1);
    EXPECT_EQ(w.playing(), "Boss_Hit_Ground");
    EXPECT_FLOAT_EQ(w.followCamera->shakeAmplitude(), 1);
    EXPECT_TRUE(w.rocks->activeSelf());
    EXPECT_EQ(w.boss->currentState, bossState::intro);
    EXPECT_TRUE(w.boss->isChangingState);
    EXPECT_FALSE(w.placingBox->enabled());

    // At 0.02 s a frame this is four frames after the landing, still inside the wait. The three
    // more that follow end it.
    w.seconds(0.08);
    EXPECT_EQ(w.boss->currentState, bossState::intro);
    w.seconds(0.06);  // the two halves of the wait end on frame boundaries
    EXPECT_EQ(w.boss->currentState, bossState::stopped);
    EXPECT_TRUE(w.rocks->activeSelf());
    // The rocks outlast the change of state: they are still on 0.14 s after the landing and off by
    // 1.04 s.
    w.seconds(0.9);
    EXPECT_FALSE(w.rocks->activeSelf());
}

TEST(Boss, TheShakeDecaysFrameByFrameAfterALanding) {
    BossWorld w;
    std::vector<float> shake;
    for (int i = 0; i < 4; ++i) {
        w.frames(1);
        // The first sample is the landing frame itself, not yet decayed. Each later frame keeps
        // nine tenths of the one before: 1, 0.9, 0.81, 0.729.
        shake.push_back(w.followCamera->shakeAmplitude());
    }
    EXPECT_FLOAT_EQ(shake[0], 1);
    EXPECT_FLOAT_EQ(shake[1], 0.9f);
    EXPECT_FLOAT_EQ(shake[2], 0.81f);
    EXPECT_NEAR(shake[3], 0.729f, 1e-6);
}

TEST(Boss, SwitchesOffThePlacingBoxOfItsNearestAncestorWhenItHasNone) {
    BossWorld w;
    // A second boss nested under a holder whose box is the one to go.
    SceneObject& holder = w.engine.createObject("Holder");
    holder.setPosition({-5, 5, 0});
    BoxCollider& holderBox = holder.add<BoxCollider>();
    holderBox.setTrigger(true);
    SceneObject& o = w.engine.createObject("Nested_Boss", &holder);
    // Without gravity it hangs where it was created. It has no box of its own, so the search for
    // one has to climb to the holder.
    o.add<Body>().setGravityScale(0);
    o.add<CircleCollider>();
    o.add<Boss_Behaviour>();
    w.frames(1);
    EXPECT_FALSE(holderBox.enabled());
}

struct ChoiceCase {
    float playerX;
    bossState expected;
};

TEST(Boss, RollsAtANearLevelPlayerAndSlamsAtAFarOne) {
    // The two distances lie on either side of the roll's reach. Height plays no part here, because
    // the player is level with the boss in both cases.
    for (const ChoiceCase& c : {ChoiceCase{2, bossState::roll}, ChoiceCase{0, bossState::slam}}) {
        SCOPED_TRACE(c.playerX);
        BossWorld w;  // the boss at x = 6: 4 and 6 units away, level with it
        w.player->object().setPosition({c.playerX, 0.6f, 0});
        ASSERT_TRUE(w.runUntil(bossState::stopped));
        // The charge comes at half time, still standing.
        w.seconds(2.4);
        EXPECT_NE(w.playing(), "Boss_Charge");
        EXPECT_FALSE(w.sine->enabled());
        w.seconds(0.2);
        EXPECT_EQ(w.playing(), "Boss_Charge");
        EXPECT_TRUE(w.sine->enabled());
        EXPECT_EQ(w.boss->currentState, bossState::stopped);

        // The charge fell between 2.4 and 2.6 s and marks half time, so the whole standing phase
        // lasts about five seconds. Three more seconds are enough to see it end.
        ASSERT_TRUE(w.runUntil(c.expected, 3));
        EXPECT_FALSE(w.sine->enabled());
        if (c.expected == bossState::roll) {
            EXPECT_EQ(w.playing(), "Boss_Roll");
            // The random part only adds to the roll speed of 4, so the boss moves left at 4 or
            // faster. The small margin allows for rounding.
            EXPECT_LT(w.body->velocity().x, -4 + 1e-4);
            EXPECT_FALSE(w.boss->object().get<SpriteRenderer>()->flipX);
        } else {
            // A slam starts with a rise straight up, with no sideways speed towards the player.
            EXPECT_NEAR(w.body->velocity().y, 1, 1e-4);
            EXPECT_NEAR(w.body->velocity().x, 0, 1e-4);
        }
    }
}

TEST(Boss, TakesTheRollsDirectionFromWhereThePlayerIsWhenItBegins) {
    BossWorld w;
    w.player->object().setPosition({2, 0.6f, 0});
    ASSERT_TRUE(w.runUntil(bossState::stopped));
    w.frames(1);  // decided: roll
    // The player jumps to the other side, 3 units to the right, after the choice is made. The roll
    // must still happen, but its direction is read only when it starts, so it goes right.
    w.player->object().setPosition({9, 0.6f, 0});
    ASSERT_TRUE(w.runUntil(bossState::roll, 6));
    EXPECT_GT(w.body->velocity().x, 4 - 1e-4);
    EXPECT_TRUE(w.boss->object().get<SpriteRenderer>()->flipX);
}

TEST(Boss, RollsAtExactlyItsSpeedWithoutTheRandomPart) {
    BossWorld w({.rollSpeedRandom = 0});
    // A short standing phase lets five rolls fit in the time limits.
    w.boss->delayBetweenStates = 0.5f;
    w.player->object().setPosition({1.5f, 0.6f, 0});  // 4.5 units away, out of the roll's reach
    for (int roll = 0; roll < 5; ++roll) {
        ASSERT_TRUE(w.runUntil(bossState::roll));
        EXPECT_FLOAT_EQ(w.body->velocity().x, -4.0f);
        // Back to the start for the next one.
        ASSERT_TRUE(w.runUntil(bossState::stopped));
        // The roll has carried the boss towards the player. Put back, it is again 4.5 units to the
        // player's right, so the next roll is chosen from the same distance and again has a
        // negative speed.
        w.body->object().setPosition({6, 1, 0});
    }
}

// The boss hops (the default jump) in place, far from the player, and decides many times.
struct Decisions {
    int slams = 0, spawns = 0, rolls = 0;
};
// Runs the world until the boss has made the given number of choices, and counts each kind. The
// boss has to be alive and keep choosing, since only slams, spawns and rolls bring the loop to its
// end.
Decisions countDecisions(BossWorld& w, int standingPhases) {
    Decisions d;
    bossState last = w.boss->currentState;
    int phases = 0;
    while (phases < standingPhases) {
        w.frames(1);
        const bossState now = w.boss->currentState;
        // A state lasts many frames but counts once, in the frame where it is first seen.
        if (now == last) continue;
        last = now;
        if (now == bossState::slam) ++d.slams, ++phases;
        if (now == bossState::spawn) {
            ++d.spawns, ++phases;
            // The spawner's interval is swapped for the attack's on entering the spawn state, and
            // the default must be back once the boss stands again.
            EXPECT_FLOAT_EQ(w.spawner->secondsBetweenSpawns, w.boss->attackTimeBetweenSpawns);
        }
        if (now == bossState::roll) ++d.rolls, ++phases;
        if (now == bossState::stopped) {
            EXPECT_FLOAT_EQ(w.spawner->secondsBetweenSpawns, w.boss->defaultTimeBetweenSpawns);
        }
    }
    return d;
}

TEST(Boss, ShedsVirusesOnlyAfterTheSecondChamberAboutTwentyNineTimesInNinetyNine) {
    BossWorld w;
    w.boss->delayBetweenStates = 0.1f;
    w.boss->spawnDuration = 0.1f;
    // The player is 14 units away, beyond the roll's reach, so the choice is only between slamming
    // and spawning.
    w.player->object().setPosition({-8, 0.6f, 0});
    const Decisions before = countDecisions(w, 60);
    EXPECT_EQ(before.spawns, 0);
    EXPECT_EQ(before.slams, 60);

    // The boss recognises the chamber by this reference, so it is set before the next frame, in
    // which the zone is entered.
    w.boss->secondChamberTrigger = Ref<SceneObject>(&w.zoneOnBoss("Second_Chamber"));
    w.frames(1);
    ASSERT_TRUE(w.boss->isSheddingVirus);
    const Decisions after = countDecisions(w, 600);
    EXPECT_EQ(after.rolls, 0);
    const double share = after.spawns / 600.0;
    // 29 in 99 is about 0.293, or some 176 spawns in 600 choices. The standard deviation of the
    // share is about 0.019, so the limits stand roughly four deviations away on either side.
    EXPECT_GT(share, 0.22);
    EXPECT_LT(share, 0.37);
    EXPECT_GT(w.countNamed("Shed"), 0);
}

TEST(Boss, TheThirdChamberClearsCanBreakRocksAndNothingElse) {
    BossWorld w;
    SceneObject& third = w.zoneOnBoss("Third_Chamber");
    // The zone is like the second chamber's and differs only in which reference points to it. Its
    // tag is not "Explosive", so touching it must not kill the boss.
    w.boss->thirdChamberTrigger = Ref<SceneObject>(&third);
    w.frames(2);
    EXPECT_FALSE(w.boss->canBreakRocks);
    EXPECT_FALSE(w.boss->isSheddingVirus);
    EXPECT_NE(w.boss->currentState, bossState::die);
}

// The damage of one touch of the player, by what the boss is doing when it comes.
struct DamageCase {
    const char* what;
    bossState state;
    Vec2 velocity;  // the boss's, towards the player at its left
    float playerX;  // the player's feet; the boss's centre is at x = 6
    float bossY;
    float expectedHealth;
};

TEST(Boss, ContactDamageDependsOnHowItHits) {
    // Health starts at 100, so 50 is a half hit and 0 a deadly one. Half the roll speed of 4 is 2,
    // which puts the slowed roll at 1.9 just below the line. The standing cases start in touch,
    // while the roll and the slam have to close a gap.
    const DamageCase cases[] = {
        {"intro", bossState::intro, {0, 0}, 4.72f, 1, 50},
        {"standing", bossState::stopped, {0, 0}, 4.72f, 1, 50},
        {"spawning", bossState::spawn, {0, 0}, 4.72f, 1, 50},
        {"rolling at full speed", bossState::roll, {-4, 0}, 4.5f, 1, 0},
        {"rolling slowed below half its speed", bossState::roll, {-1.9f, 0}, 4.6f, 1, 50},
        {"falling in a slam", bossState::slam, {0, -3}, 6, 2.35f, 0},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        BossWorld w;
        w.frames(1);
        w.player->object().setPosition({-8, 0.6f, 0});
        // Long enough for the landing to finish, with the player kept far away so that nothing
        // touches it before the case is set up.
        w.seconds(0.2);
        // A routine still running could change the state again, so all are stopped before the
        // state is forced.
        w.boss->stopAllRoutines();
        w.boss->isChangingState = true;  // holds the boss in the state under test
        w.boss->currentState = c.state;
        w.body->setGravityScale(0);
        w.boss->object().setPosition({6, c.bossY, 0});
        w.body->setVelocity(c.velocity);
        w.player->object().setPosition({c.playerX, 0.6f, 0});
        // Stops at the first loss of health, so that a second touch cannot add to the result.
        // Fifteen frames are 0.3 s, in which the full roll covers 1.2 units and the slam 0.9.
        for (int i = 0; i < 15 && w.player->health == 100; ++i) {
            // Set again before each frame, because the contact itself can slow the boss and the
            // damage depends on its speed.
            w.body->setVelocity(c.velocity);
            w.frames(1);
        }
        EXPECT_FLOAT_EQ(w.player->health, c.expectedHealth);
    }
}

TEST(Boss, HurtsByHalfWhileDying) {
    BossWorld w;
    w.frames(1);
    w.zoneOnBoss("Mine", "Explosive");
    w.frames(2);
    ASSERT_EQ(w.boss->currentState, bossState::die);
    // The same spot as in the standing cases above, where the two touch without either moving.
    w.player->object().setPosition({4.72f, 0.6f, 0});
    w.frames(3);
    EXPECT_FLOAT_EQ(w.player->health, 50);
}

TEST(Boss, BreaksABreakablePlatformItLandsOn) {
    BossWorld w({.x = 6});
    SceneObject& p =
        w.engine.instantiate(*w.engine.assets().get<Template>("Breaking_Platform"), Vec3{-6, 3, 0});
    p.get<Breaking_Platform>()->allowRespawn = false;
    w.frames(1);
    // With a radius of 1 the boss's lowest point is at 3.3, just above the platform placed at 3,
    // and it is already moving down.
    w.boss->object().setPosition({-6, 4.3f, 0});
    w.body->setVelocity({0, -1});
    w.frames(5);
    EXPECT_TRUE(p.get<Breaking_Platform>()->isBreaking);
}

TEST(Boss, AnExplosiveTouchSwitchesTheObjectsAtOnceAndExplodesFiveSecondsLater) {
    BossWorld w;
    // The boss is destroyed by the end, so the check goes through a reference that then reads as
    // null, not through the plain pointer.
    const Ref<SceneObject> bossObject(&w.boss->object());
    w.frames(1);
    w.seconds(0.4);
    ASSERT_TRUE(w.rocks->activeSelf());
    w.zoneOnBoss("Crate", "Explosive");
    w.frames(1);
    ASSERT_EQ(w.boss->currentState, bossState::die);
    EXPECT_FALSE(w.barrier->activeSelf());
    EXPECT_FALSE(w.goal->activeSelf());
    EXPECT_TRUE(w.sine->enabled());
    EXPECT_FLOAT_EQ(w.body->gravityScale(), 0.01f);
    // The landing's change was abandoned and the rocks stay.
    EXPECT_TRUE(w.boss->isChangingState);
    w.seconds(2);
    EXPECT_TRUE(w.rocks->activeSelf());
    EXPECT_EQ(w.boss->currentState, bossState::die);

    // This makes 4.9 s since the touch, just before the explosion. The next 0.2 s take it past
    // five.
    w.seconds(2.9);
    EXPECT_FALSE(w.goal->activeSelf());
    EXPECT_EQ(w.engine.time().timeScale, 1);
    w.seconds(0.2);
    EXPECT_TRUE(w.goal->activeSelf());
    EXPECT_EQ(w.playing(), "Explosion");
    EXPECT_TRUE(w.destructible->isDestroyed);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, w.slowMotion->slowdownFactor);
    // Slow motion for five real seconds, then the last of the destructible's two scaled ones.
    w.seconds(7);
    EXPECT_EQ(bossObject.get(), nullptr);
}

TEST(Boss, TheExplosionShakeStartsAtTwiceTheLandingShake) {
    BossWorld w;
    w.frames(1);
    w.zoneOnBoss("Crate", "Explosive");
    w.frames(1);
    // Frame by frame across the explosion.
    float before = 1;
    // 400 frames are 8 s, more than the five the death takes. The loop leaves on the frame in
    // which the goal comes on.
    for (int i = 0; i < 400 && !w.goal->activeSelf(); ++i) {
        w.frames(1);
        before = w.followCamera->shakeAmplitude();
    }
    ASSERT_TRUE(w.goal->activeSelf());
    // The value comes from the explosion's own frame and is still the faded landing shake. The new
    // one shows a frame later.
    EXPECT_LT(before, 0.01f);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.followCamera->shakeAmplitude(), 2);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.followCamera->shakeAmplitude(), 1.8f);
}

TEST(Boss, ASecondExplosiveTouchRestartsTheDeath) {
    BossWorld w;
    w.frames(1);
    w.zoneOnBoss("First", "Explosive");
    w.frames(1);
    w.seconds(3);
    // The first death switched the barrier off, so it is put back by hand to show whether the
    // second touch switches it off again.
    w.barrier->setActive(true);
    w.zoneOnBoss("Second", "Explosive");
    w.frames(1);
    EXPECT_FALSE(w.barrier->activeSelf());  // gone off again from step one
    w.seconds(2.5);
    EXPECT_FALSE(w.goal->activeSelf());  // the first death would have exploded by now
    EXPECT_FALSE(w.destructible->isDestroyed);
    // Now 5.1 s after the second touch, so the full wait has run from there.
    w.seconds(2.6);
    EXPECT_TRUE(w.goal->activeSelf());
    EXPECT_TRUE(w.destructible->isDestroyed);
}

TEST(Boss, RunningOutOfItsOwnHitPointsEndsItWithoutTheDeathSequence) {
    BossWorld w({.destructibleHealth = 2});
    const Ref<SceneObject> bossObject(&w.boss->object());
    w.frames(1);
    w.zoneOnBoss("Axe_1", "Axe");
    w.frames(1);
    // A zone counts once, on being entered, so the second hit point needs a second zone.
    w.zoneOnBoss("Axe_2", "Axe");
    w.frames(1);
    EXPECT_TRUE(w.destructible->isDestroyed);
    EXPECT_NE(w.boss->currentState, bossState::die);
    w.seconds(2.1);
    EXPECT_EQ(bossObject.get(), nullptr);
    // The goal stays off, the barrier stays on and time runs at full speed: none of the death
    // sequence's effects took place.
    EXPECT_FALSE(w.goal->activeSelf());
    EXPECT_TRUE(w.barrier->activeSelf());
    EXPECT_EQ(w.engine.time().timeScale, 1);
}

}  // namespace
}  // namespace booster::test
