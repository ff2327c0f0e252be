// Fireballs against the player: trigger touches, solid contacts rising and falling, disabled
// input, and the sprite mirrored once as the fall begins.
#include <gtest/gtest.h>

#include "hazards/LavaWorld.h"

namespace booster::test {
namespace {

// A fireball without gravity, flying at `velocity` from `at`.
Fireball_Behaviour& addFireball(LavaWorld& w, Vec2 at, Vec2 velocity, bool trigger, bool onlyHitOnFall) {
    SceneObject& o = w.engine.createObject("Fireball");
    o.setLayer(std::string_view("Enemy"));
    o.setPosition({at, 0});
    Body& body = o.add<Body>();
    body.setGravityScale(0);
    body.setMass(0.2f);
    o.add<CircleCollider>().setRadius(0.2f);
    o.get<CircleCollider>()->setTrigger(trigger);
    o.add<SpriteRenderer>();
    auto& f = o.add<Fireball_Behaviour>();
    f.onlyHitOnFall = onlyHitOnFall;
    body.setVelocity(velocity);
    return f;
}

TEST(Fireball, HurtsThePlayerByTouchAndContactAsTheFlagsSay) {
    struct Case {
        const char* what;
        bool trigger;
        bool onlyHitOnFall;
        bool falling;  // else it comes up from below at the player's side
        bool hurts;
    };
    const Case cases[] = {
        {"contact, falling", false, false, true, true},
        {"contact, rising", false, false, false, true},
        {"contact, falling, only on fall", false, true, true, true},
        {"contact, rising, only on fall", false, true, false, false},
        {"touch, rising, only on fall", true, true, false, true},
        {"touch, falling", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LavaWorld w;
        w.standardLevel();
        // The player's capsule spans y 0 … 1.2 at x = 0.
        if (c.falling)
            addFireball(w, {0, 2.2f}, {0, -4}, c.trigger, c.onlyHitOnFall);
        else
            addFireball(w, {-1.2f, 0.3f}, {4, 0.5f}, c.trigger, c.onlyHitOnFall);
        w.frames(25);
        EXPECT_FLOAT_EQ(w.player->health, c.hurts ? 50.f : 100.f);
    }
}

TEST(Fireball, DoesNoHarmWhileThePlayerHasNoInput) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "touch" : "contact");
        LavaWorld w;
        w.standardLevel();
        w.player->Deactivate();
        addFireball(w, {0, 2.2f}, {0, -4}, trigger, false);
        w.frames(25);
        EXPECT_FLOAT_EQ(w.player->health, 100.f);
    }
}

TEST(Fireball, ItsHitValueIsTheDamage) {
    LavaWorld w;
    w.standardLevel();
    addFireball(w, {0, 2.2f}, {0, -4}, true, false).hitValue = 20;
    w.frames(25);
    EXPECT_FLOAT_EQ(w.player->health, 80.f);
}

TEST(Fireball, MirrorsItsSpriteBothWaysOnceWhenItStartsToFall) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "flip allowed" : "flip not allowed");
        LavaWorld w;
        w.standardLevel();
        Fireball_Behaviour& f = addFireball(w, {30, 5}, {0, 3}, true, false);
        f.allowFlipY = allow;
        f.object().get<Body>()->setGravityScale(1);
        SpriteRenderer& sprite = *f.object().get<SpriteRenderer>();
        w.frames(10);  // still rising
        EXPECT_FALSE(sprite.flipX || sprite.flipY);
        w.frames(30);  // past the top
        EXPECT_EQ(sprite.flipX, allow);
        EXPECT_EQ(sprite.flipY, allow);
        EXPECT_EQ(f.hasFlipped, allow);
        // It keeps falling and later rises again after a bounce of its own: never mirrored back.
        f.object().get<Body>()->setVelocity({0, 3});
        w.frames(20);
        EXPECT_EQ(sprite.flipX, allow);
        EXPECT_EQ(sprite.flipY, allow);
    }
}

TEST(Fireball, AThrownFireballHurtsOnLanding) {
    // The whole road: the pool's throw, gravity, the touch and the player's damage routine.
    LavaWorld w;
    w.standardLevel();
    TemplateRef ball = inlineTemplate(
        w.engine,
        {{"name", "Fireball"},
         {"layer", "Enemy"},
         {"components",
          {{{"type", "Body"}, {"fields", {{"bodyType", "Dynamic"}, {"mass", 0.2}, {"gravityScale", 1}}}},
           {{"type", "CircleCollider"}, {"fields", {{"radius", 0.2}, {"isTrigger", true}}}},
           {{"type", "Fireball_Behaviour"}, {"fields", {{"hitValue", 30}}}}}}},
        "Fireball");
    Lava_Behaviour& lava = w.addPool({0, 4}, 2, ball);  // a pool overhead, to keep it simple
    lava.fireballYOffset = 0;
    lava.secondsBetweenFireballs = 100;
    lava.fireballVector = {0.02f, 0.5f};
    lava.setEnabled(true);
    w.seconds(2);
    EXPECT_FLOAT_EQ(w.player->health, 70.f);
    EXPECT_EQ(w.fireballs().size(), 1u);  // hitting does not remove it
}

}  // namespace
}  // namespace booster::test
