// Tornadoes lifting the player through real trigger reports, with gravity off so that each
// step's change of vertical speed is the tornado's alone.
#include <gtest/gtest.h>

#include <vector>

#include "hazards/HazardWorld.h"
#include "hazards/Tornado_Behaviour.h"

namespace booster::test {
namespace {

struct TornadoWorld : HazardWorld {
    TornadoWorld() {
        standardLevel();
        SceneObject& t = addZone("Tornado", {10, 30}, {3, 60}, "Zone");
        tornado = &t.add<Tornado_Behaviour>();
        tornado->upwardForce = 2;
        tornado->maxYSpeed = 10;
        auto& sound = engine.createObject("Whoosh", &t).add<AudioSource>();
        sound.setClip(engine.assets().get<AudioClip>("Jump"));
        tornado->tornadoJumpSound = &sound;
        frames(1);
        physics->setGravity({0, 0});
    }
    // Puts the player inside at `vy`; the enter report comes in the next step.
    void enter(float vy) {
        player->object().setPosition({10, 20, 0});
        body().setVelocity({0, vy});
        frames(1);
    }
    std::vector<float> speeds(int steps) {
        std::vector<float> out;
        for (int i = 0; i < steps; ++i) {
            frames(1);
            out.push_back(body().velocity().y);
        }
        return out;
    }
    Tornado_Behaviour* tornado = nullptr;
};

TEST(Tornado, LiftsUpToTheSpeedLimitOnly) {
    TornadoWorld w;
    w.enter(9);
    EXPECT_FLOAT_EQ(w.body().velocity().y, 9) << "the step that reports the entry lifts nothing";
    EXPECT_TRUE(w.tornado->tornadoJumpSound->isPlaying());
    EXPECT_EQ(w.speeds(3), (std::vector<float>{11, 11, 11}));
    w.body().setVelocity({0, 9.5f});
    EXPECT_EQ(w.speeds(2), (std::vector<float>{11.5f, 11.5f}));
}

TEST(Tornado, AFallingPlayerGainsTheLiftEveryStep) {
    TornadoWorld w;
    w.enter(-5);
    const std::vector<float> got = w.speeds(4);
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], -3.0f + 2 * i, 1e-4f);
}

TEST(Tornado, EnteringSwitchesThePlayerToStanding) {
    for (bool swimming : {false, true}) {
        SCOPED_TRACE(swimming ? "swimming" : "jumping");
        TornadoWorld w;
        Player_Base_Class& p = *w.player;
        p.ChangeState(swimming ? static_cast<IPlayer_State&>(p.swimState) : p.jumpState);
        w.enter(0);
        EXPECT_EQ(p.currentState, &p.staticState);
    }
}

}  // namespace
}  // namespace booster::test

namespace booster::test {
namespace {

// The shipped tornado, with gravity on: a player walking in is carried up off the ground.
TEST(Tornado, TheShippedTemplateLiftsTheStandingPlayer) {
    HazardWorld w;
    w.standardLevel();
    w.engine.instantiate(*w.engine.assets().get<Template>("Tornado"), Vec3{3, 1.75f, 0});
    w.frames(1);
    w.player->object().setPosition({3, 0.6f, 0});
    w.seconds(0.5);
    EXPECT_GT(w.height(), 1.5f);
    EXPECT_EQ(w.player->currentState, &w.player->staticState);
}

}  // namespace
}  // namespace booster::test
