// One frame of 2,000 sprites and 50 text labels, drawn by the software renderer at 640×360 and
// scaled to a 1920×1080 image.
#include <benchmark/benchmark.h>

#include <string>

#include "RenderBench.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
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

}  // namespace
