// Destructibles hit by real trigger touches of an axe zone and of fire particles, and by the
// public damage operation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/Make_Destructable.h"
#include "world/PropWorld.h"

namespace booster::test {
namespace {

// These tests check how hits on a wall cost it health, make it blink and finally break it into
// debris. A hit comes either from a real trigger touch, made by teleporting a tagged zone or a
// fire particle onto the wall and running a frame, or from a direct call of the damage operation.
// The zone starts parked 15 units above the wall, and `addWall` must run before `alpha` is read,
// since that goes through the `wall` pointer it sets.
struct DestructibleWorld : PropWorld {
    static constexpr Vec2 kAt{0, 5};
    static constexpr Vec2 kAway{0, 20};

    DestructibleWorld() {
        SceneObject& a = engine.createObject("Hit_Zone");
        a.setTag("Axe");
        a.setLayer(std::string_view("Zone"));
        a.setPosition({kAway, 0});
        // Box2D makes touches only where one side is dynamic.
        a.add<Body>().setGravityScale(0);
        auto& box = a.add<BoxCollider>();
        box.setTrigger(true);
        box.setSize({0.5f, 0.5f});
        axe = &a;
    }
    Make_Destructable& addWall(int health, bool blink) {
        SceneObject& o = engine.createObject("Destructible_Wall");
        o.setLayer(std::string_view("Ground"));
        o.setPosition({kAt, 0});
        o.add<BoxCollider>().setSize({1, 2});
        o.add<SpriteRenderer>();
        auto& d = o.add<Make_Destructable>();
        d.health = health;
        d.allowBlink = blink;
        // Two templates with different names, so that a test can tell both that each was made and
        // in which order.
        d.brokenPrefab = {markerTemplate(engine, "Debris_A"), markerTemplate(engine, "Debris_B")};
        d.hitSound = &addSound(o, "HitSound");
        d.breakSound = &addSound(o, "BreakSound", "Splash");
        wall = &d;
        frames(1);
        return d;
    }
    // The axe zone swings in (the touch is reported in this frame's step) and back out.
    void swingIn() {
        axe->setPosition({kAt, 0});
        frames(1);
    }
    void swingOut() {
        // Leaving matters as much as arriving: a touch is reported when an overlap begins, so a
        // zone left on the wall would not hit it again.
        axe->setPosition({kAway, 0});
        frames(1);
    }
    // A fire particle, a small dynamic body with gravity off, dropped on the wall.
    SceneObject& addFire() {
        SceneObject& f = engine.createObject("Fire_Particle");
        f.setTag("Fire");
        f.setLayer(std::string_view("Particle"));
        f.setPosition({kAt, 0});
        // The body is the dynamic side of the touch here too, and without gravity it stays where
        // it is dropped.
        f.add<Body>().setGravityScale(0);
        auto& c = f.add<CircleCollider>();
        c.setRadius(0.1f);
        c.setTrigger(true);
        return f;
    }
    float alpha() const { return wall->object().get<SpriteRenderer>()->color.a; }

    SceneObject* axe = nullptr;
    Make_Destructable* wall = nullptr;
};

TEST(Destructible, BreaksOnTheThirdTouchAfterTheBlinkOrAtOnce) {
    for (bool blink : {true, false}) {
        SCOPED_TRACE(blink ? "with blink" : "without blink");
        DestructibleWorld w;
        Make_Destructable& d = w.addWall(3, blink);
        // Two hits take the health from 3 to 2 and then to 1, neither of which breaks the wall.
        for (int hit = 1; hit <= 2; ++hit) {
            w.swingIn();
            EXPECT_EQ(d.health, 3 - hit);
            EXPECT_TRUE(d.hitSound->isPlaying());
            EXPECT_FLOAT_EQ(w.alpha(), blink ? 0.0f : 1.0f);
            w.swingOut();
            // Ten frames of 0.02 s, twice the length of the blink, so the sprite must be opaque
            // again before the next hit.
            w.seconds(0.2);
            EXPECT_FLOAT_EQ(w.alpha(), 1.0f);
            EXPECT_FALSE(d.isDestroyed);
        }
        w.swingIn();
        EXPECT_EQ(d.health, 0);
        // The health reaches 0 in the touch either way, but a blinking wall breaks only when its
        // blink ends.
        EXPECT_EQ(d.isDestroyed, !blink);
        if (blink) {
            // The touch fell in the frame that `swingIn` ran. Four more frames make 0.08 s, still
            // inside the blink, and the next two make 0.12 s, just past it.
            w.frames(4);
            EXPECT_FALSE(d.isDestroyed) << "before the 0.1 s blink is over";
            w.frames(2);
            EXPECT_TRUE(d.isDestroyed);
        }
        EXPECT_TRUE(d.breakSound->isPlaying());
        EXPECT_FALSE(d.object().get<SpriteRenderer>()->isActiveAndEnabled());
        EXPECT_FALSE(d.object().get<BoxCollider>()->isActiveAndEnabled());
        // Debris in array order, at the wall's place.
        std::vector<std::string> made;
        // The wall is still among the objects, hidden and without its collider, but its name does
        // not start with the prefix.
        for (SceneObject* o : w.engine.objects())
            if (o->name().starts_with("Debris_")) {
                made.push_back(o->name());
                EXPECT_EQ(o->position(), d.object().position());
            }
        EXPECT_EQ(made, (std::vector<std::string>{"Debris_A", "Debris_B"}));
    }
}

TEST(Destructible, IsRemovedTwoSecondsAfterDestructionAndNeverBreaksTwice) {
    DestructibleWorld w;
    Make_Destructable& d = w.addWall(1, false);
    SceneObject& o = d.object();
    d.PublicDamageObject(1000000);
    ASSERT_TRUE(d.isDestroyed);
    d.PublicDamageObject(5);  // a hit during the last two seconds
    // Health is not clamped at zero and goes on falling after destruction: 1 - 1000000 - 5 =
    // -1000004. The single debris object shows that the second hit did not break the wall again.
    EXPECT_EQ(d.health, 1 - 1000000 - 5);
    EXPECT_EQ(countNamed(w.engine, "Debris_A"), 1);
    // The collider is off: the axe's touch is not reported.
    w.swingIn();
    EXPECT_EQ(d.health, 1 - 1000000 - 5);
    // With the frame of the swing this makes 1.92 s since destruction, and the next wait brings it
    // to 2.12 s, so the removal is pinned between the two.
    w.seconds(1.9);
    EXPECT_FALSE(o.removed());
    w.seconds(0.2);
    // Looked up by name, because `o` refers to an object that is gone by now.
    EXPECT_EQ(w.engine.find("Destructible_Wall"), nullptr);
}

TEST(Destructible, PublicDamageBreaksAnyHealthAfterItsBlink) {
    DestructibleWorld w;
    Make_Destructable& d = w.addWall(500, true);
    d.PublicDamageObject(1000000);
    EXPECT_FALSE(d.isDestroyed);
    // Six frames, one more than the blink lasts.
    w.seconds(0.12);
    EXPECT_TRUE(d.isDestroyed);
}

TEST(Destructible, AFireParticleIsUsedUpWhateverTheHealth) {
    DestructibleWorld w;
    Make_Destructable& d = w.addWall(100, false);
    // The reference turns empty once the particle is removed, so it can be tested after the object
    // has gone.
    Ref<SceneObject> fire(&w.addFire());
    w.frames(1);
    EXPECT_FALSE(fire) << "used up";
    EXPECT_EQ(d.health, 99);
}

TEST(Destructible, OtherTagsDoNothing) {
    DestructibleWorld w;
    Make_Destructable& d = w.addWall(2, false);
    // The lower-case "axe" shows that the tag is compared with its case. The zone leaves after
    // each tag, so each one gets a touch of its own.
    for (const char* tag : {"Player", "Enemy", "Syringe", "axe"}) {
        w.axe->setTag(tag);
        w.swingIn();
        w.swingOut();
    }
    EXPECT_EQ(d.health, 2);
    EXPECT_FALSE(d.hitSound->isPlaying());
}

}  // namespace
}  // namespace booster::test
