// A headless frame of each shipped level, as the game runs it with no window: every type, the
// app's subsystems, the level's scene. The player stands still; the level is loaded afresh
// every 20 seconds of game time outside the timing, so that the frames measured stay frames of
// the level (not of a game-over screen).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/Setup.h"
#include "platform/core/Engine.h"

namespace {
using namespace booster;
namespace fs = std::filesystem;

constexpr double kDt = 0.02;
constexpr int kFramesPerLoad = 1000;

struct Game {
    // A folder of its own: the store of the game before may still be writing to its own.
    inline static int made = 0;
    fs::path data = fs::temp_directory_path() /
                    ("booster-bench-frame-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    Engine engine{EngineConfig{Assets::defaultRoot(), 1, true}};

    explicit Game(const std::string& level) {
        fs::create_directories(data);
        app::registerAllTypes(engine.types());
        app::Options o;
        o.headless = true;
        o.dt = kDt;
        app::setUpSubsystems(engine, o, data);
        open(level);
    }
    ~Game() {
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    void open(const std::string& level) {
        engine.loadSceneNow(level);
        for (int i = 0; i < 10; ++i) engine.frame(kDt);
    }
};

void BM_HeadlessLevelFrame(benchmark::State& state, const std::string& level) {
    Game game(level);
    std::size_t objects = game.engine.objects().size(), components = 0;
    for (SceneObject* o : game.engine.objects()) components += o->components().size();
    int frames = 0;
    for (auto _ : state) {
        game.engine.frame(kDt);
        if (++frames == kFramesPerLoad) {
            state.PauseTiming();
            game.open(level);
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = double(objects);
    state.counters["components"] = double(components);
}

const bool registered = [] {
    for (int n = 1; n <= 5; ++n) {
        const std::string level = "Lab_Level_" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_HeadlessLevelFrame/" + level).c_str(), BM_HeadlessLevelFrame, level)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
