/*
 * Settles whether a window is drawn by the GPU or in software. A setting's text becomes a
 * WindowDrawing through windowDrawingNamed(), and chooseWindowDrawing() resolves Auto by looking
 * for known CPU rasterisers in the renderer's names.
 */
#include "platform/render/WindowDrawing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace booster {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<WindowDrawing> windowDrawingNamed(std::string_view name) {
    // Matches exactly, so "GPU" gives none. A new mode must join this list and the switch in
    // nameOf(), or its name is not recognised.
    for (WindowDrawing d : {WindowDrawing::Auto, WindowDrawing::Gpu, WindowDrawing::Software})
        if (name == nameOf(d)) return d;
    return std::nullopt;
}

const char* nameOf(WindowDrawing drawing) {
    switch (drawing) {
        case WindowDrawing::Gpu:
            return "gpu";
        case WindowDrawing::Software:
            return "software";
        default:
            return "auto";
    }
}

bool isSoftwareRasteriser(std::string_view sdlName, std::string_view deviceName) {
    if (lower(sdlName) == "software") return true;
    // Mesa's rasterisers (also under zink or another layer, which names the one beneath),
    // Windows' GDI OpenGL and its Direct3D fallback, and Apple's.
    const std::string device = lower(deviceName);
    // These must be lower case, as the device name has been lowered. They are searched for
    // anywhere in it, since drivers add versions and other details; an empty name matches none.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer",
                            "gdi generic", "basic render driver"})
        if (device.find(cpu) != std::string::npos) return true;
    return false;
}

WindowDrawing chooseWindowDrawing(WindowDrawing asked, std::string_view sdlName,
                                  std::string_view deviceName) {
    if (asked != WindowDrawing::Auto) return asked;
    return isSoftwareRasteriser(sdlName, deviceName) ? WindowDrawing::Software : WindowDrawing::Gpu;
}

}  // namespace booster
