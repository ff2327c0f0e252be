#pragma once
// The level checker (booster check): builds every scene as the game would, runs its first frames
// headlessly and reports what would break it. The checks judge the built world (objects,
// colliders, components), not the files, so they hold however a level was written.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Options.h"

namespace booster::app {

struct Finding {
    std::string file;   // "assets/scenes/Lab_Level_1.json"; empty when the message names it
    std::string place;  // the object's path in the scene ("World/Goal"); empty: the whole file
    std::string message;
    // "file: place: message"
    std::string text() const;
};

struct CheckSettings {
    std::filesystem::path assetsDir;
    // Names or indices of the scene order; empty: every scene, and every template as well.
    std::vector<std::string> scenes;
    int frames = 10;
    double dt = 0.02;
};

struct UnknownScene : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Throws UnknownScene for a name the scene order lacks.
std::vector<Finding> check(const CheckSettings& settings);

// booster check: prints the findings; 0 when there are none, 1 with findings (or a broken asset
// folder), 2 for a scene the scene order lacks.
int runCheck(const Options& options);

}  // namespace booster::app
