#pragma once
// The real game, headless, for the level-flow tests: every type, the app's subsystems (store in a
// data directory, scripted input, physics, silent audio, recorded services, the interface), the
// project's scenes. Helpers press menu controls and walk the player into a level's goal.
#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"
#include "app/Setup.h"
#include "level/Level_Timer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "player/Player_Base_Class.h"
#include "support/Support.h"

namespace booster::test {

// A data folder of a game's own, made before the game that uses it (a base listed first).
struct DataDir {
    TempDir dir;
};

class FlowGame {
  public:
    static constexpr double kDt = 0.02;

    explicit FlowGame(const std::filesystem::path& dataDir) : engine(EngineConfig{assetsDir(), 1, true}) {
        app::registerAllTypes(engine.types());
        app::Options o;
        o.headless = true;
        o.dt = kDt;
        app::setUpSubsystems(engine, o, dataDir);
        input = engine.system<Input>();
        store = engine.system<Store>();
        services = engine.system<Services>();
        ui = engine.system<UiSystem>();
    }

    // Loads a scene as the game would reach it and lets it start.
    void open(const std::string& scene) {
        engine.loadSceneNow(scene);
        frames(2);
    }

    void frames(int n) { runFrames(engine, n, kDt); }
    void seconds(double s) { runSeconds(engine, s, kDt); }
    const std::string& scene() const { return engine.activeSceneName(); }
    int sceneIndex() const { return engine.activeSceneIndex(); }

    // Any live object by name, active or not.
    SceneObject* object(const std::string& name) const {
        for (auto* o : engine.objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    SceneObject& need(const std::string& name) const {
        SceneObject* o = object(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    // Clicks a menu control as a pointer or submit would, then runs the frame that loads a scene.
    void click(const std::string& name) {
        Button* b = need(name).get<Button>();
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(need(name).activeInHierarchy()) << name << " is hidden";
        b->click();
        frames(1);
    }

    Player_Base_Class* player() const {
        SceneObject* p = engine.find("Player");
        return p ? p->get<Player_Base_Class>() : nullptr;
    }
    // Moves the player to `at` and lets three frames see it there.
    void putPlayerAt(Vec3 at) {
        player()->object().setPosition(at);
        frames(3);
    }
    // Puts the player inside the level's goal and waits for the level-complete screen. A goal
    // that the level switches on later (Lab 5's, when its boss falls) is switched on first.
    void reachGoal() {
        SceneObject& goal = need("Goal");
        ASSERT_NE(player(), nullptr);
        if (!goal.activeSelf()) goal.setActive(true);
        player()->object().setPosition(goal.position() + Vec3{0, 0.5f, 0});
        for (int i = 0; i < 20 && !need("Level_Complete").activeSelf(); ++i) frames(1);
        ASSERT_TRUE(need("Level_Complete").activeSelf())
            << "the goal of " << scene() << " did not end the level";
    }
    // Finishes the running level with `secondsLeft` on the countdown and continues.
    void finishLevel(float secondsLeft) {
        Level_Timer::instance()->currentTimeLeft = secondsLeft;
        reachGoal();
        click("Continue_Button");
        frames(2);
    }
    // Walks the player into the first kill zone and waits for the reload.
    void dieInPit() {
        SceneObject* zone = nullptr;
        for (auto* o : engine.objects())
            if (o->name().rfind("Pit_Kill", 0) == 0) zone = o;
        ASSERT_NE(zone, nullptr);
        player()->object().setPosition(zone->position());
        frames(3);
    }

    Engine engine;
    Input* input = nullptr;
    Store* store = nullptr;
    Services* services = nullptr;
    UiSystem* ui = nullptr;
};

// Presses a key for one frame and lets it go on the next.
inline void key(FlowGame& g, Key k) {
    g.input->queue({InputEvent::Kind::KeyDown, k});
    g.frames(1);
    g.input->queue({InputEvent::Kind::KeyUp, k});
    g.frames(1);
}

}  // namespace booster::test
