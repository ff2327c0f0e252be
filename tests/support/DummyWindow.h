#pragma once
// A real window for tests, on SDL's display-less "dummy" video driver (it draws in software and
// can be resized). Header only: the support library itself does not link the renderer.
#include <SDL.h>

#include <cstdlib>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace booster::test {

// A w × h window added to `engine`; none when SDL has no dummy driver here.
inline Renderer* addDummyWindow(Engine& engine, int w, int h) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RenderConfig rc{RenderBackend::Window, w, h};
    rc.drainEvents = true;
    rc.vsync = false;
    rc.debugLines = false;
    try {
        return &engine.addSystem<Renderer>(engine, rc);
    } catch (const std::exception&) {
        return nullptr;
    }
}

inline void resizeDummyWindow(Renderer& renderer, int w, int h) {
    SDL_SetWindowSize(renderer.sdlWindow(), w, h);
}

}  // namespace booster::test
