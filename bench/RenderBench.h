#pragma once
// What the drawing benchmarks share: an offscreen 1920×1080 renderer with a pixel-perfect camera
// of the game's 640×360 frame, so that they measure what a player's screen costs.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

namespace booster::bench {

// The renderer, and the camera's object for more components.
inline Renderer& addGameScreen(Engine& engine, SceneObject*& cameraObject) {
    registerRenderTypes(engine.types());
    Renderer& renderer =
        engine.addSystem<Renderer>(engine, RenderConfig{RenderBackend::Offscreen, 1920, 1080});
    renderer.setDebugLines(false);
    auto& cam = engine.createObject("GUI_Camera");
    cam.add<Camera>();
    auto& ppc = cam.add<PixelPerfectCamera>();
    ppc.refResolutionX = 640;
    ppc.refResolutionY = 360;
    ppc.assetsPixelsPerUnit = 16;
    cameraObject = &cam;
    return renderer;
}

}  // namespace booster::bench
