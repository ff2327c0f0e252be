// Pickups collected by the player through real trigger reports, their floating words, and the
// zone that removes a wall and rewrites a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerWorld.h"
#include "world/CollectableTypes.h"
#include "world/Collectable_Event.h"
#include "world/Make_Collectable.h"
#include "world/Make_Text_World_Space.h"

namespace booster::test {
namespace {

struct CollectableWorld : PlayerWorld {
    CollectableWorld() {
        registerCollectableTypes(engine.types());
        standardLevel();
        floatingText = std::make_shared<Template>(
            "Floating_Text",
            Document::readTemplate(engine,
                                   {{"name", "Floating_Text"},
                                    {"components",
                                     {{{"type", "WorldText"}},
                                      {{"type", "Make_Text_World_Space"},
                                       {"fields", {{"riseSpeed", 0.02}, {"lifetimeInSeconds", 1}}}}}}},
                                   "<Floating_Text>", "Floating_Text"));
    }

    // A pickup on the player's way to the right, its collider off as a template leaves it; `withSound`
    // gives it the 0.28 s pickup sound.
    Make_Collectable& addPickup(const std::string& tag, Vec2 at = {2, 0.7f}, bool withSound = false) {
        SceneObject& o = engine.createObject("Pickup_" + tag);
        o.setTag(tag);
        o.setLayer(std::string_view("Pickup"));
        o.setPosition({at, 0});
        o.add<SpriteRenderer>();
        auto& box = o.add<BoxCollider>();
        box.setSize({0.6f, 0.6f});
        box.setTrigger(true);
        box.setEnabled(false);
        Make_Collectable& c = o.add<Make_Collectable>();
        c.pickupTextPrefab = floatingText;
        if (withSound) {
            SceneObject& s = engine.createObject("PickupSound", &o);
            auto& src = s.add<AudioSource>();
            src.setClip(engine.assets().get<AudioClip>("Pickup"));
            c.pickupSound = Ref<AudioSource>(&src);
        }
        return c;
    }

    // Walks right until the pickup is collected. False if it never is.
    bool walkInto(Make_Collectable& pickup) {
        // A pickup without a sound is removed, and freed, in the frame it is collected.
        Ref<Make_Collectable> p(&pickup);
        keyDown(Key::D);
        for (int n = 0; n < 100 && p && !p->isCollected; ++n) frames(1);
        keyUp(Key::D);
        return !p || p->isCollected;
    }

    std::vector<Make_Text_World_Space*> texts() const { return engine.findAll<Make_Text_World_Space>(); }

    TemplateRef floatingText;
};

TEST(Collectable, AVaccineCountsOnceAndItsWordRisesFromThePickupPoint) {
    CollectableWorld w;
    Make_Collectable& pickup = w.addPickup("Vaccine");
    const float at = pickup.object().position().y;
    Ref<SceneObject> obj(&pickup.object());
    w.seconds(0.6);  // armed
    ASSERT_TRUE(w.walkInto(pickup));
    EXPECT_EQ(w.player->vaccinesCollected, 1);
    EXPECT_FALSE(obj);  // no sound: gone at once
    auto texts = w.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->textLabel->text(), "Vaccine");
    // Made in the physics step of this frame, started and risen once in its frame hooks.
    const float first = texts[0]->object().position().y;
    EXPECT_NEAR(first, at + 0.1f + 0.02f, 1e-4);
    w.frames(5);
    EXPECT_NEAR(texts[0]->object().position().y - first, 5 * 0.02f, 1e-4);
    w.frames(60);
    EXPECT_EQ(w.player->vaccinesCollected, 1);
    EXPECT_TRUE(w.texts().empty());  // lived its second
}

TEST(Collectable, AVaccineMadeOnTheStandingPlayerIsCollectedOnceItIsArmed) {
    // As a crate or parachute drop leaves one: the shipped template, under a player who has
    // stood still long enough for the physics to put its body to rest.
    CollectableWorld w;
    w.seconds(2);
    const Vec3 at = w.player->object().position();
    SceneObject& v = w.engine.instantiate(*w.engine.assets().get<Template>("Pickup_Vaccine"), at, 0);
    Ref<Make_Collectable> pickup(v.get<Make_Collectable>());
    w.seconds(0.4);
    EXPECT_EQ(w.player->vaccinesCollected, 0);  // not yet armed
    w.seconds(0.2);
    EXPECT_EQ(w.player->vaccinesCollected, 1);
    ASSERT_TRUE(pickup);
    EXPECT_TRUE(pickup->isCollected);
    w.seconds(1);
    EXPECT_EQ(w.player->vaccinesCollected, 1);
    EXPECT_NEAR(w.player->object().position().x, at.x, 1e-3f);  // it never had to move
}

TEST(Collectable, OnlyTheFirstTouchCountsAndOnlyThePlayerTouches) {
    CollectableWorld w;
    Make_Collectable& pickup = w.addPickup("Vaccine", {5, 0.7f});
    SceneObject& rock = w.addBox("Rock", {5, 0.7f}, {0.2f, 0.2f}, "Default");
    w.seconds(1);
    ASSERT_TRUE(pickup.collider->enabled());
    Collider& other = *rock.get<BoxCollider>();
    w.engine.reportTrigger(pickup.object(), Engine::Touch::Enter, other);  // not the player
    EXPECT_FALSE(pickup.isCollected);
    Collider& body = *w.player->object().get<CapsuleCollider>();
    w.engine.reportTrigger(pickup.object(), Engine::Touch::Enter, body);
    w.engine.reportTrigger(pickup.object(), Engine::Touch::Enter, body);  // same frame
    EXPECT_EQ(w.player->vaccinesCollected, 1);
    EXPECT_TRUE(pickup.isCollected);
}

TEST(Collectable, ThePickupWaitsHiddenForItsSoundThenGoes) {
    CollectableWorld w;
    Make_Collectable& pickup = w.addPickup("Health", {2, 0.7f}, true);
    Ref<SceneObject> obj(&pickup.object());
    w.player->health = 30;
    w.seconds(0.6);
    ASSERT_TRUE(w.walkInto(pickup));
    EXPECT_FLOAT_EQ(w.player->health, 100);
    w.frames(5);  // 0.1 s of a 0.28 s sound
    ASSERT_TRUE(obj);
    EXPECT_FALSE(pickup.renderer->visible());
    EXPECT_FALSE(pickup.collider->enabled());
    w.seconds(0.3);
    EXPECT_FALSE(obj);
}

TEST(Collectable, AnyOtherTagGivesNothingButIsStillCollectedAndShown) {
    CollectableWorld w;
    Make_Collectable& pickup = w.addPickup("Banana");
    w.seconds(0.6);
    ASSERT_TRUE(w.walkInto(pickup));
    auto texts = w.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->textLabel->text(), "Banana");
    EXPECT_EQ(w.player->vaccinesCollected, 0);
    EXPECT_EQ(w.player->currentWeaponObject.get(), nullptr);
    EXPECT_TRUE(w.engine.findAll<Make_Collectable>().empty());
}

TEST(Collectable, ThePauseHoldsTheDelayAndTheLifetimeButNotTheRise) {
    CollectableWorld w;
    Make_Collectable& pickup = w.addPickup("Vaccine");
    w.frames(1);
    w.engine.setTimeScale(0);
    w.frames(60);
    EXPECT_FALSE(pickup.collider->enabled());
    w.engine.setTimeScale(1);
    w.seconds(0.45);
    EXPECT_FALSE(pickup.collider->enabled());  // 0.47 s of scaled time
    w.seconds(0.1);
    EXPECT_TRUE(pickup.collider->enabled());
    ASSERT_TRUE(w.walkInto(pickup));
    auto texts = w.texts();
    ASSERT_EQ(texts.size(), 1u);
    Ref<SceneObject> text(&texts[0]->object());
    w.engine.setTimeScale(0);
    const float y = text->position().y;
    w.frames(100);  // two seconds of frames: more than its lifetime
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->position().y - y, 100 * 0.02f, 1e-3);
    w.engine.setTimeScale(1);
    w.seconds(1.1);
    EXPECT_FALSE(text);
}

TEST(CollectableEvent, ThePlayersEntryRemovesTheWallAndRewritesTheText) {
    for (bool withText : {true, false}) {
        SCOPED_TRACE(withText);
        CollectableWorld w;
        SceneObject& wall = w.addBox("Invisible_Wall", {6, 1}, {0.5f, 2});
        Ref<SceneObject> wallRef(&wall);
        SceneObject& label = w.engine.createObject("Hint");
        Text& text = label.add<Text>();
        text.setText("Find the vaccine");
        SceneObject& zone = w.addZone("Event", {3, 0.7f}, {1, 1.4f});
        auto& event = zone.add<Collectable_Event>();
        event.invisibleWallToDelete = Ref<SceneObject>(&wall);
        if (withText) event.textToChange = Ref<Text>(&text);
        event.newTextString = "The way is open";
        SceneObject& crate = w.addBox("Crate", {3, 0.3f}, {0.2f, 0.2f}, "Default");
        w.engine.reportTrigger(zone, Engine::Touch::Enter, *crate.get<BoxCollider>());
        w.frames(1);
        EXPECT_TRUE(wallRef);  // only the player opens it
        w.keyDown(Key::D);
        w.seconds(1);
        EXPECT_FALSE(wallRef);
        EXPECT_EQ(text.text(), withText ? "The way is open" : "Find the vaccine");
        // Every entry repeats the steps; with the wall gone that changes nothing.
        w.engine.reportTrigger(zone, Engine::Touch::Enter, *w.player->object().get<CapsuleCollider>());
        EXPECT_EQ(text.text(), withText ? "The way is open" : "Find the vaccine");
    }
}

}  // namespace
}  // namespace booster::test
