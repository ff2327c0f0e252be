#pragma once
// The booster command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/WindowDrawing.h"

namespace booster::app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::string> scene;  // name or index; the first scene when absent
    std::optional<long> frames;        // stop after this many frames
    std::optional<double> dt;          // fixed frame time; real time when absent (windowed)
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> activity;  // what the components did, written at the end
    std::optional<bool> fullscreen;
    // --size WxH: the window's size for this run, or the headless picture's (1920 × 1080 by default).
    std::optional<int> width, height;
    bool debugLines = false;
    bool deleteSaves = false;
    bool dumpStore = false;
    std::optional<int> maxFps;  // frame cap of a windowed run; 0 for none
    bool showFps = false;       // draw the frame time and rate in a corner
    bool verbose = false;       // -v: also the debug lines
    bool quiet = false;         // -q: only warnings and errors
    // --renderer: how the window is drawn (the renderer's choice when absent)
    std::optional<WindowDrawing> windowDrawing;
    bool listTypes = false;
    // booster check [SCENE...]: the level checker, on these scenes (names or indices) or on all.
    bool check = false;
    std::vector<std::string> checkScenes;
};

// Exit statuses of the booster command.
constexpr int kExitOk = 0, kExitRuntime = 1, kExitUsage = 2;

// Parses argv; on a mistake returns none and sets `error` to a message for the user.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
// What `booster --version` says under the version: the licence of the code and the art.
const char* licenceNotice();

}  // namespace booster::app
