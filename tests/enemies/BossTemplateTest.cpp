// The shipped boss template in a small level: its look follows what it does (landing squash,
// charge, roll frames at the speed of the roll, dying), and its death leaves its debris.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/Boss_Behaviour.h"
#include "player/PlayerWorld.h"
#include "world/Add_Sine_Movement.h"

namespace booster::test {
namespace {

struct ShippedBoss : PlayerWorld {
    ShippedBoss() {
        standardLevel();
        SceneObject& o = engine.instantiate(*engine.assets().get<Template>("Boss"), Vec3{6, 0, 0});
        boss = o.get<Boss_Behaviour>();
        bossObject = Ref<SceneObject>(&o);
        animator = o.get<Animator>();
    }
    std::string look() const { return animator->currentStateName(); }
    bool runUntil(bossState state, double limit = 10) {
        for (double t = 0; t < limit && boss->currentState != state; t += kDt) frames(1);
        return boss->currentState == state;
    }
    Boss_Behaviour* boss = nullptr;
    Ref<SceneObject> bossObject;
    Animator* animator = nullptr;
};

TEST(BossTemplate, LandsSquashedAndStandsOnItsFeet) {
    ShippedBoss w;
    w.frames(2);
    EXPECT_EQ(w.look(), "Land");
    EXPECT_FALSE(w.bossObject->get<BoxCollider>()->enabled());
    ASSERT_TRUE(w.runUntil(bossState::stopped));
    w.frames(1);
    EXPECT_EQ(w.look(), "Idle");
    // The object stands where the body touches the floor.
    EXPECT_NEAR(w.bossObject->position().y, 0, 0.05f);
}

TEST(BossTemplate, ChargesThenRollsWithItsFramesFollowingTheRoll) {
    ShippedBoss w;
    w.player->object().setPosition({1.5f, 0, 0});  // 4.5 units away, level with it
    ASSERT_TRUE(w.runUntil(bossState::stopped));
    w.seconds(1.6);
    EXPECT_EQ(w.look(), "Charge");
    EXPECT_TRUE(w.boss->sineMovementScript->enabled());
    ASSERT_TRUE(w.runUntil(bossState::roll, 2));
    w.frames(2);
    EXPECT_EQ(w.look(), "Roll");
    const float vx = w.bossObject->get<Body>()->velocity().x;
    EXPECT_LT(vx, -6);
    EXPECT_NEAR(w.animator->speed(), std::fabs(vx) * w.boss->animationRollSpeed, 0.05f);
}

TEST(BossTemplate, DiesTremblingAndBurstsIntoItsDebris) {
    ShippedBoss w;
    w.frames(2);
    w.addZone("Barrel", {6, 1}, {1, 1}, "Zone", "Explosive");
    w.frames(2);
    ASSERT_EQ(w.boss->currentState, bossState::die);
    EXPECT_EQ(w.look(), "Dying");
    w.seconds(5);
    EXPECT_NE(w.engine.find("Boss_Debris"), nullptr);
    w.seconds(5);
    EXPECT_EQ(w.bossObject.get(), nullptr);
}

}  // namespace
}  // namespace booster::test
