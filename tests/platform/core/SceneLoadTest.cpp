// Scene loads at the end of the frame, objects that survive them, and the one-per-run rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniProject.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SingleInstance.h"

namespace booster {
namespace {

// Counts its creations; lives in every scene.
class Counter : public Component {
  public:
    // Static, so it adds up over all scenes and engines of the process. SetUp has to zero it, or
    // one test's creations would count in the next.
    static inline int created = 0;

  protected:
    void onCreate() override { ++created; }
};

// One per run, like the countdown: survives loads, later copies remove themselves.
class Keeper : public Component, public SingleInstance<Keeper> {
  public:
    int ticks = 0;
    int creations = 0;

  protected:
    // The claim comes first: a copy that loses it returns before it counts a creation or starts a
    // routine, so both numbers belong to the one Keeper that stays.
    void onCreate() override {
        if (!claimInstance(*this)) return;
        ++creations;
        startRoutine(tick());
    }
    // Waits before it adds, so ticks counts the times the routine was resumed and stays 0 until
    // the first of them.
    Routine tick() {
        for (;;) {
            co_await waitFrame();
            ++ticks;
        }
    }
};

// Finds another object of its scene from its creation hook, whatever their order in the file.
class Finder : public Component {
  public:
    std::string target;
    bool found = false;
    static void describe(TypeBuilder<Finder>& t) { t.field("target", &Finder::target); }

  protected:
    // The answer is kept in a field because the hook runs during the load, before a test can reach
    // the component. The target field has to be filled in by then.
    void onCreate() override { found = engine().find(target) != nullptr; }
};

// Finder stands before Later on purpose: a hook run while the objects were still being made in
// file order would miss its target. Later has no components, it is only there to be found.
const char* kIntro = R"({"objects": [
    {"name": "Timer", "components": [{"type": "Keeper"}]},
    {"name": "Finder", "components": [{"type": "Finder", "fields": {"target": "Later"}}]},
    {"name": "Thing", "components": [{"type": "Counter"}]},
    {"name": "Later"}
]})";
// This Timer's Keeper meets the one that came from Intro and loses. The Counters beside it and on
// its child show whether the rest of the losing object still gets created.
const char* kLevel = R"({"objects": [
    {"name": "Timer", "components": [{"type": "Keeper"}, {"type": "Counter"}],
     "children": [{"name": "TimerChild", "components": [{"type": "Counter"}]}]},
    {"name": "Stuff", "components": [{"type": "Counter"}]}
]})";

class SceneLoads : public ::testing::Test {
  protected:
    // Scenes name their components by these strings, so the types must be registered before the
    // first load. An unregistered one makes the load fail, as the broken scene below shows.
    void SetUp() override {
        Counter::created = 0;
        engine.types().add<Counter>("Counter");
        engine.types().add<Keeper>("Keeper");
        engine.types().add<Finder>("Finder");
    }
    // Adds one for each match. find() hands back a single object and could not show that a second
    // Timer was left over.
    int countNamed(const std::string& name) {
        int n = 0;
        for (auto* o : engine.objects()) n += o->name() == name;
        return n;
    }
    // Declared before the engine, which is built from its config. Members are destroyed in
    // reverse, so the project also outlasts the engine. The list order gives the indices: Intro is
    // 0, Level is 1.
    test::MiniProject project{{{"Intro", kIntro}, {"Level", kLevel}}};
    Engine engine{project.config()};
};

TEST_F(SceneLoads, TheSingleInstanceSurvivesTwoLoadsAndLaterCopiesRemoveThemselves) {
    engine.loadSceneNow(0);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_EQ(engine.activeSceneName(), "Intro");
    Keeper* keeper = Keeper::instance();
    ASSERT_NE(keeper, nullptr);
    // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
    Ref<SceneObject> thing(engine.find("Thing"));
    ASSERT_TRUE(thing);
    engine.frame(0.02);

    ASSERT_TRUE(engine.loadScene("Level"));
    EXPECT_EQ(engine.activeSceneName(), "Intro") << "the load waits for the end of the frame";
    EXPECT_TRUE(thing);
    engine.frame(0.02);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.activeSceneName(), "Level");
    EXPECT_FALSE(thing) << "scene objects go with their scene";
    EXPECT_EQ(Keeper::instance(), keeper);
    EXPECT_EQ(engine.find("Timer"), &keeper->object());
    EXPECT_EQ(countNamed("Timer"), 1);
    EXPECT_EQ(engine.find("TimerChild"), nullptr) << "the loser's children went with it";
    // Had the losing Timer's two Counters run as well, this would be 1 + 3 = 4.
    EXPECT_EQ(Counter::created, 2) << "Intro's Thing and Level's Stuff; the loser's components never ran";

    ASSERT_TRUE(engine.loadScene(0));
    engine.frame(0.02);
    EXPECT_EQ(engine.activeSceneName(), "Intro");
    EXPECT_EQ(Keeper::instance(), keeper);
    EXPECT_EQ(countNamed("Timer"), 1);
    EXPECT_EQ(keeper->creations, 1);
    // Three calls of frame(), one tick each. The first loadSceneNow adds none.
    EXPECT_EQ(keeper->ticks, 3) << "its routine ran on through both loads";
}

// A level's random numbers do not depend on what was played before it, so a route recorded in
// the level alone replays the same after the levels before it.
TEST_F(SceneLoads, EverySceneDrawsTheSameRandomNumbersFromItsStart) {
    auto draws = [&] {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 4; ++i) out.push_back(engine.random().next());
        return out;
    };
    engine.loadSceneNow("Level");
    const auto fresh = draws();
    engine.loadSceneNow("Intro");
    // Moves the generator well away from its start, so equal numbers afterwards show that the load
    // set it back.
    for (int i = 0; i < 100; ++i) engine.random().next();
    engine.frame(0.02);
    ASSERT_TRUE(engine.loadScene("Level"));
    engine.frame(0.02);
    EXPECT_EQ(draws(), fresh);

    // The run's seed, from its first number.
    Random seeded(project.config().seed);
    for (std::uint32_t n : fresh) EXPECT_EQ(n, seeded.next());
}

TEST_F(SceneLoads, CreationHooksSeeTheWholeScene) {
    engine.loadSceneNow("Intro");
    EXPECT_TRUE(engine.find("Finder")->get<Finder>()->found);
}

TEST_F(SceneLoads, TheLastRequestOfAFrameWinsAndUnknownScenesAreRefused) {
    engine.loadSceneNow(0);
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    // There are only scenes 0 and 1. A refused request returns false and logs a line, while
    // loadSceneNow throws for the same mistake.
    EXPECT_FALSE(engine.loadScene(7));
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_EQ(lines, (std::vector<std::string>{"no scene with index 7 in the scene order",
                                               "no scene named \"Nowhere\" in the scene order"}));
    EXPECT_TRUE(engine.loadScene(1));
    EXPECT_TRUE(engine.loadScene(0));
    engine.frame(0.02);
    EXPECT_EQ(engine.activeSceneName(), "Intro");
    // Only Intro has this object, so the scene's content is checked along with its name.
    EXPECT_NE(engine.find("Later"), nullptr);
    EXPECT_THROW(engine.loadSceneNow(9), LoadError);
}

TEST_F(SceneLoads, ABrokenSceneDuringPlayKeepsTheRunningOneAndStopsTheLoop) {
    engine.loadSceneNow(0);
    // Replaces the valid Level after the engine was built. The engine meets the new text because
    // it reads the scene when the load runs.
    project.scene("Level", R"({"objects": [{"name": "Bad", "components": [{"type": "Nope"}]}]})");
    log::Capture quiet([](log::Level, std::string_view) {});
    // The request is still accepted, as the name is in the scene order. The failure comes up
    // inside frame(), which reports it through fatalError() and does not throw.
    ASSERT_TRUE(engine.loadScene("Level"));
    engine.frame(0.02);
    EXPECT_TRUE(engine.quitRequested());
    ASSERT_TRUE(engine.fatalError().has_value());
    EXPECT_EQ(*engine.fatalError(),
              "assets/scenes/Level.json: /objects/0/components/0/type: unknown component type \"Nope\"");
    EXPECT_EQ(engine.activeSceneName(), "Intro");
    EXPECT_NE(engine.find("Thing"), nullptr) << "nothing of the running scene was lost";
}

}  // namespace
}  // namespace booster
