// Parachute drops: the half-size landing probe, the wind before and after landing, and the swap
// for a real crate that the real landing controller's event makes.
#include <gtest/gtest.h>

#include <string>

#include "world/Parachute_Behaviour.h"
#include "world/PropWorld.h"

namespace booster::test {
namespace {

struct DropWorld : PropWorld {
    // A drop with a 1 × 1 collider, its centre at `at`, over ground whose top is at y = 0.
    Parachute_Behaviour& addDrop(Vec2 at, float wind = 0) {
        addBox("Ground", {0, -0.5f}, {40, 1});
        SceneObject& o = engine.createObject("Parachute_Crate");
        o.setLayer(std::string_view("Crate"));
        o.setPosition({at, 0});
        Body& body = o.add<Body>();
        body.setFixedRotation(true);
        body.setLinearDamping(0);
        o.add<BoxCollider>();
        o.add<SpriteRenderer>();
        o.add<Animator>().controller = engine.assets().get<AnimatorController>("Parachute_Drop");
        SceneObject& spot = engine.createObject("Crate_Spot", &o);
        spot.setLocalPosition({0, -0.1f, 0});
        auto& d = o.add<Parachute_Behaviour>();
        d.windXVector = wind;
        d.groundLayerMask = engine.layers().mask({"Ground"});
        d.cratePrefab = markerTemplate(engine, "Crate");
        d.crateTransform = &spot;
        // The default 0.16 never reaches the ground under a resting 1-unit collider: the probe's
        // box ends 0.25 above its bottom.
        d.downRayLength = 0.35f;
        drop = &d;
        return d;
    }
    Parachute_Behaviour* drop = nullptr;
};

// The box swept is half the collider's height, so it reaches downRayLength below a point a
// quarter of the height under the centre, not below the collider's bottom.
TEST(ParachuteDrop, TheProbeReachesFromAQuarterOfTheHeightBelowTheCentre) {
    struct Case {
        float gapBelowQuarter;  // from the point 0.25 below the centre down to the ground
        bool grounded;
    };
    for (const Case& c : {Case{0.10f, true}, Case{0.15f, true}, Case{0.17f, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gapBelowQuarter);
        DropWorld w;
        Parachute_Behaviour& d = w.addDrop({0, 0.25f + c.gapBelowQuarter});
        d.downRayLength = 0.16f;
        d.object().get<Body>()->setBodyType(BodyType::Kinematic);  // held in place
        w.frames(1);
        EXPECT_EQ(d.isCrateGrounded(), c.grounded);
    }
}

TEST(ParachuteDrop, LandsOnceAndTheWindKeepsPushing) {
    DropWorld w;
    Parachute_Behaviour& d = w.addDrop({0, 4}, 0.01f);
    d.object().get<BoxCollider>()->setFriction(0);  // friction would hold a light push
    Body& body = *d.object().get<Body>();
    Animator& anim = *d.object().get<Animator>();
    int frames = 0;
    while (!d.isCrateOnGround && frames < 200) {
        w.frames(1);
        ++frames;
    }
    ASSERT_TRUE(d.isCrateOnGround);
    EXPECT_TRUE(anim.getBool("isGrounded"));
    // Pushed sideways on the way down: 0.01 per step on a mass of 1.
    EXPECT_GT(d.object().position().x, 0.05f);
    // Zeroed once in the landing step, then the wind goes on adding 0.01 per step.
    const float vx = body.velocity().x;
    EXPECT_LT(vx, 0.02f);
    body.setVelocity({0, 0});
    w.frames(5);
    EXPECT_GT(body.velocity().x, 0.03f);
}

TEST(ParachuteDrop, TheLandingAnimationSwapsTheDropForTheRealCrate) {
    DropWorld w;
    Parachute_Behaviour& d = w.addDrop({0, 0.6f});
    d.object().setRotation(10);
    SceneObject& o = d.object();
    AudioSource& landing = w.addSound(w.engine.createObject("Sounds"), "Landing");
    d.landingSound = &landing;
    w.frames(3);
    ASSERT_TRUE(d.isCrateOnGround);
    ASSERT_FALSE(o.removed());
    const Vec3 spot = w.engine.find("Crate_Spot")->position();
    w.seconds(0.6);  // the clip's half second and its event
    EXPECT_EQ(w.engine.find("Parachute_Crate"), nullptr);
    SceneObject* crate = w.engine.find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->position().x, spot.x, 0.05f);
    EXPECT_NEAR(crate->position().y, spot.y, 0.05f);
    EXPECT_FLOAT_EQ(crate->rotation(), 10);
    EXPECT_TRUE(landing.isPlaying());
}

TEST(ParachuteDrop, WithoutTheEventTheLandedDropStays) {
    DropWorld w;
    Parachute_Behaviour& d = w.addDrop({0, 0.6f});
    d.object().get<Animator>()->controller = nullptr;
    w.seconds(2);
    EXPECT_TRUE(d.isCrateOnGround);
    EXPECT_NE(w.engine.find("Parachute_Crate"), nullptr);
    EXPECT_EQ(w.engine.find("Crate"), nullptr);
}

}  // namespace
}  // namespace booster::test
