// One headless frame of the sandbox level while the player runs back and forth and jumps: the
// controller's probes, the states, the zones, the countdown and its label, physics, animation,
// the interface layout and the silent audio clock, as the headless game runs them (goal: under
// 100 µs). Each frame is one fixed step of 0.02 s.
#include <benchmark/benchmark.h>

#include "app/Setup.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "player/Player_Base_Class.h"

namespace booster {
namespace {

void BM_SandboxFrameWithThePlayerMoving(benchmark::State& state) {
    Engine engine(EngineConfig{BOOSTER_SOURCE_ASSETS, 1, true});
    app::registerAllTypes(engine.types());
    engine.addSystem<Store>(std::filesystem::path{});
    Input& input = engine.addSystem<Input>(engine);
    engine.addSystem<Physics>(engine);
    engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::Headless});
    engine.addSystem<UiSystem>(engine);
    engine.loadSceneNow("Sandbox");
    for (int i = 0; i < 30; ++i) engine.frame(0.02);
    Player_Base_Class* player = engine.find("Player")->get<Player_Base_Class>();

    // Back and forth on the first stretch of ground, jumping now and then.
    Key held = Key::RightArrow;
    input.queue({InputEvent::Kind::KeyDown, held});
    long frame = 0;
    for (auto _ : state) {
        const float x = player->object().position().x;
        const Key want = x > 4 ? Key::LeftArrow : x < -12 ? Key::RightArrow : held;
        if (want != held) {
            input.queue({InputEvent::Kind::KeyUp, held});
            input.queue({InputEvent::Kind::KeyDown, want});
            held = want;
        }
        if (frame % 40 == 0) input.queue({InputEvent::Kind::KeyDown, Key::Space});
        if (frame % 40 == 10) input.queue({InputEvent::Kind::KeyUp, Key::Space});
        engine.frame(0.02);
        ++frame;
    }
    if (!player->isInputEnabled || player->object().position().y < -1)
        state.SkipWithError("the player left the run");
}
BENCHMARK(BM_SandboxFrameWithThePlayerMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace booster
