#include "app/Setup.h"

#include "app/FpsOverlay.h"
#include "app/SaveNotice.h"

#include "camera/CameraTypes.h"
#include "enemies/EnemyTypes.h"
#include "enemies/InfectionTypes.h"
#include "hazards/HazardTypes.h"
#include "hazards/LavaTypes.h"
#include "level/Game_Settings.h"
#include "level/LevelTypes.h"
#include "level/MenuTypes.h"
#include "level/PauseTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "player/Button_Behaviour.h"
#include "player/PlayerTypes.h"
#include "services/InterstitialAdService.h"
#include "world/CollectableTypes.h"
#include "world/MotionTypes.h"
#include "world/PropTypes.h"

namespace booster::app {

void registerAllTypes(TypeRegistry& types) {
    registerPhysicsTypes(types);
    registerRenderTypes(types);
    registerAnimTypes(types);
    registerAudioTypes(types);
    registerUiTypes(types);
    registerJoystickTypes(types);
    registerButtonBehaviourType(types);
    registerPlayerTypes(types);
    registerCameraTypes(types);
    registerLevelTypes(types);
    registerPauseTypes(types);
    registerMenuTypes(types);
    registerWorldTypes(types);
}

void registerWorldTypes(TypeRegistry& types) {
    registerEnemyTypes(types);
    registerInfectionTypes(types);
    registerLavaTypes(types);
    registerMotionTypes(types);
    registerCollectableTypes(types);
    registerPropTypes(types);
    registerHazardTypes(types);
}

void setUpSubsystems(Engine& engine, const Options& o, const std::filesystem::path& dataDir) {
    const bool window = !o.headless;
    // Before any device opens, so that the one line the player needs is not buried in noise.
    if (window && !displayAvailable()) throw NoDisplayError();
    auto& store = engine.addSystem<Store>(dataDir);

    InputConfig inputConfig;
    inputConfig.devices = window;
    // Headless runs replay scripts with the shipped bindings, whatever the player rebound.
    if (window) inputConfig.bindingsFile = BindingOverrides::fileIn(inputConfig.configDir);
    auto& input = engine.addSystem<Input>(engine, inputConfig);
    if (o.inputScript) input.loadScript(*o.inputScript);
    if (o.record) input.startRecording(*o.record);

    engine.addSystem<Physics>(engine);
    engine.addSystem<Audio>(engine, AudioConfig{window ? AudioBackend::OpenAL : AudioBackend::Headless});
    Game_Settings::applyVolumes(engine);

    ServicesConfig services;
    services.headless = !window;
    services.dataDir = dataDir;
    auto& outside = engine.addSystem<Services>(services);
    // The desktop shows interstitials of the game's own; headless runs record the calls instead.
    if (window) outside.setAds(std::make_unique<InterstitialAdService>(engine));

    // Headless runs draw only when a screenshot is wanted; the picture then comes from the
    // software renderer, which needs no display.
    if (window || o.screenshot) {
        RenderConfig render;
        render.backend = window ? RenderBackend::Window : RenderBackend::Offscreen;
        if (window) {
            const PixelSize size = Game_Settings::windowSize(store);
            render.width = size.width;
            render.height = size.height;
        } else {
            render.width = 1920;
            render.height = 1080;
        }
        if (o.width && o.height) {
            render.width = *o.width;
            render.height = *o.height;
        }
        render.fullscreen = o.fullscreen.value_or(window && Game_Settings::fullscreen(store));
        if (o.debugLines) render.debugLines = true;
        if (o.windowDrawing) render.windowDrawing = *o.windowDrawing;
        auto& renderer = engine.addSystem<Renderer>(engine, render);
        // F11 and Alt+Enter are remembered as the options screen's switch is.
        if (window)
            renderer.onFullscreenChanged = [&store](bool on) {
                store.setInt(Game_Settings::Fullscreen, on ? 1 : 0);
            };
        addSaveNotice(engine, renderer);
        // A headless screenshot needs only its last frame drawn.
        if (!window) renderer.setDrawing(false);
        if (o.showFps) engine.addSystem<FpsOverlay>(engine, renderer);
    }
    // After the renderer, so that pointer hit tests see this frame's view size.
    engine.addSystem<UiSystem>(engine);
}

int finishRun(Engine& engine, const Options& o) {
    if (o.screenshot) {
        auto* r = engine.system<Renderer>();
        if (!r || !r->saveScreenshot(*o.screenshot)) {
            log::error("could not write the screenshot " + o.screenshot->string());
            return 1;
        }
    }
    if (auto* input = engine.system<Input>(); input && input->recording()) input->stopRecording();
    return 0;
}

}  // namespace booster::app
