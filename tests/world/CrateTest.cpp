// Crates burst: collider off and sprite hidden at once, debris and contents where the crate was,
// and the crate object kept exactly as long as its break sound plays.
#include <gtest/gtest.h>

#include <string>

#include "world/Crate_Behaviour.h"
#include "world/PropWorld.h"

namespace booster::test {
namespace {

struct CrateWorld : PropWorld {
    Crate_Behaviour& addCrate(bool contents, bool sound) {
        SceneObject& o = engine.createObject("Crate");
        o.setLayer(std::string_view("Crate"));
        o.setPosition({4, 0.5f, 0});
        o.setRotation(15);
        o.add<BoxCollider>();
        o.add<SpriteRenderer>();
        auto& c = o.add<Crate_Behaviour>();
        c.brokenCratePrefab = markerTemplate(engine, "Crate_Debris");
        if (contents) c.crateContentsPrefab = markerTemplate(engine, "Vaccine");
        if (sound) c.crateBreakSound = &addSound(o, "BreakSound", "Splash");
        frames(1);
        return c;
    }
};

TEST(Crate, BurstsIntoDebrisAndItsContents) {
    for (bool contents : {true, false}) {
        SCOPED_TRACE(contents ? "with contents" : "without contents");
        CrateWorld w;
        Crate_Behaviour& c = w.addCrate(contents, true);
        SceneObject& o = c.object();
        c.BreakCrate();
        EXPECT_FALSE(o.get<BoxCollider>()->isActiveAndEnabled());
        EXPECT_FALSE(o.get<SpriteRenderer>()->isActiveAndEnabled());
        EXPECT_TRUE(c.crateBreakSound->isPlaying());
        EXPECT_EQ(countNamed(w.engine, "Crate_Debris"), 1);
        EXPECT_EQ(countNamed(w.engine, "Vaccine"), contents ? 1 : 0);
        for (const char* name : {"Crate_Debris", "Vaccine"})
            if (SceneObject* made = w.engine.find(name)) {
                EXPECT_EQ(made->position(), o.position()) << name;
                EXPECT_FLOAT_EQ(made->rotation(), 15) << name;
            }
    }
}

TEST(Crate, StaysUntilItsSoundHasFinished) {
    CrateWorld w;
    Crate_Behaviour& c = w.addCrate(false, true);
    Ref<AudioSource> sound = c.crateBreakSound;  // goes with the crate
    c.BreakCrate();
    int frames = 0;
    while (sound && sound->isPlaying() && frames < 500) {
        EXPECT_NE(w.engine.find("Crate"), nullptr) << "removed while its sound plays, frame " << frames;
        w.frames(1);
        ++frames;
    }
    ASSERT_GT(frames, 5);
    w.frames(1);
    EXPECT_EQ(w.engine.find("Crate"), nullptr);
}

TEST(Crate, WithoutASoundItIsRemovedInTheFrameItBursts) {
    CrateWorld w;
    Crate_Behaviour& c = w.addCrate(true, false);
    SceneObject& o = c.object();
    c.BreakCrate();
    EXPECT_TRUE(o.removed());
    EXPECT_EQ(countNamed(w.engine, "Crate_Debris"), 1);
    EXPECT_EQ(countNamed(w.engine, "Vaccine"), 1);
}

// The player's probe finds the crate no more once it has burst, so a second landing in the
// following frames cannot burst it twice.
TEST(Crate, TheGroundProbeNoLongerFindsABurstCrate) {
    CrateWorld w;
    w.addBox("Ground", {0, -0.5f}, {20, 1});
    w.addLevelScreen();
    w.addTimer();
    Crate_Behaviour& c = w.addCrate(false, true);
    // Started away from the crate: standing on it, the controller would burst it at once.
    Player_Base_Class& player = w.addPlayer({-4, 0});
    w.frames(1);
    // Held still above the crate, with its own frame update off.
    player.setEnabled(false);
    Body& body = *player.object().get<Body>();
    body.setGravityScale(0);
    player.object().setPosition({4, 1.7f, 0});
    body.setVelocity({0, 0});
    w.frames(1);
    ASSERT_EQ(player.DownRayHit(player.crateLayerMask), &c.object());
    c.BreakCrate();
    w.frames(1);
    EXPECT_EQ(player.DownRayHit(player.crateLayerMask), nullptr);
}

// The controller's side: landing on a crate bursts it and bounces the player.
TEST(Crate, LandingOnItBurstsItAndBouncesThePlayer) {
    CrateWorld w;
    w.addBox("Ground", {0, -0.5f}, {20, 1});
    w.addLevelScreen();
    w.addTimer();
    Crate_Behaviour& c = w.addCrate(false, false);
    Ref<SceneObject> crate(&c.object());  // gone once burst: read it through a reference
    Player_Base_Class& player = w.addPlayer({4, 3});
    for (int f = 0; f < 100 && crate; ++f) w.frames(1);
    EXPECT_FALSE(crate) << "never burst";
    EXPECT_EQ(player.currentState, &player.jumpState);
    EXPECT_EQ(countNamed(w.engine, "Crate_Debris"), 1);
}

}  // namespace
}  // namespace booster::test
