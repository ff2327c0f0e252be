#include <gtest/gtest.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Support.h"

namespace booster::test {
namespace {

// The controllers the game ships, on the game's own sprites.
class ShippedControllers : public ::testing::Test {
  protected:
    ShippedControllers() {
        registerAnimTypes(engine.types());
        registerRenderTypes(engine.types());
    }
    Animator& make(const std::string& controller) {
        auto& o = engine.createObject(controller);
        o.add<SpriteRenderer>();
        auto& a = o.add<Animator>();
        a.setController(engine.assets().get<AnimatorController>(controller));
        return a;
    }
    Engine engine{EngineConfig{assetsDir(), 1, false}};
};

TEST_F(ShippedControllers, PlayerStatesFollowTheFlagsTheMovementStatesSet) {
    for (const char* name : {"Player_AnimationController", "Hazmat_AnimationController"}) {
        SCOPED_TRACE(name);
        auto& a = make(name);
        struct Step {
            std::vector<std::pair<const char*, bool>> flags;
            const char* state;
            const char* sprite;
        };
        const Step steps[] = {
            {{}, "Idle", "player/idle_0"},
            {{{"isWalking", true}}, "Walk", "player/walk_0"},
            {{{"isWalking", false}, {"isJumping", true}}, "Jump", "player/jump_0"},
            {{{"isJumping", false}, {"isClimbing", true}}, "Climb", "player/climb_0"},
            {{{"isClimbing", false}, {"isSwimming", true}}, "Swim", "player/swim_0"},
            {{{"isAttacking", true}}, "Attack", "player/attack_0"},  // over swimming
            {{{"isAttacking", false}, {"isSwimming", false}}, "Idle", "player/idle_0"},
            // Quicksand: walking and jumping off, death on.
            {{{"isWalking", true}}, "Walk", "player/walk_0"},
            {{{"isWalking", false}, {"isJumping", false}, {"isDead", true}}, "Dead", "player/dead_0"},
            {{{"hasDrysuit", true}}, "Dead", "player/dead_0"},
        };
        for (const Step& s : steps) {
            for (auto& [flag, value] : s.flags) a.setBool(flag, value);
            runFrames(engine, 1);
            EXPECT_EQ(a.currentStateName(), s.state);
            ASSERT_NE(a.object().get<SpriteRenderer>()->sprite, nullptr);
            EXPECT_EQ(a.object().get<SpriteRenderer>()->sprite->name, s.sprite);
        }
        EXPECT_TRUE(a.getBool("hasDrysuit"));
    }
}

TEST_F(ShippedControllers, SuitReplacementKeepsTheFlagsOn) {
    auto& a = make("Player_AnimationController");
    a.setBool("isWalking", true);
    runFrames(engine, 3);
    a.setController(engine.assets().get<AnimatorController>("Hazmat_AnimationController"));
    runFrames(engine, 1);
    EXPECT_EQ(a.currentStateName(), "Walk");
}

TEST_F(ShippedControllers, FadeGoesFromOpaqueBlackToClearInASecond) {
    auto& a = make("Fade");
    auto& r = *a.object().get<SpriteRenderer>();
    runFrames(engine, 1);
    EXPECT_EQ(r.color, (Color{0, 0, 0, 1}));
    runFrames(engine, 25);  // 0.5 s
    EXPECT_NEAR(r.color.a, 0.5f, 1e-3);
    runFrames(engine, 30);
    EXPECT_EQ(r.color, (Color{0, 0, 0, 0}));
}

TEST_F(ShippedControllers, HealthBarBlinksWhileHealthIsLow) {
    auto& a = make("Health_Bar");
    auto& r = *a.object().get<SpriteRenderer>();
    runFrames(engine, 1);
    EXPECT_EQ(r.color, Color::white());
    a.setBool("isHealthLow", true);
    int red = 0, white = 0;
    for (int i = 0; i < 50; ++i) {  // 1 s
        runFrames(engine, 1);
        (r.color == Color::white() ? white : red) += 1;
    }
    EXPECT_GT(red, 15);
    EXPECT_GT(white, 15);
    a.setBool("isHealthLow", false);
    runFrames(engine, 1);
    EXPECT_EQ(r.color, Color::white());
}

}  // namespace
}  // namespace booster::test
