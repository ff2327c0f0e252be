// Timed routines: eager start, the three waits against the time scale, and when they end.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/Support.h"

namespace booster {
namespace {

// Sets a flag when the routine's frame is destroyed, finished or stopped.
struct FrameGuard {
    bool* destroyed;
    // Runs when the routine returns and also when it is destroyed while waiting, so the flag alone
    // does not tell the two apart.
    ~FrameGuard() { *destroyed = true; }
};

class Owner : public Component {
  public:
    std::vector<std::string>* log = nullptr;

    // Stores the number of the frame in which the wait ended. `resumedAt` and `destroyed` must
    // stay valid until the routine's frame is gone.
    Routine waitOnce(Wait wait, std::uint64_t* resumedAt, bool* destroyed) {
        FrameGuard g{destroyed};
        co_await wait;
        *resumedAt = engine().time().frameCount;
    }
    // Counts resumes, one frame at a time, until stopped.
    Routine ticker(int* ticks, bool* destroyed) {
        // The loop has no exit, so this guard can fire only when the routine is stopped from
        // outside.
        FrameGuard g{destroyed};
        for (;;) {
            co_await waitFrame();
            ++*ticks;
        }
    }
    // The label is taken by value, so the routine keeps its own copy across waits.
    Routine logged(std::string label) {
        for (int i = 0;; ++i) {
            co_await waitFrame();
            log->push_back(label + ".routine");
        }
    }
    // Runs `action` from inside a resumed routine, so that a stop can hit the very routine that is
    // executing.
    Routine runAction(std::function<void()> action, bool* after, bool* destroyed) {
        FrameGuard g{destroyed};
        co_await waitFrame();
        action();
        *after = true;  // the rest of this resume still runs
        // A routine stopped by its own action runs on to this wait and must be destroyed here;
        // resuming it would reach the failure below.
        co_await waitFrame();
        ADD_FAILURE() << "a stopped routine was resumed";
    }

  protected:
    void onFrame() override {
        if (log) log->push_back("frame");
    }
    void onAfterFrame() override {
        if (log) log->push_back("after");
    }
};

class Routines : public ::testing::Test {
  protected:
    // What routines write to lives here, declared before the engine: routines still waiting when
    // a test ends are destroyed with the engine, and their guards write on the way out.
    std::deque<bool> flags_;
    std::deque<int> counters_;
    std::deque<std::uint64_t> stamps_;
    // A deque keeps references to its elements valid when it grows at the end, so a test can ask
    // for several. A vector could move them, and a vector<bool> has no bool to refer to.
    bool& flag() { return flags_.emplace_back(false); }
    int& counter() { return counters_.emplace_back(0); }
    std::uint64_t& stamp() { return stamps_.emplace_back(0); }

    Owner& make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.createObject(name, parent).add<Owner>();
    }
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
};

// One wait under one time scale and frame length, with the frame in which it must end.
struct WaitCase {
    const char* name;
    Wait wait;
    float timeScale;
    double dt;
    int framesUntilResumed;  // 0: never within the test's frames
};

// Scaled waits count frame time multiplied by the time scale: 0.1 s at 0.02 per frame takes 5
// frames, and 50 at a tenth of the speed. Real waits take 5 either way. With frames of 1.0 s, a
// scaled wait of one second needs 3 because the counted frame time is capped, while a real one
// ends after 1.
const WaitCase kWaits[] = {
    {"ScaledAtFullSpeed", waitSeconds(0.1f), 1, 0.02, 5},
    {"ScaledAtATenth", waitSeconds(0.1f), 0.1f, 0.02, 50},
    {"ScaledStandsStillWhilePaused", waitSeconds(0.1f), 0, 0.02, 0},
    {"ScaledZeroWaitsOneFrame", waitSeconds(0), 1, 0.02, 1},
    {"ScaledUsesTheCappedFrameTime", waitSeconds(1), 1, 1.0, 3},
    {"RealAtFullSpeed", waitRealSeconds(0.1f), 1, 0.02, 5},
    {"RealAtATenth", waitRealSeconds(0.1f), 0.1f, 0.02, 5},
    {"RealRunsWhilePaused", waitRealSeconds(0.1f), 0, 0.02, 5},
    {"RealIgnoresTheFrameTimeCap", waitRealSeconds(1), 1, 1.0, 1},
    {"FrameAtFullSpeed", waitFrame(), 1, 0.02, 1},
    {"FrameWhilePaused", waitFrame(), 0, 0.02, 1},
};

// Adds the parameter to the shared fixture through the interface class, since Routines already
// derives from ::testing::Test and also serves the plain tests.
class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeInTheRightFrame) {
    const WaitCase& c = GetParam();
    auto& owner = make("o");
    engine.setTimeScale(c.timeScale);
    engine.frame(c.dt);
    // Frames are counted from here: a wait that ends in the fifth frame after this one gives a
    // difference of 5.
    const std::uint64_t startFrame = engine.time().frameCount;
    std::uint64_t& resumedAt = stamp();
    bool& destroyed = flag();
    EXPECT_NE(owner.startRoutine(owner.waitOnce(c.wait, &resumedAt, &destroyed)), 0u);
    // Zero means not yet resumed. The limit of 200 is well above the longest expected wait of 50,
    // and the paused case uses all of it.
    for (int i = 0; i < 200 && resumedAt == 0; ++i) engine.frame(c.dt);
    if (c.framesUntilResumed == 0) {
        EXPECT_EQ(resumedAt, 0u) << "resumed while the clock stood still";
        EXPECT_EQ(engine.scheduler().count(), 1u);
    } else {
        EXPECT_EQ(resumedAt - startFrame, static_cast<std::uint64_t>(c.framesUntilResumed));
        EXPECT_TRUE(destroyed) << "a finished routine is freed";
        EXPECT_EQ(engine.scheduler().count(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineWaits, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, StartEagerlyUpToTheFirstWait) {
    auto& owner = make("o");
    std::vector<int> steps;
    // A coroutine lambda reaches its captures through the lambda object, so it is kept in a named
    // variable that outlives the routine instead of being a temporary.
    auto body = [&](Owner&) -> Routine {
        steps.push_back(1);
        co_await waitFrame();
        steps.push_back(2);
    };
    // The body runs up to its first wait inside this call, which is why step 1 is there before any
    // frame.
    RoutineId id = owner.startRoutine(body(owner));
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_TRUE(engine.scheduler().isRunning(id));
    engine.frame(0.02);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(engine.scheduler().isRunning(id));

    auto noWait = [&]() -> Routine {
        steps.push_back(3);
        co_return;
    };
    // An id of 0 means that nothing is left to stop or to ask about.
    EXPECT_EQ(owner.startRoutine(noWait()), 0u) << "a routine that never waits is over inside the call";
    EXPECT_EQ(steps.back(), 3);
}

TEST_F(Routines, ResumeBetweenFrameAndAfterFrameHooks) {
    std::vector<std::string> log;
    auto& owner = make("o");
    owner.log = &log;
    // Started before the first frame, so its wait ends within that frame, after the frame hook and
    // before the after hook.
    owner.startRoutine(owner.logged("o"));
    engine.frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "o.routine", "after"}));
}

TEST_F(Routines, ARoutineStartedByARoutineWaitsForTheNextFrame) {
    auto& owner = make("o");
    int& ticks = counter();
    bool& destroyed = flag();
    auto starter = [&](Owner& o) -> Routine {
        co_await waitFrame();
        // Called in the middle of the scheduler's pass. The new routine reaches its own wait at
        // once but must not be resumed by the same pass, so the count is 0 after this frame and 1
        // after the next.
        o.startRoutine(o.ticker(&ticks, &destroyed));
    };
    owner.startRoutine(starter(owner));
    engine.frame(0.02);
    EXPECT_EQ(ticks, 0);
    engine.frame(0.02);
    EXPECT_EQ(ticks, 1);
}

// `act` does something to the owner or its surroundings; `ends` says whether the owner's waiting
// routine must end because of it.
struct EndCase {
    const char* name;
    std::function<void(Owner& owner, Engine& engine)> act;
    bool ends;
};

// Routines depend on the object being active, not on the component being enabled: disabling the
// owner keeps them, while switching off its object or an ancestor ends them. The sibling case adds
// a second Owner and removes that one.
const EndCase kEnds[] = {
    {"DisablingTheOwnerKeepsThemRunning", [](Owner& o, Engine&) { o.setEnabled(false); }, false},
    {"DeactivatingTheObjectEndsThem", [](Owner& o, Engine&) { o.object().setActive(false); }, true},
    {"DeactivatingAnAncestorEndsThem", [](Owner& o, Engine&) { o.object().parent()->setActive(false); },
     true},
    {"RemovingTheObjectEndsThem", [](Owner& o, Engine& e) { e.remove(o.object()); }, true},
    {"RemovingAnAncestorEndsThem", [](Owner& o, Engine& e) { e.remove(*o.object().parent()); }, true},
    {"RemovingTheComponentEndsThem", [](Owner& o, Engine& e) { e.remove(o); }, true},
    {"StopAllRoutinesEndsThem", [](Owner& o, Engine&) { o.stopAllRoutines(); }, true},
    {"RemovingASiblingComponentKeepsThem", [](Owner& o, Engine& e) { e.remove(o.object().add<Owner>()); },
     false},
};

class RoutineEnds : public Routines, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEnds, WithTheOwnersObject) {
    auto& parent = engine.createObject("parent");
    // Placed under a parent so that the ancestor cases have something to act on.
    auto& owner = make("o", &parent);
    int& ticks = counter();
    bool& destroyed = flag();
    owner.startRoutine(owner.ticker(&ticks, &destroyed));
    engine.frame(0.02);
    ASSERT_EQ(ticks, 1);
    GetParam().act(owner, engine);
    // Checked before another frame runs: even for a removal, whose hooks wait for the end of the
    // frame, the routine is gone at once.
    EXPECT_EQ(destroyed, GetParam().ends) << "an ended routine is freed at once";
    engine.frame(0.02);
    engine.frame(0.02);
    // One tick came before the action. A surviving routine adds one in each of the two frames
    // since, making 3.
    EXPECT_EQ(ticks, GetParam().ends ? 1 : 3);
    EXPECT_EQ(engine.scheduler().count(), GetParam().ends ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, ReactivationDoesNotBringThemBackAndAnInactiveObjectStartsNone) {
    auto& owner = make("o");
    int& ticks = counter();
    bool& destroyed = flag();
    owner.startRoutine(owner.ticker(&ticks, &destroyed));
    // Switching off ends the routine for good, so the frame after reactivation adds no tick.
    owner.object().setActive(false);
    owner.object().setActive(true);
    engine.frame(0.02);
    EXPECT_EQ(ticks, 0);

    owner.object().setActive(false);
    bool& destroyed2 = flag();
    // The flag is set by a guard inside the routine's body, so the check below also shows that the
    // body had been entered before the routine was discarded.
    EXPECT_EQ(owner.startRoutine(owner.ticker(&ticks, &destroyed2)), 0u);
    EXPECT_TRUE(destroyed2) << "refused routines are freed, not leaked";
}

// A routine that ends itself, its object, or another object's routines while it runs.
struct SelfCase {
    const char* name;
    std::function<void(Owner& self, Owner& other)> action;
    // Whether the action must also end the other owner's routine. The routines of `self` have to
    // end in each case.
    bool otherEnds;
};

const SelfCase kSelf[] = {
    {"StopsAllOfItsOwnersRoutines", [](Owner& self, Owner&) { self.stopAllRoutines(); }, false},
    {"RemovesItsOwnObject", [](Owner& self, Owner&) { self.engine().remove(self.object()); }, false},
    {"SwitchesItsOwnObjectOff", [](Owner& self, Owner&) { self.object().setActive(false); }, false},
    {"RemovesAnotherObjectWhoseRoutineComesLater",
     [](Owner& self, Owner& other) {
         // Removing the other object alone would leave self's routines running, and the shared
         // checks expect those to end.
         self.stopAllRoutines();
         self.engine().remove(other.object());
     },
     true},
};

class RoutineStopsItself : public Routines, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(RoutineStopsItself, EndsAtItsNextWaitAndSparesNothingElse) {
    auto& self = make("self");
    auto& other = make("other");
    bool& after = flag();
    bool& destroyed = flag();
    // A second routine of the same owner, queued behind the running one.
    int& siblingTicks = counter();
    int& otherTicks = counter();
    bool& siblingDestroyed = flag();
    bool& otherDestroyed = flag();
    // Pointers, because a [=] capture of the references would copy the Owner objects themselves.
    Owner* selfPtr = &self;
    Owner* otherPtr = &other;
    // Started first and so resumed first: the action runs while the sibling's and the other
    // owner's routines still wait for their turn in the same pass.
    self.startRoutine(self.runAction([=] { GetParam().action(*selfPtr, *otherPtr); }, &after, &destroyed));
    self.startRoutine(self.ticker(&siblingTicks, &siblingDestroyed));
    other.startRoutine(other.ticker(&otherTicks, &otherDestroyed));
    engine.frame(0.02);
    EXPECT_TRUE(after);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(siblingDestroyed);
    EXPECT_EQ(siblingTicks, 0) << "stopped before its turn in the same pass";
    EXPECT_EQ(otherDestroyed, GetParam().otherEnds);
    // The other routine gets its tick in this very frame unless the action ended it before its
    // turn.
    EXPECT_EQ(otherTicks, GetParam().otherEnds ? 0 : 1);
    // A second frame would resume a routine that was stopped but not taken out, and so reach the
    // failure in runAction.
    engine.frame(0.02);
    EXPECT_EQ(engine.scheduler().count(), GetParam().otherEnds ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineStopsItself, ::testing::ValuesIn(kSelf),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, StopOneByIdLeavesTheOthers) {
    auto& owner = make("o");
    int& a = counter();
    int& b = counter();
    bool& da = flag();
    bool& db = flag();
    RoutineId ida = owner.startRoutine(owner.ticker(&a, &da));
    RoutineId idb = owner.startRoutine(owner.ticker(&b, &db));
    // Many short ones in between, so that the owner's bookkeeping is trimmed along the way.
    for (int i = 0; i < 40; ++i) {
        // These locals may live for one turn of the loop only because waitFrame() ends in the
        // frame below, so the routine is finished before they go.
        std::uint64_t at = 0;
        bool d = false;
        owner.startRoutine(owner.waitOnce(waitFrame(), &at, &d));
        engine.frame(0.02);
    }
    owner.stopRoutine(ida);
    EXPECT_TRUE(da);
    EXPECT_FALSE(engine.scheduler().isRunning(ida));
    EXPECT_TRUE(engine.scheduler().isRunning(idb));
    engine.frame(0.02);
    // Both counters gained one in each of the 40 frames. The frame after the stop reaches only the
    // second, giving 40 and 41.
    EXPECT_EQ(a, 40);
    EXPECT_EQ(b, 41);
    owner.stopAllRoutines();
    EXPECT_TRUE(db);
}

}  // namespace
}  // namespace booster
