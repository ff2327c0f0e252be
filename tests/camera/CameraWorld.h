#pragma once
// A headless world for the camera components: scripted input, the render, interface and camera
// types, and scene documents written to a temporary folder. Without a renderer the game sees a
// 1920×1080 screen; withWindow() adds a window on SDL's display-less "dummy" driver, whose size
// a test can change as a rotated or resized screen would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "camera/CameraTypes.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/DummyWindow.h"
#include "support/Support.h"

namespace booster::test {

inline constexpr double kDt = 0.02;  // one physics step per frame

struct CameraWorld {
    TempDir dir;
    Engine engine{EngineConfig{assetsDir(), 1, true}};
    Input* input = nullptr;
    Renderer* renderer = nullptr;

    CameraWorld() {
        input = &engine.addSystem<Input>(engine);
        registerRenderTypes(engine.types());
        registerUiTypes(engine.types());
        registerCameraTypes(engine.types());
    }

    // An offscreen picture of w×h pixels (its size cannot change), with the interface drawn.
    void withOffscreen(int w, int h) {
        RenderConfig rc{RenderBackend::Offscreen, w, h};
        rc.debugLines = false;
        renderer = &engine.addSystem<Renderer>(engine, rc);
        engine.addSystem<UiSystem>(engine);
    }
    // False when SDL has no dummy video driver here.
    bool withWindow(int w, int h) {
        renderer = addDummyWindow(engine, w, h);
        if (!renderer) return false;
        engine.addSystem<UiSystem>(engine);
        return true;
    }
    void resizeWindow(int w, int h) {
        ASSERT_NE(renderer, nullptr);
        resizeDummyWindow(*renderer, w, h);
    }

    void frames(int n) { runFrames(engine, n, kDt); }
    // One frame whose picture is kept for reading (a window's is gone once shown).
    void drawnFrame() {
        renderer->captureNextFrame();
        frames(1);
    }
    // How many pixels of row y are red.
    int redPixelsInRow(int y) const {
        int n = 0;
        for (int x = 0; x < renderer->screenSize().width; ++x) {
            const Color c = renderer->readPixel(x, y);
            if (c.r > 0.9f && c.g < 0.1f && c.b < 0.1f) ++n;
        }
        return n;
    }
    void wheel(float y) {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.y = y;
        input->queue(e);
    }
    // Loads a scene of these objects (a JSON list body) and runs no frame.
    void load(const std::string& objects) {
        const auto file = dir.write("scene.json", R"({"objects": [)" + objects + "]}");
        engine.loadSceneFile(file);
    }
    SceneObject& obj(const std::string& name) {
        SceneObject* o = engine.find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class T>
    T& comp(const std::string& name) {
        T* c = obj(name).get<T>();
        if (!c) throw std::runtime_error("no such component on " + name);
        return *c;
    }
};

}  // namespace booster::test
