#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/Support.h"

namespace booster {
namespace {

std::vector<std::string>* gEvents = nullptr;

class Recorder : public Component {
public:
    std::string label = "r";
    std::function<void(Recorder&)> frameAction;
    int frames = 0;

    static void describe(TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }

protected:
    void say(const char* hook) {
        if (gEvents) gEvents->push_back(label + "." + hook);
    }
    void onCreate() override { say("create"); }
    void onEnable() override { say("enable"); }
    void onStart() override { say("start"); }
    void onPhysicsStep() override { say("physics"); }
    void onFrame() override {
        say("frame");
        ++frames;
        if (frameAction) {
            auto a = frameAction;
            frameAction = nullptr;
            a(*this);
        }
    }
    void onAfterFrame() override { say("after"); }
    void onDisable() override { say("disable"); }
    void onRemove() override { say("remove"); }
};

class HookOrder : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents = &events;
        engine.types().add<Recorder>("Recorder");
    }
    void TearDown() override { gEvents = nullptr; }
    Recorder& make(const std::string& label) {
        auto& o = engine.createObject(label);
        auto& r = o.add<Recorder>();
        r.label = label;
        return r;
    }
    std::vector<std::string> events;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
};

TEST_F(HookOrder, CreationFramesDisableAndRemoval) {
    auto& o = engine.createObject("a");
    events.clear();
    auto& r = o.add<Recorder>();
    r.label = "a";  // set after the creation hooks ran, so they read "r"
    EXPECT_EQ(events, (std::vector<std::string>{"r.create", "r.enable"}));
    events.clear();
    engine.frame(0.02);  // exactly one fixed step
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "a.physics", "a.frame", "a.after"}));
    events.clear();
    engine.frame(0.01);  // no fixed step yet
    engine.frame(0.01);  // the step falls due
    EXPECT_EQ(events, (std::vector<std::string>{"a.frame", "a.after", "a.physics", "a.frame", "a.after"}));
    events.clear();
    r.setEnabled(false);
    engine.frame(0.02);
    r.setEnabled(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a.disable", "a.enable"}));
    events.clear();
    engine.remove(o);
    EXPECT_TRUE(o.removed());
    EXPECT_EQ(engine.find("a"), nullptr);
    EXPECT_TRUE(events.empty()) << "removal hooks wait for the end of the frame";
    engine.frame(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"a.disable", "a.remove"}));
}

TEST_F(HookOrder, InstantiateAndRemoveInsideAFrameHook) {
    auto& a = make("a");
    auto& b = make("b");
    engine.frame(0.02);
    events.clear();
    Recorder* c = nullptr;
    a.frameAction = [&](Recorder& self) {
        c = &self.engine().createObject("c").add<Recorder>();
        c->label = "c";
        self.engine().remove(b.object());
    };
    engine.frame(0.02);
    // b is gone for the rest of the frame; c starts next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"a.physics", "b.physics", "a.frame", "r.create", "r.enable", "a.after",
                                                "b.disable", "b.remove"}));
    events.clear();
    engine.frame(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"c.start", "a.physics", "c.physics", "a.frame", "c.frame", "a.after",
                                                "c.after"}));
}

TEST_F(HookOrder, InactiveObjectWaitsForActivationAndZeroTimeScaleRunsNoSteps) {
    auto& parent = engine.createObject("p");
    parent.setActive(false);
    auto& child = engine.createObject("child", &parent);
    auto& r = child.add<Recorder>();
    r.label = "c";
    EXPECT_TRUE(events.empty());
    parent.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c.create", "c.enable"}));
    events.clear();
    engine.setTimeScale(0);
    engine.frame(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"c.start", "c.frame", "c.after"}));
    events.clear();
    parent.setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"c.disable"}));
    EXPECT_EQ(engine.find("child"), nullptr) << "find sees active objects only";
}

}  // namespace
}  // namespace booster
