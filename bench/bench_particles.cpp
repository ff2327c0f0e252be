// Particles: stepping 2,000 live particles, and drawing them at 640×360 scaled to 1920×1080 as
// one emitter's batch beside the same squares as 2,000 sprite objects.
#include <benchmark/benchmark.h>

#include <string>

#include "RenderBench.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using namespace booster;

// Serves as both the emitter's cap and the burst size, so one burst asks for exactly as many
// particles as the cap allows.
constexpr int kParticles = 2000;

// Builds one world in either of two forms: the particles stay in the emitter, or each one's
// position goes to a sprite object of its own. The raw pointers refer to things made through the
// engine member, so use them only while the Scene lives.
struct Scene {
    Engine engine{EngineConfig{Assets::defaultRoot(), 7, false}};
    Renderer* renderer = nullptr;
    ParticleEmitter* emitter = nullptr;

    explicit Scene(bool asSprites) {
        SceneObject* cam = nullptr;
        renderer = &bench::addGameScreen(engine, cam);
        auto& o = engine.createObject("Snow");
        emitter = &o.add<ParticleEmitter>();
        // The single burst below is then the only source of particles, which keeps the count fixed
        // while the benchmarks run.
        emitter->emitting = false;
        emitter->maxParticles = kParticles;
        emitter->area = {40, 22};          // the whole view
        emitter->lifetime = {1e9f, 1e9f};  // alive however long the benchmark steps them
        emitter->speed = {0.2f, 0.6f};
        emitter->spread = 360;
        emitter->size = {0.125f, 0.25f};
        emitter->sprite = engine.assets().get<Sprite>("fx/snowflake");
        emitter->endTint = {1, 1, 1, 1};
        emitter->Burst(kParticles);
        if (asSprites) {
            for (std::size_t i = 0; i < emitter->particles().size(); ++i) {
                auto& s = engine.createObject("Flake" + std::to_string(i));
                s.setPosition({emitter->worldPosition(emitter->particles()[i]), 0});
                s.add<SpriteRenderer>().sprite = emitter->sprite;
            }
            // Must follow the loop, which reads the particles' positions; without it the emitter's
            // batch would be drawn along with the sprites.
            emitter->Clear();
        }
        engine.frame(0.02);  // starts and uploads
    }
};

// Calls the emitter directly rather than running engine frames, so no other object's work is
// timed. Each iteration continues from the last one's state; a lifetime of 1e9 s covers 5e10 steps
// of 0.02 s.
void BM_Step2000Particles(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) {
        scene.emitter->simulate(0.02f);
        benchmark::DoNotOptimize(scene.emitter->particles().data());
    }
}
BENCHMARK(BM_Step2000Particles)->Unit(benchmark::kMicrosecond);

// Nothing is simulated between iterations, so each one draws the particles where the constructor's
// frame left them.
void BM_Draw2000ParticlesInOneBatch(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) scene.renderer->renderNow();
}
BENCHMARK(BM_Draw2000ParticlesInOneBatch)->Unit(benchmark::kMillisecond);

void BM_Draw2000SpritesForComparison(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.renderer->renderNow();
}
BENCHMARK(BM_Draw2000SpritesForComparison)->Unit(benchmark::kMillisecond);

}  // namespace
