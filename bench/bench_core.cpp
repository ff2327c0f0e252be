// The engine core's hot paths: the frame loop, the routine scheduler, template instantiation
// and scene loading.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Template.h"

namespace booster {
namespace {

namespace fs = std::filesystem;

EngineConfig quietConfig(fs::path assets = BOOSTER_SOURCE_ASSETS) {
    return EngineConfig{std::move(assets), 1, false};
}

// A scratch folder for the generated scene, gone when the benchmark ends.
struct Scratch {
    fs::path path = fs::temp_directory_path() / ("booster-bench-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(path / "assets" / "scenes"); }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

class EmptyFrame : public Component {
  protected:
    void onFrame() override {}
};

// A frame of 10,000 objects with one empty frame hook each (goal: under 50 µs). The frame time
// is one fixed step, so the physics-step and after-frame passes are part of it.
void BM_FrameOf10kObjects(benchmark::State& state) {
    Engine engine{quietConfig()};
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.createObject(std::to_string(i)).add<EmptyFrame>();
    engine.frame(0.02);
    for (auto _ : state) engine.frame(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOf10kObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
  public:
    Routine wait(float seconds) {
        for (;;) co_await waitSeconds(seconds);
    }
};

// 10,000 routines waiting on scaled seconds, all of them resumed every frame (goal: under
// 100 µs a frame). The wait is shorter than a frame, so every routine falls due each time.
void BM_Resume10kRoutines(benchmark::State& state) {
    Engine engine{quietConfig()};
    const int n = static_cast<int>(state.range(0));
    auto& w = engine.createObject("w").add<Waiter>();
    for (int i = 0; i < n; ++i) w.startRoutine(w.wait(0.01f));
    engine.frame(0.02);
    for (auto _ : state) engine.frame(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Resume10kRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same routines with a long wait: what a frame costs while none of them is due.
void BM_Idle10kRoutines(benchmark::State& state) {
    Engine engine{quietConfig()};
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& w = engine.createObject("w").add<Waiter>();
        w.startRoutine(w.wait(1e9f));
    }
    engine.frame(0.02);
    for (auto _ : state) engine.frame(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Idle10kRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Five component types with a few fields each, as a hazard or an enemy template has.
template <int N>
class Part : public Component {
  public:
    float speed = 0;
    int count = 0;
    std::string label;
    Vec2 offset{};
    Ref<SceneObject> target;
    static void describe(TypeBuilder<Part>& t) {
        t.field("speed", &Part::speed)
            .field("count", &Part::count)
            .field("label", &Part::label)
            .field("offset", &Part::offset)
            .field("target", &Part::target);
    }

  protected:
    void onCreate() override { ++count; }
    void onEnable() override { ++count; }
    void onFrame() override {}
};

void registerParts(Engine& engine) {
    auto& t = engine.types();
    t.add<Part<0>>("Part");
    t.add<Part<1>>("PartB");
    t.add<Part<2>>("PartC");
    t.add<Part<3>>("PartD");
    t.add<Part<4>>("PartE");
}

const char* kFiveParts = R"({"name": "Fireball", "tag": "Enemy", "components": [
    {"type": "Part", "fields": {"speed": 3.5, "label": "a", "target": "."}},
    {"type": "PartB", "fields": {"count": 2, "offset": [1, 2]}},
    {"type": "PartC", "fields": {"speed": 1}},
    {"type": "PartD"},
    {"type": "PartE", "fields": {"label": "fire"}}]})";

// Instantiating a template of one object with five components (goal: under 5 µs). Every 1,000
// copies are removed outside the timing, so the scene does not grow without end.
void BM_InstantiateFiveComponentTemplate(benchmark::State& state) {
    Engine engine{quietConfig()};
    registerParts(engine);
    Template fireball("Fireball",
                      Document::readTemplate(engine, Json::parse(kFiveParts), "inline", "Fireball"));
    std::vector<SceneObject*> made;
    made.reserve(1000);
    for (auto _ : state) {
        made.push_back(&engine.instantiate(fireball, Vec3{1, 2, 0}, 0));
        if (made.size() == 1000) {
            state.PauseTiming();
            for (auto* o : made) engine.remove(*o);
            made.clear();
            engine.frame(0.02);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateFiveComponentTemplate)->Unit(benchmark::kMicrosecond);

// Loading a scene file of 2,000 objects (goal: under 50 ms): parse, check, unload the previous
// scene, build, creation hooks. Objects come in groups: a parent with three components and
// references, and a child.
void BM_LoadSceneOf2000Objects(benchmark::State& state) {
    Scratch dir;
    const int groups = static_cast<int>(state.range(0)) / 2;
    std::string text = R"({"objects": [)";
    for (int i = 0; i < groups; ++i) {
        std::string name = "Obj" + std::to_string(i);
        if (i) text += ",\n";
        text += R"({"name": ")" + name + R"(", "id": "o)" + std::to_string(i) +
                R"(", "tag": "Enemy", "position": [)" + std::to_string(i) + R"(, 2], "rotation": 10,
            "components": [
              {"type": "Part", "fields": {"speed": 2.5, "label": "x", "target": ")" +
                name + R"(/Child"}},
              {"type": "PartB", "fields": {"count": 3, "offset": {"x": 1, "y": 2}, "target": "#o)" +
                std::to_string(i / 2) + R"("}},
              {"type": "PartC"}],
            "children": [{"name": "Child", "position": [0, 1], "components": [{"type": "PartD"}]}]})";
    }
    text += "]}";
    auto file = dir.path / "assets" / "scenes" / "Big.json";
    std::ofstream(file) << text;
    Engine engine{quietConfig(dir.path / "assets")};
    registerParts(engine);
    for (auto _ : state) {
        engine.loadSceneFile(file);
        benchmark::DoNotOptimize(engine.objects().size());
    }
    state.counters["objects"] = static_cast<double>(engine.objects().size());
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSceneOf2000Objects)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace booster
