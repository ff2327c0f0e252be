/*
 * Each test gets a fresh engine and physics world. The builders all place their objects through
 * object(), step() advances the world by fixed frames, and a Listener added to an object records
 * the trigger and contact callbacks it receives, so that a test can count them afterwards or react
 * while they happen.
 */
#pragma once
// A headless engine with the physics subsystem and the project's layers, and small builders for
// the bodies and colliders the tests need.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/TileCollider.h"
#include "support/Support.h"

namespace booster::test {

// Writes every report it hears as "<kind>:<other object's name>".
class Listener : public Component {
  public:
    std::vector<std::string> log;
    std::vector<Contact> contacts;
    std::function<void(const std::string& kind, Collider& other)> action;

    int count(const std::string& entry) const {
        int n = 0;
        for (auto& e : log) n += e == entry;
        return n;
    }

  protected:
    void hear(const std::string& kind, Collider& other) {
        log.push_back(kind + ":" + other.object().name());
        // The entry is logged before the action runs, so an action that looks at `log` already
        // finds its own report there. An unset action is skipped.
        if (action) action(kind, other);
    }
    void onTriggerEnter(Collider& o) override { hear("enter", o); }
    void onTriggerStay(Collider& o) override { hear("stay", o); }
    void onTriggerExit(Collider& o) override { hear("exit", o); }
    void onContactBegin(const Contact& c) override {
        contacts.push_back(c);
        hear("begin", *c.otherCollider);
    }
    void onContactEnd(const Contact& c) override { hear("end", *c.otherCollider); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    // `engine` is a member and so already built when this body runs; the types are registered
    // before a test can load a scene that names them.
    PhysicsTest() { registerPhysicsTypes(engine.types()); }

    int layer(const std::string& name) { return engine.layers().index(name); }
    LayerMask mask(std::vector<std::string> names) { return engine.layers().mask(names); }

    SceneObject& object(const std::string& name, Vec2 at, const std::string& layerName = "Default",
                        SceneObject* parent = nullptr) {
        // The parent is set first and the position afterwards, and `at` is a world position: a
        // child placed at {0, 9} under a parent at {0, 10} ends up at local y = -1.
        auto& o = engine.createObject(name, parent);
        o.setPosition(Vec3(at));
        o.setLayer(layerName);
        return o;
    }
    // A static box (no Body).
    BoxCollider& wall(const std::string& name, Vec2 center, Vec2 size,
                      const std::string& layerName = "Ground") {
        auto& c = object(name, center, layerName).add<BoxCollider>();
        c.setSize(size);
        return c;
    }
    Body& box(const std::string& name, Vec2 center, Vec2 size, BodyType type = BodyType::Dynamic,
              const std::string& layerName = "Default") {
        auto& o = object(name, center, layerName);
        auto& b = o.add<Body>();
        b.setBodyType(type);
        o.add<BoxCollider>().setSize(size);
        return b;
    }
    // A frame lasts 0.02 s, so step(50) is one second.
    void step(int frames = 1) { runFrames(engine, frames, 0.02); }

    Engine engine{EngineConfig{assetsDir(), 1, true}};
    // Must stay declared after `engine`, because members are built in that order and this one is
    // created inside the engine.
    Physics& physics = engine.addSystem<Physics>(engine);
};

}  // namespace booster::test
