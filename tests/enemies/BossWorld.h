#pragma once
// A headless world with a boss built in code: the standard level (ground from x = −10 to 10, top
// at y = 0, the player at the origin), a boss resting on the ground with every part it looks for,
// a falling-rocks object, a slow-motion object and two objects switched at its death.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "enemies/Boss_Behaviour.h"
#include "platform/core/Template.h"
#include "player/PlayerWorld.h"
#include "world/Add_Sine_Movement.h"
#include "world/Make_Destructable.h"
#include "world/Make_Spawner.h"
#include "world/Slow_Motion.h"

namespace booster::test {

struct BossSetup {
    float x = 6;          // on the ground, radius 1: its centre at y = 1
    float rollSpeed = 4;  // the others keep the class's defaults unless a test says so
    float rollSpeedRandom = 1;
    int destructibleHealth = 1000;
};

struct BossWorld : PlayerWorld {
    explicit BossWorld(const BossSetup& s = {}, std::uint64_t seed = 7) : PlayerWorld(seed) {
        standardLevel();

        rocks = &engine.createObject("Falling_Rocks");
        rocks->setActive(false);
        SceneObject& slow = engine.createObject("Slow_Motion");
        slowMotion = &slow.add<Slow_Motion>();
        barrier = &engine.createObject("Exit_Barrier");
        goal = &engine.createObject("Goal");
        goal->setActive(false);

        SceneObject& o = engine.createObject("Boss");
        o.setTag("Enemy");
        o.setLayer(std::string_view("Enemy"));
        o.setPosition({s.x, 1, 0});
        body = &o.add<Body>();
        body->setMass(20);
        body->setFixedRotation(true);
        o.add<CircleCollider>().setRadius(1);
        // The placing box, switched off at start.
        placingBox = &o.add<BoxCollider>();
        placingBox->setSize({2, 2});
        placingBox->setTrigger(true);
        o.add<SpriteRenderer>();
        o.add<Animator>();
        source = &o.add<AudioSource>();
        spawner = &o.add<Make_Spawner>();
        spawner->activeDistance = 100;
        spawner->secondsBetweenSpawns = 2;
        spawner->prefabToSpawn = std::make_shared<Template>(
            "Shed", Document::readTemplate(engine, nlohmann::json{{"name", "Shed"}}, "<Shed>", "Shed"));
        destructible = &o.add<Make_Destructable>();
        destructible->health = s.destructibleHealth;
        sine = &o.add<Add_Sine_Movement>();
        sine->overridePosition = false;
        sine->amplitude = {0.01f, 0, 0};
        sine->frequency = {60, 0, 0};
        sine->setEnabled(false);

        boss = &o.add<Boss_Behaviour>();
        boss->groundLayerMask = engine.layers().mask({"Ground"});
        // The probe box is half the collider's height, swept from its centre: it must reach past
        // the bottom half of that box.
        boss->rayDownLength = 0.6f;
        boss->rollSpeed = s.rollSpeed;
        boss->rollSpeedRandom = s.rollSpeedRandom;
        boss->fallingRockGameObject = Ref<SceneObject>(rocks);
        boss->sineMovementScript = Ref<Add_Sine_Movement>(sine);
        boss->slowdownScript = Ref<Slow_Motion>(slowMotion);
        boss->disableObjectsOnDeath = {Ref<SceneObject>(barrier)};
        boss->enableObjectsOnDeath = {Ref<SceneObject>(goal)};
        auto clip = [&](const char* name) { return engine.assets().get<AudioClip>(name); };
        boss->introSound = clip("Boss_Slam");
        boss->hitGroundSound = clip("Boss_Hit_Ground");
        boss->chargeSound = clip("Boss_Charge");
        boss->rollSound = clip("Boss_Roll");
        boss->spawnSound = clip("Boss_Spawn");
        boss->explodeSound = clip("Explosion");
    }

    // A trigger zone over the boss, entered in the next physics step.
    SceneObject& zoneOnBoss(const std::string& name, const std::string& tag = "Untagged") {
        const Vec3 at = boss->object().position();
        return addZone(name, {at.x, at.y}, {1, 1}, "Zone", tag);
    }
    // Runs frames until the boss is in `state` (at most `limit` seconds); false if it never is.
    bool runUntil(bossState state, double limit = 20) {
        for (double t = 0; t < limit; t += kDt) {
            if (boss->currentState == state) return true;
            frames(1);
        }
        return boss->currentState == state;
    }
    std::string playing() const {
        return source->isPlaying() && source->clip() ? source->clip()->name() : std::string();
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (SceneObject* o : engine.objects())
            if (o->name() == name) ++n;
        return n;
    }

    Boss_Behaviour* boss = nullptr;
    Body* body = nullptr;
    BoxCollider* placingBox = nullptr;
    AudioSource* source = nullptr;
    Make_Spawner* spawner = nullptr;
    Make_Destructable* destructible = nullptr;
    Add_Sine_Movement* sine = nullptr;
    Slow_Motion* slowMotion = nullptr;
    SceneObject* rocks = nullptr;
    SceneObject* barrier = nullptr;
    SceneObject* goal = nullptr;
};

}  // namespace booster::test
