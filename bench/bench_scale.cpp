// How a frame grows with the scene: N objects, nine in ten of them world props (a sprite and a
// static box collider, spread along the level so that the view holds about as many whatever N
// is) and one in ten interface elements (a rectangle and an image on one canvas). Measured with
// the subsystems a headless run has (physics, silent audio, the interface), and again with the
// offscreen renderer drawing each frame. The goal is 10,000 objects costing at most 11 times
// 1,000; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "RenderBench.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace {
using namespace booster;

struct Scene {
    Engine engine{EngineConfig{Assets::defaultRoot(), 7, false}};

    Scene(int n, bool drawn, bool physics = true) {
        registerPhysicsTypes(engine.types());
        registerUiTypes(engine.types());
        if (physics) engine.addSystem<Physics>(engine);
        engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::Headless});
        if (drawn) {
            SceneObject* cam = nullptr;
            bench::addGameScreen(engine, cam);
        }
        engine.addSystem<UiSystem>(engine);
        const char* names[] = {"props/crate", "props/vaccine", "props/heart", "tiles/stone"};
        Random& rnd = engine.random();
        const int props = n - n / 10;
        // About 1,000 props to a view's width of 40 units, whatever the count.
        const float length = 40.0f * float(props) / 1000.0f;
        for (int i = 0; i < props; ++i) {
            auto& o = engine.createObject("P" + std::to_string(i));
            o.setPosition({rnd.range(-length / 2, length / 2), rnd.range(-11.0f, 11.0f), 0});
            auto& sr = o.add<SpriteRenderer>();
            sr.sprite = engine.assets().get<Sprite>(names[i % 4]);
            sr.sortingOrder = i % 5;
            o.add<BoxCollider>().setSize({0.5f, 0.5f});
        }
        auto& canvasObject = engine.createObject("Canvas");
        canvasObject.add<Canvas>().scaleWithScreenSize = true;
        canvasObject.add<UiRect>();
        for (int i = 0; i < n / 10; ++i) {
            auto& e = engine.createObject("E" + std::to_string(i), &canvasObject);
            auto& r = e.add<UiRect>();
            r.setAnchoredPosition({float(i % 40) * 16 - 320, float(i / 40 % 22) * 16 - 176});
            r.setSizeDelta({12, 12});
            e.add<Image>();
        }
        for (int i = 0; i < 3; ++i) engine.frame(0.02);
    }
};

std::map<std::string, std::map<int, double>> perFrame;  // microseconds, by variant and size

void run(benchmark::State& state, bool drawn, bool physics = true) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(n, drawn, physics);
    for (auto _ : state) scene.engine.frame(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_HeadlessFrame(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same without the physics subsystem: what the engine and the interface cost alone (the
// colliders are then plain components).
void BM_HeadlessFrameWithoutPhysics(benchmark::State& state) {
    run(state, false, false);
}
BENCHMARK(BM_HeadlessFrameWithoutPhysics)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrame(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_DrawnFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Prints the 1k → 10k growth of each variant after the table.
class Growth : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const std::string name = r.benchmark_name();
            const auto slash = name.find('/');
            perFrame[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [variant, sizes] : perFrame) {
            auto small = sizes.find(1000), large = sizes.find(10000);
            if (small == sizes.end() || large == sizes.end() || small->second <= 0) continue;
            std::printf("%s: 10,000 objects cost %.2f x 1,000 (goal: at most 11)\n", variant.c_str(),
                        large->second / small->second);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Growth reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
