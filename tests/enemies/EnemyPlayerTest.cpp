// The player's side of meeting an enemy: the stomp kills it and bounces the player; walking into
// one hurts the player and turns the enemy back.
#include <gtest/gtest.h>

#include "enemies/EnemyWorld.h"

namespace booster::test {
namespace {

TEST(EnemyAndPlayer, DroppingOntoAnEnemyKillsItAndBouncesThePlayer) {
    const struct {
        const char* name;
        bool isGroundEnemy, expectSquashed;
    } cases[] = {{"ground enemy", true, true}, {"flying enemy", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyWorld w;
        Player_Base_Class& p = w.standardLevel();
        Enemy_Behaviour& e = w.addEnemy({3, 0.4f}, {.moveSpeed = 0, .isGroundEnemy = c.isGroundEnemy});
        w.frames(1);
        p.object().setPosition({3, 3, 0});
        for (int f = 0; f < 60 && e.isAlive; ++f) w.frames(1);
        ASSERT_FALSE(e.isAlive) << "never stomped";
        EXPECT_GT(w.body().velocity().y, 3);
        EXPECT_TRUE(p.jumpSound->isPlaying());
        EXPECT_EQ(EnemyWorld::bodyOf(e).gravityScale(), c.expectSquashed ? 0.f : 1.f);
        EXPECT_FLOAT_EQ(p.health, 100);
    }
}

TEST(EnemyAndPlayer, WalkingIntoThePlayerHurtsItAndTurnsTheEnemyBack) {
    EnemyWorld w;
    Player_Base_Class& p = w.standardLevel();
    Enemy_Behaviour& e = w.addEnemy({-3, 0.4f}, {.moveSpeed = 2, .gravityScale = 1});
    for (int f = 0; f < 100 && p.health == 100; ++f) w.frames(1);
    EXPECT_FLOAT_EQ(p.health, 100 - 20);
    w.frames(1);
    EXPECT_EQ(e.direction.x, -1);
    EXPECT_FLOAT_EQ(EnemyWorld::bodyOf(e).velocity().x, -2);
}

}  // namespace
}  // namespace booster::test
