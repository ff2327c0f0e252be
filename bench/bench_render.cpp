// One frame of 2,000 sprites and 50 text labels, drawn by the software renderer at 640×360 and
// scaled to a 1920×1080 image.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using namespace booster;

struct Scene {
    Engine engine{EngineConfig{Assets::defaultRoot(), 7, false}};
    Renderer* renderer = nullptr;
    PostProcessLayer* filter = nullptr;

    Scene() {
        registerRenderTypes(engine.types());
        renderer = &engine.addSystem<Renderer>(engine, RenderConfig{RenderBackend::Offscreen, 1920, 1080});
        renderer->setDebugLines(false);
        auto& cam = engine.createObject("GUI_Camera");
        cam.add<Camera>();
        auto& ppc = cam.add<PixelPerfectCamera>();
        ppc.refResolutionX = 640;
        ppc.refResolutionY = 360;
        ppc.assetsPixelsPerUnit = 16;
        filter = &cam.add<PostProcessLayer>();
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

}  // namespace
