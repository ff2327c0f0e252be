// One frame of 2,000 sprites and 50 text labels, drawn by the software renderer at 640×360 and
// scaled to a 1920×1080 image; and a frame of the largest shipped level, finished (retro filter,
// enlargement) by the renderer's own code and, for comparison, by SDL's passes as before; and
// that frame in a 1920×1080 window drawn either way, where there is a display (run under
// `xvfb-run -s "-screen 0 1920x1080x24"`: without a GPU its OpenGL is llvmpipe).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "RenderBench.h"
#include "app/Options.h"
#include "app/Setup.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileMapRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

namespace {
using namespace booster;

struct Scene {
    Engine engine{EngineConfig{Assets::defaultRoot(), 7, false}};
    Renderer* renderer = nullptr;
    PostProcessLayer* filter = nullptr;

    explicit Scene(bool labelsByHand = true) {
        SceneObject* cam = nullptr;
        renderer = &bench::addGameScreen(engine, cam);
        filter = &cam->add<PostProcessLayer>();
        filter->setEnabled(false);
        const char* names[] = {"props/crate", "props/vaccine", "props/heart",   "props/virus_0",
                               "tiles/grass", "player/idle_0", "player/walk_1", "tiles/stone"};
        Random& rnd = engine.random();
        for (int i = 0; i < 2000; ++i) {
            auto& o = engine.createObject("S" + std::to_string(i));
            // the view is 40×22.5 units around the origin
            o.setPosition({rnd.range(-20.0f, 20.0f), rnd.range(-11.0f, 11.0f), 0});
            auto& sr = o.add<SpriteRenderer>();
            sr.sprite = engine.assets().get<Sprite>(names[i % 8]);
            sr.sortingOrder = i % 5;
            sr.flipX = i % 3 == 0;
        }
        auto font = engine.assets().get<Font>("pixel");
        if (labelsByHand)
            renderer->addOverlay(0, [font](Renderer& r) {
                for (int i = 0; i < 50; ++i)
                    r.drawText(*font, "SCORE: " + std::to_string(1000 + i * 37),
                               {float(30 + (i % 5) * 370), float(20 + (i / 5) * 100)}, 24, {1, 1, 0.6f, 1});
            });
        engine.frame(0.02);  // starts and uploads
    }
};

void BM_Frame2000SpritesAnd50Labels(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.renderer->renderNow();
}
BENCHMARK(BM_Frame2000SpritesAnd50Labels)->Unit(benchmark::kMillisecond);

void BM_FrameWithRetroFilter(benchmark::State& state) {
    Scene scene;
    scene.filter->setEnabled(true);
    for (auto _ : state) scene.renderer->renderNow();
}
BENCHMARK(BM_FrameWithRetroFilter)->Unit(benchmark::kMillisecond);

// The same frame with the 50 labels as the game makes them: Text components on a canvas,
// laid out and drawn by the interface layer.
void BM_Frame2000SpritesAndCanvasWith50Texts(benchmark::State& state) {
    Scene scene(false);
    Engine& e = scene.engine;
    registerUiTypes(e.types());
    auto& ui = e.addSystem<UiSystem>(e);
    auto& canvasObject = e.createObject("Canvas");
    auto& canvas = canvasObject.add<Canvas>();
    canvas.scaleWithScreenSize = true;
    for (int i = 0; i < 50; ++i) {
        auto& label = e.createObject("Label" + std::to_string(i), &canvasObject);
        auto& rect = label.add<UiRect>();
        rect.setAnchors({0, 1}, {0, 1});
        rect.pivot = {0, 1};
        rect.setAnchoredPosition({float(10 + (i % 5) * 125), float(-8 - (i / 5) * 34)});
        rect.setSizeDelta({120, 10});
        auto& text = label.add<Text>();
        text.setText("SCORE: " + std::to_string(1000 + i * 37));
        text.setColor({1, 1, 0.6f, 1});
    }
    e.frame(0.02);
    for (auto _ : state) {
        ui.layout();
        scene.renderer->renderNow();
    }
}
BENCHMARK(BM_Frame2000SpritesAndCanvasWith50Texts)->Unit(benchmark::kMillisecond);

// The real game headless, with an offscreen 1920×1080 renderer, on the shipped level whose map
// is largest, six seconds after its start (its title shown and gone).
struct Level {
    // Made before the engine and removed after it, which writes the store as it ends.
    struct DataDir {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("booster-bench-render-" + std::to_string(::getpid()));
        DataDir() { std::filesystem::create_directories(path); }
        ~DataDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } data;
    Engine engine{EngineConfig{Assets::defaultRoot(), 1, true}};
    Renderer* renderer = nullptr;
    std::string name;

    explicit Level(bool sdlFinish, std::optional<WindowDrawing> window = {}) {
        app::registerAllTypes(engine.types());
        app::Options o;
        o.headless = true;
        app::setUpSubsystems(engine, o, data.path);
        RenderConfig config{window ? RenderBackend::Window : RenderBackend::Offscreen, 1920, 1080};
        config.debugLines = false;
        config.sdlFinish = sdlFinish;
        config.vsync = false;
        config.drainEvents = true;  // headless input reads no events
        if (window) config.windowDrawing = *window;
        renderer = &engine.addSystem<Renderer>(engine, config);
        renderer->setDrawing(false);
        name = largest();
        engine.loadSceneNow(name);
        for (int i = 0; i < 300; ++i) engine.frame(0.02);  // past the level's title
    }
    std::string largest() {
        std::string best;
        int area = -1;
        for (const auto& s : engine.scenes().all()) {
            if (s.name.rfind("Lab_Level_", 0) != 0) continue;
            engine.loadSceneNow(s.name);
            for (TileMapRenderer* t : engine.findAll<TileMapRenderer>())
                if (t->map && t->map->width() * t->map->height() > area) {
                    area = t->map->width() * t->map->height();
                    best = s.name;
                }
        }
        return best;
    }
    void setFilter(bool on) {
        for (PostProcessLayer* f : engine.findAll<PostProcessLayer>()) f->setEnabled(false);
        if (on) {
            Camera* main = renderer->mainCamera();
            auto* f = main->get<PostProcessLayer>();
            (f ? *f : main->object().add<PostProcessLayer>()).setEnabled(true);
        }
    }
};

// Args: whether SDL's passes finish the frame (the renderer before it finished the offscreen
// image itself), and whether the retro filter is on. Before and after run in one process, so
// that they meet the same machine.
void BM_LargestLevelFrame(benchmark::State& state) {
    Level level(state.range(0) != 0);
    level.setFilter(state.range(1) != 0);
    level.renderer->renderNow();
    for (auto _ : state) level.renderer->renderNow();
    state.SetLabel(level.name + (state.range(0) ? ", before: SDL's passes" : ", the renderer's own finish") +
                   (state.range(1) ? ", retro filter" : ""));
}
BENCHMARK(BM_LargestLevelFrame)
    ->ArgNames({"sdl", "filter"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// Args: 1 for the window on SDL's renderer (the GPU, or what stands in for one), 0 for the
// game's own software drawing into the window's pixels; and the retro filter. A frame includes
// handing the picture to the display.
void BM_LargestLevelWindowFrame(benchmark::State& state) {
    if (!displayAvailable()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Level level(false, state.range(0) ? WindowDrawing::Gpu : WindowDrawing::Software);
    level.setFilter(state.range(1) != 0);
    level.renderer->renderNow();
    for (auto _ : state) level.renderer->renderNow();
    state.SetLabel(level.name + (state.range(0) ? ", SDL's renderer" : ", the game's software drawing") +
                   (state.range(1) ? ", retro filter" : ""));
}
BENCHMARK(BM_LargestLevelWindowFrame)
    ->ArgNames({"sdl", "filter"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
