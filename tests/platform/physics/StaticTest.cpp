// Static colliders (no Body anywhere above them) share a few Box2D bodies; changing one of them
// must leave the rest where they are, and waking what they move over must not miss a sleeper.
#include "PhysicsFixture.h"

namespace booster::test {
namespace {

// A fresh engine with physics, for cases that each need a world of their own.
struct World {
    Engine engine{EngineConfig{assetsDir(), 1, true}};
    Physics& physics = engine.addSystem<Physics>(engine);
    World() { registerPhysicsTypes(engine.types()); }

    SceneObject& object(const std::string& name, Vec2 at, const char* layerName) {
        auto& o = engine.createObject(name);
        o.setLayer(std::string_view(layerName));
        o.setPosition(Vec3(at));
        return o;
    }
    BoxCollider& wall(const std::string& name, Vec2 at, Vec2 size, const char* layerName = "Ground") {
        auto& c = object(name, at, layerName).add<BoxCollider>();
        c.setSize(size);
        return c;
    }
    BoxCollider& zone(const std::string& name, Vec2 at, Vec2 size) {
        auto& c = wall(name, at, size, "Zone");
        c.setTrigger(true);
        return c;
    }
    // A box resting on the ground at y = 0.
    Body& crate(const std::string& name, float x) {
        auto& o = object(name, {x, 0.5f}, "Default");
        auto& b = o.add<Body>();
        o.add<BoxCollider>().setSize({1, 1});
        return b;
    }
    void frames(int n) { runFrames(engine, n, 0.02); }
};

TEST(StaticColliders, ChangingOneLeavesTheOthersInPlaceAndItsReportsRight) {
    // Five zones, each around a crate asleep on a long ground, among enough other static
    // colliders that they do not all sit on one shared body. The middle zone is changed.
    struct Case {
        const char* how;
        std::function<void(World&, BoxCollider&)> change;
        int exits, enters;  // on the middle crate after the change
    };
    const Case cases[] = {
        {"moved away",
         [](World&, BoxCollider& z) {
             z.object().setPosition({0, 30, 0});
         },
         1, 0},
        {"moved a little",
         [](World&, BoxCollider& z) {
             z.object().translate({0.3f, 0, 0});
         },
         0, 0},
        {"rotated", [](World&, BoxCollider& z) { z.object().setRotation(30); }, 0, 0},
        {"resized",
         [](World&, BoxCollider& z) {
             z.setSize({3, 3});
         },
         0, 0},
        {"scaled",
         [](World&, BoxCollider& z) {
             z.object().setLocalScale({1.5f, 1.5f, 1});
         },
         0, 0},
        {"removed", [](World& w, BoxCollider& z) { w.engine.remove(z.object()); }, 1, 0},
        {"switched off", [](World&, BoxCollider& z) { z.setEnabled(false); }, 1, 0},
        {"switched off and on",
         [](World&, BoxCollider& z) {
             z.setEnabled(false);
             z.setEnabled(true);
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w;
        for (int i = 0; i < 300; ++i) w.wall("prop" + std::to_string(i), {float(i), 40}, {0.5f, 0.5f});
        w.wall("ground", {0, -1}, {100, 2});
        std::vector<BoxCollider*> zones;
        std::vector<Listener*> crates;
        for (int i = 0; i < 5; ++i) {
            const float x = float(i - 2) * 6;
            zones.push_back(&w.zone("zone" + std::to_string(i), {x, 0.5f}, {2, 2}));
            crates.push_back(&w.crate("crate" + std::to_string(i), x).object().add<Listener>());
            w.wall("wall" + std::to_string(i), {x + 2.5f, 1}, {0.5f, 2});
        }
        w.frames(150);  // long enough for the crates to sleep
        for (Listener* l : crates) {
            ASSERT_EQ(l->count("enter:zone" + std::string(1, l->object().name().back())), 1);
            ASSERT_FALSE(l->object().get<Body>()->isAwake());
            l->log.clear();
        }
        c.change(w, *zones[2]);
        w.frames(5);

        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            Listener& l = *crates[static_cast<std::size_t>(i)];
            const std::string zone = "zone" + std::to_string(i);
            EXPECT_EQ(l.count("end:ground"), 0);
            if (i == 2) {
                EXPECT_EQ(l.count("exit:" + zone), c.exits);
                EXPECT_EQ(l.count("enter:" + zone), c.enters);
                continue;
            }
            EXPECT_EQ(l.log, std::vector<std::string>(5, "stay:" + zone));
            // Still found where it was, and the crate still rests on the ground beside it.
            const Vec2 at{float(i - 2) * 6, 0.5f};
            EXPECT_EQ(w.physics.overlapPoint(at, w.engine.layers().mask({"Zone"})),
                      zones[static_cast<std::size_t>(i)]);
            EXPECT_NEAR(l.object().position().y, 0.5f, 0.05f);
            auto wall = w.physics.raycast(at, {1, 0}, 5, w.engine.layers().mask({"Ground"}));
            ASSERT_TRUE(wall.has_value());
            EXPECT_EQ(wall->object->name(), "wall" + std::to_string(i));
            EXPECT_NEAR(wall->distance, 2.25f, 1e-3f);
        }
        auto ground = w.physics.raycast({-20, 5}, {0, -1}, 10, w.engine.layers().mask({"Ground"}));
        ASSERT_TRUE(ground.has_value());
        EXPECT_EQ(ground->object->name(), "ground");
        EXPECT_NEAR(ground->distance, 5, 1e-3f);
    }
}

TEST(StaticColliders, AStaticColliderMovedEveryStepCarriesItsTouchesAndHoldsWhatRestsOnIt) {
    // A platform moved by code each step keeps one contact with the crate riding on it, and a
    // zone moved along with it keeps one trigger touch.
    World w;
    auto& platform = w.wall("platform", {0, -0.5f}, {4, 1});
    auto& zone = w.zone("zone", {0, 0.5f}, {2, 2});
    auto& crate = w.crate("crate", 0);
    auto& hears = crate.object().add<Listener>();
    w.frames(20);
    for (int i = 0; i < 50; ++i) {
        const float x = 0.01f * float(i);
        platform.object().setPosition({x, -0.5f, 0});
        zone.object().setPosition({x, 0.5f, 0});
        w.frames(1);
    }
    EXPECT_EQ(hears.count("begin:platform"), 1);
    EXPECT_EQ(hears.count("end:platform"), 0);
    EXPECT_EQ(hears.count("enter:zone"), 1);
    EXPECT_EQ(hears.count("exit:zone"), 0);
    EXPECT_NEAR(crate.object().position().y, 0.5f, 0.05f);
    platform.object().setPosition({20, -0.5f, 0});
    w.frames(2);
    EXPECT_EQ(hears.count("end:platform"), 1);
}

TEST(StaticColliders, FollowAParentMovedOrScaledByCodeAndEachWorldKeepsItsOwnChanges) {
    // Only what lies under a moved object is brought up to date; a second engine stepping in
    // between must not take the first one's changes.
    World a, b;
    auto& holder = a.object("holder", {0, 0}, "Default");
    auto& held = a.engine.createObject("held", &holder);
    held.setLayer(std::string_view("Ground"));
    held.setLocalPosition({1, 0, 0});
    auto& heldBox = held.add<BoxCollider>();
    auto& crate = a.crate("crate", 20);
    auto& other = b.wall("other", {0, 0}, {1, 1});
    a.frames(1);
    b.frames(1);
    holder.setPosition({10, 0, 0});
    other.object().setPosition({5, 0, 0});
    b.frames(1);
    a.frames(1);
    EXPECT_EQ(a.physics.overlapPoint({11, 0}), &heldBox);
    EXPECT_EQ(a.physics.overlapPoint({1, 0}), nullptr);
    EXPECT_EQ(b.physics.overlapPoint({5, 0}), &other);
    EXPECT_EQ(b.physics.overlapPoint({0, 0}), nullptr);
    // Scaling the parent widens the box: its centre is at 13, three wide.
    holder.setLocalScale({3, 1, 1});
    a.frames(1);
    EXPECT_EQ(a.physics.overlapPoint({14.4f, 0}), &heldBox);
    EXPECT_EQ(a.physics.overlapPoint({11, 0}), nullptr);
    // Nothing else moved along: the crate under no moved object still stands where it fell.
    EXPECT_NEAR(crate.object().position().x, 20, 1e-4f);
}

TEST(StaticColliders, ABodyAsleepOnAStaticColliderThatGoesFalls) {
    struct Case {
        const char* how;
        std::function<void(World&, BoxCollider&)> take;
    };
    const Case cases[] = {
        {"moved away",
         [](World&, BoxCollider& p) {
             p.object().setPosition({20, -0.5f, 0});
         }},
        {"moved again",
         [](World&, BoxCollider& p) {
             p.object().setPosition({40, -0.5f, 0});
         }},
        {"removed", [](World& w, BoxCollider& p) { w.engine.remove(p.object()); }},
        {"switched off", [](World&, BoxCollider& p) { p.setEnabled(false); }},
        {"narrowed",
         [](World&, BoxCollider& p) {
             p.setSize({0.1f, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w;
        auto& platform = w.wall("platform", {2.5f, -0.5f}, {6, 1});
        Body& crate = w.crate("crate", 0);
        if (std::string(c.how) == "moved again") {
            // Once moved by code, a collider follows its object by another path.
            platform.object().setPosition({2, -0.5f, 0});
        }
        w.frames(150);
        ASSERT_FALSE(crate.isAwake());
        c.take(w, platform);
        w.frames(20);
        EXPECT_LT(crate.object().position().y, 0);
    }
}

TEST(StaticColliders, AZoneMovedOverASleepingBodyIsEnteredOnceHoweverManySleep) {
    struct Case {
        const char* how;
        int sleepers;  // crates asleep besides the one the zone comes to
        int movers;    // other static colliders moved by code every step
        // The crate, weightless in the air (nothing it touches wakes it), is switched off asleep
        // and back on as the zone comes.
        bool reenable;
    };
    const Case cases[] = {
        {"few sleepers", 3, 0, false},
        {"many sleepers", 400, 0, false},
        {"some sleepers, many moved colliders", 100, 60, false},
        {"a sleeper switched back on", 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w;
        w.wall("ground", {0, -1}, {2000, 2});
        for (int i = 0; i < c.sleepers; ++i) w.crate("other" + std::to_string(i), float(i + 1) * 2);
        std::vector<BoxCollider*> movers;
        for (int i = 0; i < c.movers; ++i)
            movers.push_back(&w.wall("mover" + std::to_string(i), {float(i) * 2, 20}, {1, 1}));
        Body& crate = w.crate("crate", -10);
        const Vec2 at{-10, c.reenable ? 5.0f : 0.5f};
        if (c.reenable) {
            crate.setGravityScale(0);
            crate.object().setPosition(Vec3(at));
        }
        auto& hears = crate.object().add<Listener>();
        auto& zone = w.zone("zone", {-10, 30}, {2, 2});
        auto& zoneHears = zone.object().add<Listener>();
        auto bob = [&](int frame) {
            for (BoxCollider* m : movers) m->object().translate({0, frame % 2 ? 0.1f : -0.1f, 0});
        };
        for (int i = 0; i < 150; ++i) {
            bob(i);
            w.frames(1);
        }
        ASSERT_FALSE(crate.isAwake());
        if (c.reenable) {
            crate.setEnabled(false);
            w.frames(1);
            crate.setEnabled(true);
        }
        zone.object().setPosition(Vec3(at));
        for (int i = 0; i < 10; ++i) {
            bob(i);
            w.frames(1);
        }
        EXPECT_EQ(zoneHears.count("enter:crate"), 1);
        EXPECT_EQ(hears.count("enter:zone"), 1);
        EXPECT_EQ(hears.count("stay:zone"), 9);
    }
}

}  // namespace
}  // namespace booster::test
