// The sandbox level with the player's template, played headlessly with scripted keys.
#include <gtest/gtest.h>

#include "level/Timer_Text.h"
#include "platform/core/Template.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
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

// The player's real pick axe and syringe reach as far in front and as little behind whichever
// way the player faces.
TEST(SandboxLevel, TheMeleeHitZonesTurnWithThePlayer) {
    for (const char* item : {"Axe", "Syringe"}) {
        SCOPED_TRACE(item);
        Sandbox s;
        s.player->AddToInventory(item);
        SceneObject& o = *s.player->currentWeaponObject.get();
        auto reach = [&](bool left) {
            s.keyDown(left ? Key::LeftArrow : Key::RightArrow);
            s.frames(2);
            s.keyUp(left ? Key::LeftArrow : Key::RightArrow);
            s.frames(1);
            s.keyDown(Key::Alt);
            s.frames(1);
            s.keyUp(Key::Alt);
            const Bounds b = o.get<BoxCollider>()->bounds();
            const float px = s.x();
            s.seconds(1);  // the swing ends by itself
            // In front, and behind, of the player's centre.
            return left ? std::pair{px - (b.center.x - b.extents.x), (b.center.x + b.extents.x) - px}
                        : std::pair{(b.center.x + b.extents.x) - px, px - (b.center.x - b.extents.x)};
        };
        const auto right = reach(false);
        const auto left = reach(true);
        ASSERT_TRUE(s.player->isSpriteFlipped);
        EXPECT_NEAR(left.first, right.first, 1e-3f);
        EXPECT_NEAR(left.second, right.second, 1e-3f);
        EXPECT_GT(right.first, 0.5f);
    }
}

// Putting on the hazmat suit or touching a tornado while swimming leaves the player swimming.
TEST(SandboxLevel, TheSuitOrATornadoInTheWaterKeepsThePlayerSwimming) {
    for (bool tornado : {false, true}) {
        SCOPED_TRACE(tornado ? "tornado" : "hazmat suit");
        Sandbox s;
        s.player->object().setPosition({18, 0, 0});
        s.frames(5);
        s.walkRightTo(20.5f);
        s.keyDown(Key::DownArrow);
        for (int i = 0; i < 300 && !s.player->isInWater; ++i) s.frames(1);
        s.keyUp(Key::DownArrow);
        s.frames(20);
        ASSERT_EQ(s.player->currentState, &s.player->swimState);
        if (tornado)
            s.engine.instantiate(*s.engine.assets().get<Template>("Tornado"), s.player->object().position(),
                                 0);
        else
            s.player->AddToInventory("Hazmat");
        s.frames(5);
        EXPECT_TRUE(s.player->isInWater);
        EXPECT_EQ(s.player->currentState, &s.player->swimState);
        EXPECT_FLOAT_EQ(s.player->rigidBody->gravityScale(), s.player->waterGravity);
        EXPECT_TRUE(s.player->animator->getBool("isSwimming"));
    }
}

// Each suit has a look of its own: the drysuit's frames while the flag is on, the hazmat suit's
// own controller and frames, in every state.
TEST(SandboxLevel, TheDrysuitAndTheHazmatSuitShowTheirOwnFrames) {
    Sandbox s;
    auto sheet = [&] {
        const SpriteRef& sprite = s.player->object().get<SpriteRenderer>()->sprite;
        return sprite ? sprite->name.substr(0, sprite->name.find('/')) : std::string();
    };
    EXPECT_EQ(sheet(), "player");
    s.player->AddToInventory("Drysuit");
    s.frames(2);
    EXPECT_EQ(sheet(), "drysuit");
    s.walkRightTo(s.x() + 1);
    s.keyDown(Key::RightArrow);
    s.frames(3);
    EXPECT_EQ(s.player->animator->currentStateName(), "Walk_Drysuit");
    EXPECT_EQ(sheet(), "drysuit");
    s.keyUp(Key::RightArrow);
    s.player->AddToInventory("Hazmat");
    s.frames(2);
    EXPECT_EQ(sheet(), "hazmat");
    // Frame for frame the suits' sheets are the player's, in other colours.
    for (const char* suit : {"hazmat", "drysuit"}) {
        auto a = s.engine.assets().get<SpriteSheet>("player");
        auto b = s.engine.assets().get<SpriteSheet>(suit);
        ASSERT_EQ(a->frames().size(), b->frames().size()) << suit;
        for (std::size_t i = 0; i < a->frames().size(); ++i)
            EXPECT_EQ(a->frames()[i]->rect, b->frames()[i]->rect) << suit;
    }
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
