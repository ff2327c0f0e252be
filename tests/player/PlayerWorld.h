#pragma once
// A small headless world for the player's scene-level tests: the real subsystems (store in
// memory, scripted input, Box2D, silent audio), the project's layers, and builders for ground,
// zones, the player and the level screen objects the player looks up at start. Shared by the
// player, level and world test programs (header only: each program compiles its own copy).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Setup.h"
#include "level/Level_Timer.h"
#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "player/Button_Behaviour.h"
#include "player/PlayerTypes.h"
#include "player/Player_Base_Class.h"
#include "support/Support.h"

namespace booster::test {

// Every flag the player's states, the quicksand and the death set; the health bar's one.
inline AnimatorControllerRef playerTestController(Engine& engine) {
    nlohmann::json doc = {{"flags",
                           {{"isWalking", false},
                            {"isJumping", false},
                            {"isClimbing", false},
                            {"isSwimming", false},
                            {"isAttacking", false},
                            {"isDead", false},
                            {"hasDrysuit", false}}},
                          {"states", {{"idle", nlohmann::json::object()}}}};
    return AnimatorController::fromJson(engine.assets(), doc, "PlayerTest", "<player test controller>");
}

inline AnimatorControllerRef healthBarTestController(Engine& engine) {
    nlohmann::json doc = {{"flags", {{"isHealthLow", false}}},
                          {"states", {{"idle", nlohmann::json::object()}}}};
    return AnimatorController::fromJson(engine.assets(), doc, "HealthBarTest",
                                        "<health bar test controller>");
}

// Every type of the game, as the app registers them: the player's template carries items whose
// projectiles, and levels whose objects, come from every folder.
inline void registerEverything(TypeRegistry& types) { app::registerAllTypes(types); }

class PlayerWorld {
  public:
    static constexpr double kDt = 0.02;

    explicit PlayerWorld(std::uint64_t seed = 7) : engine(EngineConfig{assetsDir(), seed, true}) {
        registerEverything(engine.types());
        store = &engine.addSystem<Store>(std::filesystem::path{});
        input = &engine.addSystem<Input>(engine);
        physics = &engine.addSystem<Physics>(engine);
        audio = &engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::Headless});
    }

    // A solid static box on the "Ground" layer (or another), its top edge at center.y + size.y / 2.
    SceneObject& addBox(const std::string& name, Vec2 center, Vec2 size, const char* layer = "Ground",
                        const std::string& tag = "Untagged") {
        SceneObject& o = engine.createObject(name);
        o.setLayer(std::string_view(layer));
        o.setTag(tag);
        o.setPosition({center, 0});
        o.add<BoxCollider>().setSize(size);
        return o;
    }

    // A static trigger zone.
    SceneObject& addZone(const std::string& name, Vec2 center, Vec2 size, const char* layer = "Zone",
                         const std::string& tag = "Untagged") {
        SceneObject& o = addBox(name, center, size, layer, tag);
        o.get<BoxCollider>()->setTrigger(true);
        return o;
    }

    // The player standing with its feet at `feet`: capsule 0.6 × 1.2, probe 0.5 down.
    Player_Base_Class& addPlayer(Vec2 feet) {
        SceneObject& o = engine.createObject("Player");
        o.setTag("Player");
        o.setLayer(std::string_view("Player"));
        o.setPosition({feet.x, feet.y + 0.6f, 0});
        Body& body = o.add<Body>();
        body.setFixedRotation(true);
        body.setMass(1);
        auto& capsule = o.add<CapsuleCollider>();
        capsule.setSize({0.6f, 1.2f});
        capsule.setFriction(0);
        o.add<SpriteRenderer>();
        o.add<Animator>().controller = playerTestController(engine);
        auto sound = [&](const char* name, const char* clip) {
            SceneObject& s = engine.createObject(name, &o);
            auto& src = s.add<AudioSource>();
            src.setClip(engine.assets().get<AudioClip>(clip));
            return Ref<AudioSource>(&src);
        };
        Player_Base_Class& p = o.add<Player_Base_Class>();
        p.walkSpeed = 5;
        p.climbSpeed = 3;
        p.swimSpeed = 2;
        p.jumpForce = 7;
        p.waterJumpForce = 4;
        p.waterDragFactor = 2;
        p.waterGravity = 0.2f;
        p.quicksandGravity = 0.05f;
        p.rayDownLength = 0.5f;
        p.minTimeBetweenBubbles = 0.2f;
        p.maxTimeBetweenBubbles = 0.4f;
        p.groundLayerMask = engine.layers().mask({"Ground"});
        p.enemyLayerMask = engine.layers().mask({"Enemy"});
        p.crateLayerMask = engine.layers().mask({"Crate"});
        p.jumpSound = sound("JumpSound", "Jump");
        p.swimSound = sound("SwimSound", "Swim_Stroke");
        p.hurtSound = sound("HurtSound", "Hurt");
        p.deathSound = sound("DeathSound", "Death");
        p.ladderSound = sound("LadderSound", "Ladder_Step");
        player = &p;
        return p;
    }

    // "Health_Bar", "Health_Bar_Fill" and "CM_Camera", as every level has them.
    void addLevelScreen() {
        SceneObject& bar = engine.createObject("Health_Bar");
        healthBarAnimator = &bar.add<Animator>();
        healthBarAnimator->controller = healthBarTestController(engine);
        SceneObject& fill = engine.createObject("Health_Bar_Fill", &bar);
        healthBarFill = &fill.add<Image>();
        SceneObject& cam = engine.createObject("CM_Camera");
        followCamera = &cam.add<FollowCamera>();
    }

    Level_Timer& addTimer(float start = 400) {
        SceneObject& o = engine.createObject("Level_Timer");
        Level_Timer& t = o.add<Level_Timer>();
        t.levelTimerStart = start;
        return t;
    }

    // A whole level at once: ground from x = −10 to 10 with its top at y = 0, the player at the
    // origin, the level screen and the countdown.
    Player_Base_Class& standardLevel() {
        addBox("Ground", {0, -0.5f}, {20, 1});
        addLevelScreen();
        addTimer();
        Player_Base_Class& p = addPlayer({0, 0});
        settle();
        return p;
    }

    // Lets the player start and come to rest.
    void settle() { frames(10); }

    void frames(int n, double dt = kDt) { runFrames(engine, n, dt); }
    void seconds(double s, double dt = kDt) { runSeconds(engine, s, dt); }

    void keyDown(Key k) { input->queue(InputEvent{InputEvent::Kind::KeyDown, k}); }
    void keyUp(Key k) { input->queue(InputEvent{InputEvent::Kind::KeyUp, k}); }
    // A press and its release on the following frame.
    void tap(Key k, double dt = kDt) {
        keyDown(k);
        frames(1, dt);
        keyUp(k);
    }

    Body& body() const { return *player->object().get<Body>(); }
    float height() const { return player->object().position().y; }
    bool flag(const char* name) const { return player->object().get<Animator>()->getBool(name); }

    Engine engine;
    Store* store = nullptr;
    Input* input = nullptr;
    Physics* physics = nullptr;
    Audio* audio = nullptr;
    Player_Base_Class* player = nullptr;
    Animator* healthBarAnimator = nullptr;
    Image* healthBarFill = nullptr;
    FollowCamera* followCamera = nullptr;
};

}  // namespace booster::test
