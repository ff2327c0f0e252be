#pragma once
// How a window's picture reaches the screen. Where the "GPU" SDL is given is itself a software
// rasteriser (Mesa's llvmpipe on a machine without a graphics card, a virtual machine, a remote
// desktop), every drawing call goes through its general pipeline and costs several times what
// the game's own software finish does; there the window is drawn as the offscreen image is and
// only the finished pixels are handed to the window.
#include <optional>
#include <string_view>

namespace booster {

enum class WindowDrawing {
    Auto,      // the GPU, unless it is a software rasteriser
    Gpu,       // SDL's accelerated renderer (or SDL's own software one when there is none)
    Software,  // the game's software drawing, finished straight into the window's pixels
};

// "auto", "gpu" or "software"; none for anything else.
std::optional<WindowDrawing> windowDrawingNamed(std::string_view name);
const char* nameOf(WindowDrawing drawing);

// Whether a renderer draws on the CPU: `sdlName` is SDL's name for it ("opengl", "software",
// "direct3d"...), `deviceName` what its graphics API reports (OpenGL's GL_RENDERER; may be empty).
bool isSoftwareRasteriser(std::string_view sdlName, std::string_view deviceName);

// The way a window draws: `asked` unless it is Auto, else by the renderer SDL made (never Auto).
WindowDrawing chooseWindowDrawing(WindowDrawing asked, std::string_view sdlName, std::string_view deviceName);

}  // namespace booster
