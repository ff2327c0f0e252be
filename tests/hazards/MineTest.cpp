// Sea mines through real trigger touches: the player sets one off, anything else passes.
#include <gtest/gtest.h>

#include <string>

#include "hazards/HazardWorld.h"
#include "hazards/Sea_Mine_Behaviour.h"

namespace booster::test {
namespace {

// Builds the standard level with one mine zone at x 3, turned by 30, and steps one frame so the
// mine is in place before a test moves anything. Each test then puts a body on the mine, steps
// frames and reads the outcome from the player's health and from lookups by object name. After a
// burst the mine's object is gone, so the mine pointer must not be used any more.
struct MineWorld : HazardWorld {
    MineWorld() {
        standardLevel();
        SceneObject& m = addZone("Sea_Mine", {3, 0.5f}, {0.8f, 0.8f}, "Zone");
        m.setRotation(30);
        mine = &m.add<Sea_Mine_Behaviour>();
        mine->damageValue = 30;
        mine->brokenPrefab = inlineTemplate("Mine_Debris", {{"name", "Mine_Debris"}});
        frames(1);
    }
    Sea_Mine_Behaviour* mine = nullptr;
};

TEST(SeaMine, ThePlayerIsHurtAndTheMineBurstsIntoDebris) {
    MineWorld w;
    // Copied before the touch, because the burst removes the object it is read from.
    const Vec3 at = w.mine->object().position();
    w.player->object().setPosition({3, 0.6f, 0});
    w.frames(1);
    EXPECT_FLOAT_EQ(w.player->health, 70);
    EXPECT_EQ(w.engine.find("Sea_Mine"), nullptr);
    ASSERT_EQ(w.countNamed("Mine_Debris"), 1);
    SceneObject* debris = w.engine.find("Mine_Debris");
    EXPECT_EQ(debris->position(), at);
    EXPECT_FLOAT_EQ(debris->rotation(), 30);
}

TEST(SeaMine, HurtsAPlayerWhoseInputIsOff) {
    MineWorld w;
    w.player->isInputEnabled = false;
    w.player->object().setPosition({3, 0.6f, 0});
    w.frames(1);
    EXPECT_FLOAT_EQ(w.player->health, 70);
}

TEST(SeaMine, OtherObjectsPassThrough) {
    MineWorld w;
    // Lower-case "player" is included because it must not count as the player. All three visitors
    // share one layer, so only the tag tells them apart.
    for (const char* tag : {"Enemy", "Untagged", "player"}) {
        SceneObject& o = w.engine.createObject(std::string("Visitor_") + tag);
        o.setTag(tag);
        o.setLayer(std::string_view("Enemy"));
        o.setPosition({3, 0.5f, 0});
        // Without gravity the visitors stay over the mine for all three frames instead of falling
        // out of it.
        o.add<Body>().setGravityScale(0);
        o.add<BoxCollider>().setSize({0.3f, 0.3f});
    }
    w.frames(3);
    EXPECT_NE(w.engine.find("Sea_Mine"), nullptr);
    EXPECT_EQ(w.countNamed("Mine_Debris"), 0);
    EXPECT_FLOAT_EQ(w.player->health, 100);
}

}  // namespace
}  // namespace booster::test

namespace booster::test {
namespace {

// The shipped mine: the player swims into it, its debris bursts with a bang and goes.
TEST(SeaMine, TheShippedTemplateBurstsAndItsDebrisGoes) {
    HazardWorld w;
    w.standardLevel();
    SceneObject& mine = w.engine.instantiate(*w.engine.assets().get<Template>("Sea_Mine"), Vec3{2, 0.6f, 0});
    w.frames(1);
    ASSERT_FALSE(mine.removed());
    w.player->object().setPosition({2, 0.6f, 0});
    w.frames(1);
    // The template's own damage applies here: 100 - 34 = 66.
    EXPECT_FLOAT_EQ(w.player->health, 66);
    SceneObject* debris = w.engine.find("Mine_Debris");
    ASSERT_NE(debris, nullptr);
    EXPECT_TRUE(debris->child("Boom")->get<AudioSource>()->isPlaying());
    w.seconds(1.6);
    EXPECT_EQ(w.engine.find("Mine_Debris"), nullptr);
}

}  // namespace
}  // namespace booster::test
