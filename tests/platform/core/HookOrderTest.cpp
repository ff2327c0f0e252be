// The order in which the engine calls component hooks, as a table of event logs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Template.h"
#include "support/Support.h"

namespace booster {
namespace {

using Events = std::vector<std::string>;

// Logs "label.hook" for every hook; an action queued for a hook runs once, after the log line.
class Recorder : public Component {
  public:
    // Recorders built by the registry (from documents) log to `sink`.
    static inline Events* sink = nullptr;
    // The default argument reads `sink` at the moment of construction, so changing `sink` later
    // does not redirect recorders that already exist.
    explicit Recorder(std::string label = "r", Events* log = sink) : label(std::move(label)), log(log) {}
    std::string label;
    // Not owned, and may be null: the recorder then logs nothing but still runs its queued
    // actions. The log has to outlive the engine, because removal hooks write to it too.
    Events* log;
    std::map<std::string, std::function<void(Recorder&)>> actions;

    // Holds one action for each hook name: a second call for the same hook replaces an action that
    // has not run yet.
    void when(const std::string& hook, std::function<void(Recorder&)> action) {
        actions[hook] = std::move(action);
    }

  protected:
    void say(const char* hook) {
        if (log) log->push_back(label + "." + hook);
        if (auto it = actions.find(hook); it != actions.end()) {
            // The action is moved out and erased before it is called. It may cause the same hook
            // again without running twice, and an action it queues for this hook is kept for the
            // next time.
            auto a = std::move(it->second);
            actions.erase(it);
            a(*this);
        }
    }
    void onCreate() override { say("create"); }
    void onEnable() override { say("enable"); }
    void onStart() override { say("start"); }
    void onPhysicsStep() override { say("physics"); }
    void onFrame() override { say("frame"); }
    void onAfterFrame() override { say("after"); }
    void onDisable() override { say("disable"); }
    void onRemove() override { say("remove"); }
};

// The recorders of a case, by label, for the actions to reach one another.
struct World {
    Engine& engine;
    Events& events;
    // Plain pointers to components that live in the engine. The cases read it with r["a"], which
    // yields null for a label that was never made.
    std::map<std::string, Recorder*> r;

    // Object and recorder share the label. On an active object the create and enable hooks have
    // already run when this returns, so an action for either of them would be queued too late.
    Recorder& make(const std::string& label, SceneObject* parent = nullptr) {
        auto& o = engine.createObject(label, parent);
        auto& rec = o.add<Recorder>(label, &events);
        r[label] = &rec;
        return rec;
    }
    // at() throws for an unknown label, so a misspelt one fails the case instead of passing a null
    // pointer on.
    SceneObject& obj(const std::string& label) { return r.at(label)->object(); }
};

// One row of the table. `setup` may be null when a case needs no earlier state; `act` is called
// without a check and must be set.
struct Case {
    const char* name;
    // Runs before the log is cleared: the scene as it stands when the case begins.
    std::function<void(World&)> setup;
    // Runs after: everything it causes is compared with `expected`.
    std::function<void(World&)> act;
    // Compared as a whole, so an extra event or a changed order fails the case just as a missing
    // event does.
    Events expected;
};

// The default is exactly one physics step: 0.01 alone runs none, 0.02 runs one and 0.04 runs two.
void frame(World& w, double dt = 0.02) {
    w.engine.frame(dt);
}

const Case kCases[] = {
    {"CreationRunsCreateAndEnableInsideTheCall",
     nullptr,
     [](World& w) { w.make("a"); },
     {"a.create", "a.enable"}},
    {"FirstFrameStartsBeforeThePhysicsStep",
     [](World& w) { w.make("a"); },
     [](World& w) { frame(w); },
     {"a.start", "a.physics", "a.frame", "a.after"}},
    {"FrameWithoutAFixedStepStillStarts",
     [](World& w) { w.make("a"); },
     [](World& w) { frame(w, 0.01); },
     {"a.start", "a.frame", "a.after"}},
    {"StepsAccumulateAcrossShortFramesAndRepeatInALongOne",
     [](World& w) {
         w.make("a");
         frame(w);
     },
     [](World& w) {
         // The frame in setup used up its whole step, so this one leaves 0.01 over and runs no
         // physics. The next brings the total to 0.02 and runs one step, and the 0.04 frame runs
         // two before its single frame hook.
         frame(w, 0.01);
         frame(w, 0.01);
         frame(w, 0.04);
     },
     {"a.frame", "a.after", "a.physics", "a.frame", "a.after", "a.physics", "a.physics", "a.frame",
      "a.after"}},
    {"TimeScaleZeroRunsNoFixedSteps",
     [](World& w) {
         w.make("a");
         // Only the fixed steps depend on scaled time. Start, frame and after-frame hooks still
         // run, even for the long 0.1 frame.
         w.engine.setTimeScale(0);
     },
     [](World& w) {
         frame(w);
         frame(w, 0.1);
     },
     {"a.start", "a.frame", "a.after", "a.frame", "a.after"}},
    {"ObjectsRunInCreationOrderWithinEachPhase",
     [](World& w) {
         w.make("a");
         w.make("b");
     },
     [](World& w) { frame(w); },
     {"a.start", "b.start", "a.physics", "b.physics", "a.frame", "b.frame", "a.after", "b.after"}},
    {"DisableIsImmediateAndReEnableDoesNotStartAgain",
     [](World& w) {
         w.make("a");
         frame(w);
     },
     [](World& w) {
         // The disable hook is logged inside this call, and the frame that follows adds nothing.
         // After enabling, the hooks resume without a second start.
         w.r["a"]->setEnabled(false);
         frame(w);
         w.r["a"]->setEnabled(true);
         frame(w);
     },
     {"a.disable", "a.enable", "a.physics", "a.frame", "a.after"}},
    {"DisabledBeforeItsFirstFrameStartsWhenEnabled",
     [](World& w) { w.make("a").setEnabled(false); },
     [](World& w) {
         // Adds no events: a disabled component is not started, and its start is kept until the
         // first frame after it is enabled.
         frame(w);
         w.r["a"]->setEnabled(true);
         frame(w);
     },
     {"a.enable", "a.start", "a.physics", "a.frame", "a.after"}},
    {"InactiveObjectWaitsForActivationAndStartsOnce",
     [](World& w) {
         auto& p = w.engine.createObject("p");
         // The parent is off before c is made, so even c's create hook is held back. That is why
         // c.create appears in the log of `act` and was not cleared away with the setup.
         p.setActive(false);
         w.make("c", &p);
     },
     [](World& w) {
         frame(w);
         w.engine.find("p");  // inactive: nothing happens
         // Reached through the child, because find() does not return an inactive object.
         // Activation runs create and enable at once; start waits for the frame.
         w.obj("c").parent()->setActive(true);
         frame(w);
         // Switching off and on again repeats disable and enable only. Create and start have had
         // their one run.
         w.obj("c").parent()->setActive(false);
         w.obj("c").parent()->setActive(true);
         frame(w);
     },
     {"c.create", "c.enable", "c.start", "c.physics", "c.frame", "c.after", "c.disable", "c.enable",
      "c.physics", "c.frame", "c.after"}},
    {"RemovalIsDeferredToTheEndOfTheFrame",
     [](World& w) {
         w.make("a");
         w.make("b");
         frame(w);
     },
     [](World& w) {
         // Removed before the frame begins, a gets no physics, frame or after hook. Its disable
         // and remove hooks wait until b has finished the frame.
         w.engine.remove(w.obj("a"));
         frame(w);
     },
     {"b.physics", "b.frame", "b.after", "a.disable", "a.remove"}},
    {"RemovingAParentRemovesItsChildrenFirst",
     [](World& w) {
         w.make("p");
         w.make("c", &w.obj("p"));
         frame(w);
     },
     [](World& w) {
         w.engine.remove(w.obj("p"));
         frame(w);
     },
     {"c.disable", "c.remove", "p.disable", "p.remove"}},
    {"RemovingAComponentLeavesItsObject",
     [](World& w) {
         auto& a = w.make("a");
         // A second recorder on the same object, to show that removing one component leaves its
         // neighbour running.
         a.object().add<Recorder>("a2", &w.events);
         frame(w);
     },
     [](World& w) {
         w.engine.remove(*w.r["a"]);
         frame(w);
     },
     {"a2.physics", "a2.frame", "a2.after", "a.disable", "a.remove"}},
    {"AComponentRemovedWithItsObjectInTheSameFrameHearsItOnce",
     [](World& w) {
         w.make("a");
         frame(w);
     },
     [](World& w) {
         // Both the component and its object are now marked for removal, yet the pair of disable
         // and remove must be logged once.
         w.engine.remove(*w.r["a"]);
         w.engine.remove(w.obj("a"));
         frame(w);
     },
     {"a.disable", "a.remove"}},
    {"AddedAndRemovedBeforeItsFirstFrameNeverStarts",
     nullptr,
     [](World& w) {
         // make() logs create and enable inside the call. The frame then goes straight to disable
         // and remove, with no start in between.
         w.engine.remove(w.make("a").object());
         frame(w);
     },
     {"a.create", "a.enable", "a.disable", "a.remove"}},
    {"InstantiationInsideAFrameHookStartsNextFrame",
     [](World& w) {
         w.make("a");
         w.make("b");
         frame(w);
     },
     [](World& w) {
         // c is created while the frame pass is running, so its create and enable fall between
         // a.frame and b.frame. It gets neither a frame nor an after hook in this frame, and
         // starts at the head of the next.
         w.r["a"]->when("frame", [&w](Recorder&) { w.make("c"); });
         frame(w);
         frame(w);
     },
     {"a.physics", "b.physics", "a.frame", "c.create", "c.enable", "b.frame", "a.after", "b.after", "c.start",
      "a.physics", "b.physics", "c.physics", "a.frame", "b.frame", "c.frame", "a.after", "b.after",
      "c.after"}},
    {"RemovingALaterObjectInsideAHookSkipsItsRemainingHooks",
     [](World& w) {
         w.make("a");
         w.make("b");
         frame(w);
     },
     [](World& w) {
         // b is still ahead in the running pass, so it loses its frame hook as well as its after
         // hook, though its disable and remove come only at the end.
         w.r["a"]->when("frame", [&w](Recorder& self) { self.engine().remove(w.obj("b")); });
         frame(w);
     },
     {"a.physics", "b.physics", "a.frame", "a.after", "b.disable", "b.remove"}},
    {"RemovingAnEarlierObjectInsideAHookSkipsItsAfterFrame",
     [](World& w) {
         w.make("a");
         w.make("b");
         frame(w);
     },
     [](World& w) {
         // The reverse order: a has already had its frame hook when b removes it, so only its
         // after hook is dropped.
         w.r["b"]->when("frame", [&w](Recorder& self) { self.engine().remove(w.obj("a")); });
         frame(w);
     },
     {"a.physics", "b.physics", "a.frame", "b.frame", "b.after", "a.disable", "a.remove"}},
    {"SwitchingAnotherObjectOffInsideAHookDisablesItAtOnce",
     [](World& w) {
         w.make("a");
         w.make("b");
         frame(w);
     },
     [](World& w) {
         // Unlike removal, switching off calls the disable hook inside the call, so b.disable
         // comes before a.after.
         w.r["a"]->when("frame", [&w](Recorder&) { w.obj("b").setActive(false); });
         frame(w);
     },
     {"a.physics", "b.physics", "a.frame", "b.disable", "a.after"}},
    {"CreatedInAPhysicsStepStartsBeforeItsFirstFrameHook",
     [](World& w) {
         w.make("a");
         frame(w);
     },
     [](World& w) {
         // The first step creates c. Before the second step c is started, so it takes part in that
         // step and in the frame pass of the same frame.
         w.r["a"]->when("physics", [&w](Recorder&) { w.make("c"); });
         frame(w, 0.04);  // two steps: c joins the second
     },
     {"a.physics", "c.create", "c.enable", "c.start", "a.physics", "c.physics", "a.frame", "c.frame",
      "a.after", "c.after"}},
    {"AnObjectSwitchedOffInItsOwnCreateHookIsNotEnabled",
     nullptr,
     [](World& w) {
         auto& o = w.engine.createObject("a");
         // The object is switched off first so that adding the recorder does not run its create
         // hook yet, which leaves time to queue an action for that hook.
         o.setActive(false);
         auto& r = o.add<Recorder>("a", &w.events);
         r.when("create", [](Recorder& self) { self.object().setActive(false); });
         // Runs create, whose action switches the object off again. Enable must then be skipped,
         // and the frame below must not start the component.
         o.setActive(true);
         frame(w);
     },
     {"a.create"}},
    {"RemovedInsideItsOwnStartGetsNoFrameHooks",
     [](World& w) { w.make("a").when("start", [](Recorder& self) { self.engine().remove(self.object()); }); },
     [](World& w) { frame(w); },
     {"a.start", "a.disable", "a.remove"}},
};

class HookOrder : public ::testing::TestWithParam<Case> {
  protected:
    // Declared before the engine and so destroyed after it: recorders still alive at the end may
    // log during the engine's teardown.
    Events events;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
};

TEST_P(HookOrder, Events) {
    // Dies with the test body while the engine lives on in the fixture, so an action that captured
    // it by reference has to run within `act`.
    World w{engine, events, {}};
    const Case& c = GetParam();
    if (c.setup) c.setup(w);
    // Drops what the setup caused, such as the create and enable events of make().
    events.clear();
    c.act(w);
    EXPECT_EQ(events, c.expected);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, HookOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Creation and enable hooks of a template run inside instantiate, with the whole tree in place;
// start waits for the next frame.
class LidProbe : public Component {
  public:
    // Written by onCreate and empty until then, so a hook that never ran also fails the
    // comparison.
    std::string seen;

  protected:
    void onCreate() override {
        // Checked from the parent's create hook: the child must already be attached and active,
        // although its own hooks have not necessarily run.
        SceneObject* lid = object().child("Lid");
        seen = lid && lid->activeInHierarchy() ? "lid active" : "no lid";
    }
};

TEST(Instantiate, HooksRunInsideTheCallWithTheWholeTreeInPlace) {
    Events events;  // outlives the engine, whose removal hooks still log
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    engine.types().add<Recorder>("Recorder");
    engine.types().add<LidProbe>("LidProbe");
    // The recorders are given no label here, so both log as "r". The expected lists can show how
    // many hooks ran and in which order, but not on which object.
    auto json = Json::parse(R"({"name": "Box", "components": [{"type": "LidProbe"}, {"type": "Recorder"}],
        "children": [{"name": "Lid", "components": [{"type": "Recorder"}]}]})");
    Template box("Box", Document::readTemplate(engine, json, "inline", "Box"));

    // Set before instantiate, because a recorder built while this is null would stay silent for
    // good.
    Recorder::sink = &events;
    auto& holder = engine.createObject("holder");
    holder.setPosition({1, 0, 0});
    // The position passed in is a world position: under a holder at (1, 0, 0), (3, 4, 0) becomes
    // the local position (2, 4, 0).
    SceneObject& made = engine.instantiate(box, Vec3{3, 4, 0}, 90, &holder);
    // Create and enable come in pairs, one object after the other, not all creates followed by all
    // enables.
    EXPECT_EQ(events, (Events{"r.create", "r.enable", "r.create", "r.enable"}));
    EXPECT_EQ(made.get<LidProbe>()->seen, "lid active");
    EXPECT_EQ(made.parent(), &holder);
    EXPECT_EQ(made.position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(made.localPosition(), (Vec3{2, 4, 0}));
    EXPECT_FLOAT_EQ(made.rotation(), 90);
    events.clear();
    // Shorter than a physics step, so no physics events appear between start and frame.
    engine.frame(0.01);
    // The pointer is static and `events` is local, so later tests would otherwise build recorders
    // that write to a dead log.
    Recorder::sink = nullptr;
    EXPECT_EQ(events, (Events{"r.start", "r.start", "r.frame", "r.frame", "r.after", "r.after"}));
}

// A child made under an object that is already removed goes with it instead of outliving it.
TEST(Removal, ObjectsAndComponentsAddedToTheRemovedGoWithThem) {
    Events events;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    auto& p = engine.createObject("p");
    // Only marks the object: p can still be used below because no frame has run yet.
    engine.remove(p);
    auto& late = engine.createObject("late", &p);
    // Neither this recorder nor the one added to p itself may run its create hook, which on a live
    // object would happen inside add().
    auto& rec = late.add<Recorder>("late", &events);
    auto& lateComp = p.add<Recorder>("pc", &events);
    EXPECT_TRUE(late.removed());
    EXPECT_FALSE(rec.alive());
    EXPECT_FALSE(lateComp.alive());
    Ref<SceneObject> lateRef(&late);
    // The first frame carries out the removal; the second shows that nothing added late turns up
    // afterwards.
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_FALSE(lateRef);
    EXPECT_TRUE(events.empty()) << "nothing added to a removed object ever runs";
    EXPECT_TRUE(engine.objects().empty());
}

TEST(Removal, RemovedObjectsReadAsAbsentAtOnce) {
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    auto& p = engine.createObject("Player");
    p.setTag("Player");
    auto& c = engine.createObject("Hand", &p);
    auto& rec = c.add<Recorder>();
    // Both references point below the removed object, not at it, so they show that removal reaches
    // the whole tree at once.
    Ref<SceneObject> ref(&c);
    Ref<Recorder> compRef(&rec);
    engine.remove(p);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(engine.find("Player"), nullptr);
    EXPECT_EQ(engine.find("Hand"), nullptr);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    EXPECT_TRUE(engine.findAll<Recorder>(true).empty());
    EXPECT_TRUE(engine.objects().empty());
    // No frame runs in this test, so p and c still exist and can be asked directly, although they
    // already count as removed.
    EXPECT_EQ(p.child("Hand"), nullptr);
    EXPECT_EQ(c.get<Recorder>(), nullptr);
}

// Lookups over an object, its children and its ancestors, active ones unless asked.
TEST(Lookup, ComponentsInChildrenAndParents) {
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    auto& root = engine.createObject("root");
    auto& mid = engine.createObject("mid", &root);
    auto& leaf = engine.createObject("leaf", &mid);
    auto& leafRec = leaf.add<Recorder>("leaf");
    // Added after the leaf's recorder, yet found first from the root: the search follows the tree,
    // not the order of adding.
    auto& rootRec = root.add<Recorder>("root");
    // Both searches begin with the object itself. Mid has no recorder, so from there the downward
    // search reaches the leaf and the upward one the root.
    EXPECT_EQ(root.getInChildren<Recorder>(), &rootRec);
    EXPECT_EQ(mid.getInChildren<Recorder>(), &leafRec);
    EXPECT_EQ(leaf.getInParent<Recorder>(), &leafRec);
    EXPECT_EQ(mid.getInParent<Recorder>(), &rootRec);
    EXPECT_EQ(root.getAllInChildren<Recorder>().size(), 2u);
    // Only mid is switched off, but the leaf beneath it then counts as inactive too, which leaves
    // the root's own recorder.
    mid.setActive(false);
    EXPECT_EQ(root.getAllInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.getAllInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(mid.getInChildren<Recorder>(), nullptr);
    EXPECT_EQ(mid.getInChildren<Recorder>(true), &leafRec);
}

}  // namespace
}  // namespace booster

namespace booster {
namespace {

// Components with only some of the hooks keep their places in each pass, also next to ones
// added while a pass runs.
class AfterOnly : public Component {
  public:
    AfterOnly(std::string label, Events* log) : label(std::move(label)), log(log) {}
    std::string label;
    Events* log;

  protected:
    // Unlike Recorder, this does not test the pointer, so the log given must not be null.
    void onAfterFrame() override { log->push_back(label + ".after"); }
};

TEST(HookLists, ComponentsWithoutAHookKeepTheOrderOfTheRest) {
    Events events;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    engine.createObject("a").add<Recorder>("a", &events);
    engine.createObject("b").add<AfterOnly>("b", &events);
    auto& c = engine.createObject("c").add<Recorder>("c", &events);
    // d arrives during the first frame pass, so its after hook must be held back until the second
    // frame and then come last.
    c.when("frame", [&](Recorder& self) { self.engine().createObject("d").add<AfterOnly>("d", &events); });
    // Three frames of 0.01: the second completes a 0.02 step and runs physics, and the third
    // leaves 0.01 over. Each line group in the expected list is one stage, beginning with
    // creation.
    engine.frame(0.01);
    engine.frame(0.01);
    engine.frame(0.01);
    EXPECT_EQ(events,
              (Events{"a.create",  "a.enable",  "c.create", "c.enable",                                   //
                      "a.start",   "c.start",   "a.frame",  "c.frame",  "a.after", "b.after", "c.after",  //
                      "a.physics", "c.physics", "a.frame",  "c.frame",  "a.after", "b.after", "c.after",
                      "d.after",  //
                      "a.frame",   "c.frame",   "a.after",  "b.after",  "c.after", "d.after"}));
}

}  // namespace
}  // namespace booster
