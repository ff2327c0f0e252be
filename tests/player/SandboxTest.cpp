// The sandbox level with the player's template, played headlessly with scripted keys.
#include <gtest/gtest.h>

#include "level/Timer_Text.h"
#include "player/PlayerWorld.h"

namespace booster::test {
namespace {

struct Sandbox : PlayerWorld {
    Sandbox() {
        engine.scenes().add(SceneEntry{60, "Sandbox", (assetsDir() / "scenes" / "Sandbox.json").string()});
        engine.loadSceneNow(60);
        frames(30);
        player = engine.find("Player")->get<Player_Base_Class>();
    }
    float x() const { return player->object().position().x; }
    // Holds right until the player has passed `target`, or the time runs out.
    void walkRightTo(float target, double limit = 10) {
        keyDown(Key::RightArrow);
        for (int i = 0; i < limit / kDt && x() < target; ++i) frames(1);
        keyUp(Key::RightArrow);
        frames(1);
    }
};

TEST(SandboxLevel, StartsWithTheLevelScreenInPlace) {
    Sandbox s;
    ASSERT_NE(s.player, nullptr);
    EXPECT_EQ(s.player->currentState, &s.player->staticState);
    EXPECT_NEAR(s.height(), 0, 0.05f);  // standing on the ground
    EXPECT_FLOAT_EQ(s.player->hangCounter, 0.1f);
    EXPECT_NE(s.player->joystick.get(), nullptr);
    EXPECT_EQ(Level_Timer::instance()->playerClass.get(), s.player);
    SceneObject* label = s.engine.find("Timer");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->get<Text>()->text(), "399");
    EXPECT_EQ(s.engine.find("Health_Bar_Fill")->get<Image>()->fillAmount(), 1);
    // The on-screen A button calls the player: a jump.
    invokeOperation(*s.engine.find("Player"), "AButtonDown");
    s.frames(1);
    EXPECT_EQ(s.player->currentState, &s.player->jumpState);
}

TEST(SandboxLevel, AJumpClearsTheGapAndWalkingOnFallsIntoIt) {
    {
        Sandbox s;
        s.walkRightTo(5.3f);
        s.keyDown(Key::RightArrow);
        s.tap(Key::Space);
        s.seconds(1.5);
        EXPECT_GT(s.x(), 10);
        EXPECT_NEAR(s.height(), 0, 0.05f);
    }
    {
        Sandbox s;
        s.walkRightTo(8);
        s.seconds(2);
        EXPECT_LT(s.height(), -7);  // in the pit
        // And up its ladder.
        s.walkRightTo(9.5f, 2);
        EXPECT_EQ(s.player->currentState, &s.player->climbState);
        s.keyDown(Key::UpArrow);
        s.seconds(3.5);
        s.keyUp(Key::UpArrow);
        s.walkRightTo(11, 3);
        s.seconds(0.5);
        EXPECT_NEAR(s.height(), 0, 0.05f);
    }
}

TEST(SandboxLevel, DownTheLadderIntoTheWaterWithBubbles) {
    Sandbox s;
    s.player->object().setPosition({18, 0, 0});
    s.frames(5);
    s.walkRightTo(20.5f);
    ASSERT_EQ(s.player->currentState, &s.player->climbState);
    s.keyDown(Key::DownArrow);
    for (int i = 0; i < 300 && !s.player->isInWater; ++i) s.frames(1);
    s.keyUp(Key::DownArrow);
    ASSERT_TRUE(s.player->isInWater);
    EXPECT_EQ(s.player->currentState, &s.player->swimState);
    EXPECT_FALSE(s.player->isOnLadder);
    s.walkRightTo(23, 3);
    s.seconds(3);
    EXPECT_FALSE(s.engine.findAllWithTag("Bubble").empty());
}

TEST(SandboxLevel, QuicksandCatchesThePlayer) {
    Sandbox s;
    s.player->object().setPosition({34, 0, 0});
    s.frames(5);
    s.walkRightTo(40, 3);
    EXPECT_TRUE(s.player->isInQuicksand);
    EXPECT_FALSE(s.player->isInputEnabled);
    EXPECT_TRUE(s.player->animator->getBool("isDead"));
}

}  // namespace
}  // namespace booster::test
