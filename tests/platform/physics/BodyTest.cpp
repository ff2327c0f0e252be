#include <cmath>

#include <box2d/box2d.h>

#include "PhysicsFixture.h"

namespace booster::test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, ImpulseChangesVelocityAtOnceByImpulseOverMass) {
    struct Case {
        BodyType type;
        float mass;
        float expectedVy;
    };
    const Case cases[] = {
        {BodyType::Dynamic, 1, 4},   {BodyType::Dynamic, 2, 2}, {BodyType::Dynamic, 0.5f, 8},
        {BodyType::Kinematic, 1, 0}, {BodyType::Static, 1, 0},
    };
    for (const Case& c : cases) {
        Body& b = box("b", {0, 10}, {1, 1}, c.type);
        b.setMass(c.mass);
        b.setVelocity({1, 0});
        b.addImpulse({0, 4});
        // Seen by the rest of the frame, before any step.
        EXPECT_FLOAT_EQ(b.velocity().y, c.expectedVy) << "mass " << c.mass;
        EXPECT_FLOAT_EQ(b.velocity().x, c.type == BodyType::Static ? 0 : 1);
        engine.remove(b.object());
        step();
    }
}

TEST_F(BodyTest, ImpulseBeforeTheBodyIsEnabledIsKept) {
    auto& o = engine.createObject("late");
    o.setActive(false);
    Body& b = o.add<Body>();
    b.setMass(2);
    b.addImpulse({0, 6});
    EXPECT_FLOAT_EQ(b.velocity().y, 3);
    o.setActive(true);
    EXPECT_FLOAT_EQ(b.velocity().y, 3);
}

TEST_F(BodyTest, GravityScaleSetsTheFall) {
    for (float scale : {1.0f, 0.0f, 2.0f, -0.5f}) {
        Body& b = box("faller", {0, 100}, {1, 1});
        b.setGravityScale(scale);
        step(50);  // one second
        EXPECT_NEAR(b.velocity().y, -9.81f * scale, 1e-3f) << "scale " << scale;
        // Box2D integrates velocity first, then position: 50 steps fall 1275 step-squared units.
        EXPECT_NEAR(b.object().position().y, 100 - 9.81f * scale * 0.02f * 0.02f * 1275, 1e-2f)
            << "scale " << scale;
        engine.remove(b.object());
        step();
    }
}

TEST_F(BodyTest, KinematicBodyMovesByVelocityIgnoresGravityAndPushes) {
    Body& k = box("platform", {0, 0}, {2, 0.5f}, BodyType::Kinematic);
    k.setVelocity({2, 0});
    Body& crate = box("crate", {3, 0}, {1, 1});
    crate.setGravityScale(0);
    step(50);
    EXPECT_NEAR(k.object().position().x, 2, 1e-3f);
    EXPECT_NEAR(k.object().position().y, 0, 1e-6f);
    EXPECT_FLOAT_EQ(k.velocity().x, 2);
    // The platform met the crate after 0.75 s and pushed it along.
    EXPECT_GT(crate.object().position().x, 3.2f);
}

TEST_F(BodyTest, MovingTheObjectByCodeMovesTheBody) {
    wall("floor", {0, -0.5f}, {20, 1});
    Body& b = box("crate", {0, 0.5f}, {1, 1});
    step(10);
    b.object().setPosition({5, 3, 0});
    step();
    // The body starts from the new place; the floor is still there under the old one.
    EXPECT_NEAR(b.object().position().x, 5, 1e-4f);
    EXPECT_LT(b.object().position().y, 3);
    EXPECT_GT(b.object().position().y, 2.9f);
    auto hit = physics.raycast({5, 10}, {0, -1}, 20, mask({"Default"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &b.object());
}

TEST_F(BodyTest, ChildBodyFollowsItsParentAndChildrenOfABodyKeepTheirPlace) {
    // A body under a plain object that code moves.
    auto& holder = object("holder", {0, 0});
    auto& hung = object("hung", {1, 0}, "Default", &holder);
    Body& hb = hung.add<Body>();
    hb.setBodyType(BodyType::Kinematic);
    hung.add<BoxCollider>();
    holder.setPosition({10, 0, 0});
    step();
    EXPECT_NEAR(hung.position().x, 11, 1e-4f);
    EXPECT_EQ(physics.overlapPoint({11, 0}), hung.get<BoxCollider>());
    EXPECT_EQ(physics.overlapPoint({1, 0}), nullptr);

    // A falling body carries its child along at the same local place.
    Body& b = box("ball", {-10, 10}, {1, 1});
    auto& sprite = object("sprite", {-10, 11}, "Default", &b.object());
    step(25);
    EXPECT_LT(b.object().position().y, 9);
    EXPECT_NEAR(sprite.localPosition().y, 1, 1e-5f);
    EXPECT_NEAR(sprite.position().y, b.object().position().y + 1, 1e-4f);
}

TEST_F(BodyTest, BodiesUnderMovingBodiesStandWhereTheSimulationPutsThem) {
    // Whichever of the two was made first: placing a parent moves its children, so the order
    // in which the step's places are written back must not matter.
    for (bool parentFirst : {true, false}) {
        SceneObject* carrier = nullptr;
        Body* rider = nullptr;
        auto makeCarrier = [&] {
            Body& c = box("carrier", {0, 0}, {4, 1}, BodyType::Kinematic);
            c.setVelocity({2, 0});
            carrier = &c.object();
        };
        auto makeRider = [&] {
            auto& o = object("rider", {0, 5}, "Default");
            rider = &o.add<Body>();
            o.add<BoxCollider>();
            rider->setGravityScale(0);
            rider->setVelocity({0, 1});
        };
        if (parentFirst) {
            makeCarrier();
            makeRider();
        } else {
            makeRider();
            makeCarrier();
        }
        rider->object().setParent(carrier);
        step(50);  // one second
        EXPECT_NEAR(carrier->position().x, 2, 1e-3f) << parentFirst;
        EXPECT_NEAR(rider->object().position().x, 0, 1e-3f) << parentFirst;
        EXPECT_NEAR(rider->object().position().y, 6, 1e-3f) << parentFirst;
        engine.remove(*carrier);
        step();
    }
}

TEST_F(BodyTest, ColliderOnAChildBelongsToTheAncestorsBody) {
    Body& b = box("player", {0, 10}, {1, 1});
    b.setMass(3);
    auto& feet = object("feet", {0, 9}, "Default", &b.object());
    auto& feetBox = feet.add<BoxCollider>();
    auto& loose = object("loose", {5, 5}).add<BoxCollider>();
    step();
    EXPECT_EQ(feetBox.attachedBody(), &b);
    EXPECT_EQ(b.object().get<BoxCollider>()->attachedBody(), &b);
    EXPECT_EQ(loose.attachedBody(), nullptr);
    // The extra collider changes the shape, not the mass the level set.
    EXPECT_FLOAT_EQ(b.mass(), 3);
    float vy = b.velocity().y;
    b.addImpulse({0, 3});
    EXPECT_FLOAT_EQ(b.velocity().y, vy + 1);
    step(10);
    Bounds fb = feetBox.bounds();
    EXPECT_NEAR(fb.center.y, b.object().position().y - 1, 1e-4f);
    EXPECT_TRUE(feetBox.overlapPoint(fb.center));
}

TEST_F(BodyTest, BodyTypeChangesAtRunTime) {
    Body& b = box("block", {0, 10}, {1, 1}, BodyType::Static);
    step(25);
    EXPECT_FLOAT_EQ(b.object().position().y, 10);
    b.setBodyType(BodyType::Dynamic);
    EXPECT_EQ(b.bodyType(), BodyType::Dynamic);
    step(25);
    EXPECT_LT(b.object().position().y, 9);
    b.setBodyType(BodyType::Static);
    float y = b.object().position().y;
    step(25);
    EXPECT_FLOAT_EQ(b.object().position().y, y);
}

TEST_F(BodyTest, FixedRotationKeepsAFallingBoxFromTurning) {
    wall("floor", {0, -0.5f}, {20, 1});
    for (bool fixed : {false, true}) {
        Body& b = box("tilted", {0, 2}, {1, 1});
        b.object().setRotation(30);
        b.setFixedRotation(fixed);
        b.setAngularVelocity(45);
        step(100);
        if (fixed)
            EXPECT_NEAR(b.object().rotation(), 30, 1e-3f);
        else
            EXPECT_GT(std::fabs(b.object().rotation() - 30), 5);
        engine.remove(b.object());
        step();
    }
}

TEST_F(BodyTest, InAWorldOfManySleepersWhatWakesMovesItsObject) {
    // Enough bodies that a step does not read every one: each way a sleeper can wake must still
    // bring its object along. Crates rest 3 apart on a long floor; some carry a second one.
    wall("floor", {1050, -0.5f}, {2200, 1});
    std::vector<Body*> crates, tops;
    for (int i = 0; i < 700; ++i) {
        const float x = float(i) * 3;
        crates.push_back(&box("crate " + std::to_string(i), {x, 0.5f}, {1, 1}));
        if (i % 100 == 0) tops.push_back(&box("top " + std::to_string(i), {x, 1.5f}, {1, 1}));
    }
    step(150);
    for (Body* b : crates) ASSERT_FALSE(b->isAwake()) << b->object().name();
    auto x = [](Body* b) { return b->object().position().x; };

    crates[100]->setVelocity({4, 0});                     // pushed by code; its top rides along
    crates[200]->box2dBody()->SetLinearVelocity({4, 0});  // pushed through Box2D itself
    Body& ball = box("ball", {3 * 300 - 1.5f, 0.5f}, {0.5f, 0.5f});
    ball.setGravityScale(0);
    ball.setVelocity({10, 0});  // runs into a sleeper, which starts moving
    step(20);
    EXPECT_GT(x(crates[100]), 300.5f);
    EXPECT_GT(x(tops[1]), 300.05f) << "woken through the contact it rests on";
    EXPECT_GT(x(crates[200]), 600.5f);
    EXPECT_GT(x(crates[300]), 900.05f);
    EXPECT_NEAR(x(crates[400]), 1200, 1e-4f);
    // Each object stands where its body is, awake or asleep (give or take the last settling of
    // the step a body falls asleep in, which is not written back).
    step(100);
    for (Body* b : crates) {
        const b2Vec2 p = b->box2dBody()->GetPosition();
        EXPECT_NEAR(b->object().position().x, p.x, 1e-3f) << b->object().name();
        EXPECT_NEAR(b->object().position().y, p.y, 1e-3f) << b->object().name();
    }
}

TEST_F(BodyTest, FieldsComeFromSceneFiles) {
    TempDir dir;
    auto file = dir.write("scene.json", R"({"objects": [
        {"name": "crate", "position": [0, 5],
         "components": [
           {"type": "BoxCollider", "fields": {"size": [2, 1], "offset": [0, 0.5]}},
           {"type": "Body", "fields": {"bodyType": "Kinematic", "mass": 4, "gravityScale": 0.5,
                                       "fixedRotation": true, "linearDamping": 0.2}}]}]})");
    engine.loadSceneFile(file);
    auto* o = engine.find("crate");
    ASSERT_NE(o, nullptr);
    Body* b = o->get<Body>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(b->mass(), 4);
    EXPECT_FLOAT_EQ(b->gravityScale(), 0.5f);
    EXPECT_TRUE(b->fixedRotation());
    EXPECT_FLOAT_EQ(b->linearDamping(), 0.2f);
    // The collider came before the body in the file and still moves with it.
    EXPECT_EQ(o->get<BoxCollider>()->attachedBody(), b);
    Bounds bb = o->get<BoxCollider>()->bounds();
    EXPECT_FLOAT_EQ(bb.center.y, 5.5f);
    EXPECT_FLOAT_EQ(bb.extents.x, 1);

    auto bad = dir.write("bad.json", R"({"objects": [
        {"name": "crate", "components": [{"type": "Body", "fields": {"bodyType": "Floating"}}]}]})");
    try {
        engine.loadSceneFile(bad);
        FAIL() << "a bad body type loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("bodyType"), std::string::npos) << e.what();
    }
    EXPECT_NE(engine.find("crate"), nullptr);  // the running scene is untouched
}

}  // namespace
}  // namespace booster::test
