// Doors and crushers: their timings, their sounds, and a crusher that hurts only on its way down.
#include <gtest/gtest.h>

#include "level/LevelTypes.h"
#include "player/PlayerWorld.h"
#include "world/Door_Behaviour.h"

namespace booster::test {
namespace {

struct DoorWorld : PlayerWorld {
    DoorWorld() { registerLevelTypes(engine.types()); }

    Door_Behaviour& addDoor(Vec2 at, bool crusher, bool enabled = true) {
        SceneObject& o = engine.createObject(crusher ? "Crusher" : "Door");
        o.setPosition({at, 0});
        Door_Behaviour& d = o.add<Door_Behaviour>();
        d.isCrusher = crusher;
        d.setEnabled(enabled);
        auto sound = [&](const char* name) {
            SceneObject& s = engine.createObject(name, &o);
            auto& src = s.add<AudioSource>();
            src.setClip(engine.assets().get<AudioClip>("Door"));
            return Ref<AudioSource>(&src);
        };
        d.doorOpenSound = sound("Open");
        d.doorShutSound = sound("Shut");
        return d;
    }
    // Frames until the door's direction flips, in seconds.
    double secondsUntilTurn(Door_Behaviour& d, double limit = 5) {
        const bool before = d.isOpening;
        for (double t = 0; t < limit; t += kDt) {
            frames(1);
            if (d.isOpening != before) return t + kDt;
        }
        return -1;
    }
    static bool playing(const Ref<AudioSource>& s) { return s->isPlaying(); }
};

TEST(Door, ADoorRisesItsOffsetOnceAndStays) {
    DoorWorld w;
    Door_Behaviour& d = w.addDoor({3, 1}, false);
    w.frames(1);
    EXPECT_FLOAT_EQ(d.initialYPosition, 1);
    EXPECT_TRUE(w.playing(d.doorOpenSound));  // a door sounds as it starts to open
    // 0.4 units at 1 unit per second; the frame that finds it at the top does not move.
    const double t = w.secondsUntilTurn(d);
    EXPECT_NEAR(t, 0.42, 0.021);
    EXPECT_NEAR(d.object().position().y, 1.4f, 0.021f);
    EXPECT_TRUE(w.playing(d.doorShutSound));
    w.seconds(2);
    EXPECT_FALSE(d.isOpening);
    EXPECT_NEAR(d.object().position().y, 1.4f, 0.021f);
}

TEST(Door, ACrusherRisesSlowlyAndSlamsDownForEver) {
    DoorWorld w;
    Door_Behaviour& c = w.addDoor({0, 2}, true);
    w.frames(1);
    EXPECT_FALSE(w.playing(c.doorOpenSound));  // a crusher does not sound at start
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        // Up at 0.3 units per second, down at 2. Each end is found by the first frame past it,
        // so a run may start up to one frame's travel beyond the other end.
        EXPECT_NEAR(w.secondsUntilTurn(c), 0.4 / 0.3, 0.16);
        EXPECT_GE(c.object().position().y, 2.4f - 1e-4f);
        EXPECT_NEAR(w.secondsUntilTurn(c), 0.2, 0.045);
        EXPECT_LE(c.object().position().y, 2 + 1e-4f);
        EXPECT_TRUE(w.playing(c.doorOpenSound));  // the slam at the bottom
    }
}

TEST(Door, ADoorPlacedSwitchedOffOpensWhenSwitchedOn) {
    DoorWorld w;
    Door_Behaviour& d = w.addDoor({3, 0}, false, false);
    w.seconds(1);
    EXPECT_FLOAT_EQ(d.object().position().y, 0);
    d.setEnabled(true);
    w.seconds(1);
    EXPECT_NEAR(d.object().position().y, 0.4f, 0.021f);
}

TEST(Door, ACrusherHurtsThePlayerOnlyOnItsWayDown) {
    DoorWorld w;
    w.addBox("Ground", {0, -0.5f}, {40, 1});
    w.addLevelScreen();
    w.addTimer();
    Player_Base_Class& p = w.addPlayer({0, 0});
    w.settle();
    ASSERT_FLOAT_EQ(p.health, 100);

    // A crusher block to the player's right, resting on the ground with its top at 1.
    Door_Behaviour& c = w.addDoor({3, 0}, true);
    c.doorOpenYOffset = 2;
    c.doorMoveSpeed = 2;
    c.object().setLayer(std::string_view("Ground"));
    c.object().add<Body>().setBodyType(BodyType::Kinematic);
    c.object().add<BoxCollider>().setSize({1, 1});
    c.object().get<BoxCollider>()->setOffset({0, 0.5f});
    w.frames(1);

    // Walked into while it rises: no harm.
    w.player->object().setPosition({2.3f, 0.1f, 0});
    w.frames(3);
    ASSERT_TRUE(c.isOpening);
    EXPECT_FLOAT_EQ(p.health, 100);

    // Under it while it comes down: the full hundred.
    w.player->object().setPosition({-2, 0.1f, 0});
    while (c.isOpening) w.frames(1);
    w.player->object().setPosition({3, 0.1f, 0});
    for (int i = 0; i < 30 && p.health > 0; ++i) {
        w.frames(1);
        if (p.health <= 0) {
            EXPECT_FALSE(c.isOpening) << "hurt after it had reached the bottom";
        }
    }
    EXPECT_LE(p.health, 0);
}

}  // namespace
}  // namespace booster::test
