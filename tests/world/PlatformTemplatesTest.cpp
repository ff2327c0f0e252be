// The shipped templates of platforms, crates, drops and walls, built and played as a level uses
// them.
#include <gtest/gtest.h>

#include <string>

#include "world/Breaking_Platform.h"
#include "world/Crate_Behaviour.h"
#include "world/Make_Destructable.h"
#include "world/Make_Moving_Platform.h"
#include "world/Parachute_Behaviour.h"
#include "world/PropWorld.h"

namespace booster::test {
namespace {

// make() dereferences what the asset store returns for a name, so a test that is unsure of a name
// has to load it first, as the test over all the names does.
struct TemplateWorld : PropWorld {
    TemplateWorld() { standardLevel(); }
    SceneObject& make(const std::string& name, Vec2 at) {
        return engine.instantiate(*engine.assets().get<Template>(name), Vec3{at, 0});
    }
};

TEST(PropTemplates, EveryTemplateLoadsAndBuilds) {
    for (const char* name : {"Moving_Platform", "Breaking_Platform", "Platform_Debris", "Crate",
                             "Crate_Debris", "Parachute_Crate", "Destructible_Wall", "Wall_Debris"}) {
        SCOPED_TRACE(name);
        // A new world for each name keeps what one template leaves behind out of the next one's
        // check.
        TemplateWorld w;
        TemplateRef t;
        // The ASSERTs come before make(), which would dereference an empty reference.
        ASSERT_NO_THROW(t = w.engine.assets().get<Template>(name));
        ASSERT_TRUE(t);
        SceneObject& o = w.make(name, {4, 3});
        // Two frames run the components as well as building them. The object must still be there
        // afterwards, because its name is read through the reference.
        w.frames(2);
        EXPECT_EQ(o.name(), name);
    }
}

TEST(PropTemplates, ACrateBurstsIntoDebrisThatGoesAfterItsLifetime) {
    TemplateWorld w;
    SceneObject& crate = w.make("Crate", {4, 0.5f});
    w.frames(1);
    crate.get<Crate_Behaviour>()->BreakCrate();
    w.frames(2);
    SceneObject* debris = w.engine.find("Crate_Debris");
    ASSERT_NE(debris, nullptr);
    // The crate was put at height 0.5, so a piece at 0.3 or lower would mean that the debris did
    // not appear where the crate stood.
    for (SceneObject* piece : debris->children()) EXPECT_GT(piece->position().y, 0.3f) << piece->name();
    EXPECT_NE(w.engine.find("Crate"), nullptr) << "kept while its break sound plays";
    w.seconds(1.6);
    EXPECT_EQ(w.engine.find("Crate_Debris"), nullptr);
    EXPECT_EQ(w.engine.find("Crate"), nullptr);
}

TEST(PropTemplates, APlayerFallsThroughABrokenPlatform) {
    TemplateWorld w;
    SceneObject& platform = w.make("Breaking_Platform", {3, 2.25f});
    w.player->object().setPosition({3, 3.2f, 0});
    w.frames(20);
    ASSERT_NEAR(w.height(), 3.1f, 0.1f);
    platform.get<Breaking_Platform>()->StartBreak();
    // The two waits make 2.5 s: the debris must be there after 1.2 s, and by the end the player
    // must have dropped more than 2 units from about 3.1.
    w.seconds(1.2);
    EXPECT_NE(w.engine.find("Platform_Debris"), nullptr);
    w.seconds(1.3);
    EXPECT_LT(w.height(), 1.0f);
}

TEST(PropTemplates, AParachuteDropLandsAndBecomesARealCrate) {
    TemplateWorld w;
    w.make("Parachute_Crate", {-4, 6});
    w.seconds(12);
    EXPECT_EQ(w.engine.find("Parachute_Crate"), nullptr);
    SceneObject* crate = w.engine.find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.1f) << "on the ground, not in the air";
    ASSERT_NE(crate->get<Crate_Behaviour>(), nullptr);
}

TEST(PropTemplates, AWallTakesThreeHitsAndLeavesBricks) {
    TemplateWorld w;
    SceneObject& wall = w.make("Destructible_Wall", {5, 1});
    w.frames(1);
    // The reference is used after the last hit, so the wall's object has to outlive its
    // destruction by at least the 0.2 s run in the loop.
    auto& d = *wall.get<Make_Destructable>();
    for (int i = 0; i < 3; ++i) {
        // One point per hit and 0.2 s between hits: the damage comes as three separate blows, not
        // as one of 3.
        d.PublicDamageObject(1);
        w.seconds(0.2);
    }
    EXPECT_TRUE(d.isDestroyed);
    EXPECT_NE(w.engine.find("Wall_Debris"), nullptr);
}

}  // namespace
}  // namespace booster::test
