// The lookup log the level checker reads: who looked for which name, and what was missing.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace booster {
namespace {

class Target : public Component {};

// Looks in each place a component's code runs: creation, start, a frame hook and a routine.
class Seeker : public Component {
  protected:
    void onCreate() override { engine().find("Made"); }
    void onStart() override {
        engine().findComponent<Target>("Target");
        startRoutine(later());
    }
    void onFrame() override {
        if (engine().time().frameCount == 1) engine().find("Framed");
    }
    Routine later() {
        co_await waitFrame();
        engine().find("Later");
        try {
            engine().assets().get<Template>("No_Such_Template");
        } catch (const LoadError&) {
        }
        engine().assets().tryGet<Template>("Optional_Template");
    }
};

struct Fixture {
    Fixture() : engine(config()) {
        engine.types().add<Target>("Target");
        engine.types().add<Seeker>("Seeker");
    }
    static EngineConfig config() {
        EngineConfig c;
        c.loadProjectSettings = false;
        return c;
    }
    void seeker(const std::string& objectName) {
        SceneObject& o = engine.createDetached(objectName, &engine.createObject("Holder"));
        engine.attachDetached(o, *engine.types().find("Seeker"));
        engine.bringToLife(o);
    }
    Engine engine;
    LookupLog log;
};

TEST(LookupLog, NamesTheTypeWhoseHookOrRoutineLooked) {
    Fixture f;
    f.engine.setLookupLog(&f.log);
    SceneObject& target = f.engine.createObject("Target");  // there, but without a Target
    f.seeker("Seeker_1");
    for (int i = 0; i < 3; ++i) f.engine.frame(0.02);

    ASSERT_EQ(f.log.objects.size(), 4u);
    auto expect = [&](std::size_t i, const char* object, const char* component, bool objectFound) {
        const auto& l = f.log.objects[i];
        EXPECT_EQ(l.object, object);
        EXPECT_EQ(l.component, component);
        EXPECT_EQ(l.caller, "Seeker");
        EXPECT_EQ(l.callerPath, "Holder/Seeker_1");
        EXPECT_EQ(l.objectFound, objectFound);
        EXPECT_FALSE(l.componentFound);
    };
    expect(0, "Made", "", false);
    expect(1, "Target", "Target", true);
    expect(2, "Framed", "", false);
    expect(3, "Later", "", false);
    // The failed load is noted; the one the code allows to be missing is not.
    ASSERT_EQ(f.log.resources.size(), 1u);
    EXPECT_EQ(f.log.resources[0].name, "No_Such_Template");
    EXPECT_EQ(f.log.resources[0].caller, "Seeker");
    EXPECT_NE(f.log.resources[0].error.find("No_Such_Template"), std::string::npos);

    target.add<Target>();
    f.engine.findComponent<Target>("Target");  // outside any hook
    ASSERT_EQ(f.log.objects.size(), 5u);
    EXPECT_TRUE(f.log.objects[4].componentFound);
    EXPECT_EQ(f.log.objects[4].caller, "");
    EXPECT_EQ(f.engine.running(), nullptr);
}

}  // namespace
}  // namespace booster
