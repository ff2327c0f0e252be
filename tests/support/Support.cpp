/*
 * Gives tests throwaway directories, the asset and fixture paths set at build time, and fixed-step
 * running of the engine, where runSeconds turns a duration into a frame count for runFrames.
 */
#include "support/Support.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace booster::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        path_ = fs::temp_directory_path() / ("booster-test-" + std::to_string(rd()));
        // False means the name is already taken, so another number is tried; other failures throw.
        if (fs::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempDir::write(const std::string& relative, const std::string& text) const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so the check below also catches an error in the last bytes.
    out.close();
    // A short write (a full temporary disk) would otherwise surface later as a puzzling test failure.
    if (!out) throw std::runtime_error("cannot write the test file " + p.string());
    return p;
}

fs::path assetsDir() {
    return BOOSTER_SOURCE_ASSETS;
}
fs::path fixturesDir() {
    return BOOSTER_TEST_FIXTURES;
}

void runFrames(Engine& engine, int frames, double dt) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
}

void runSeconds(Engine& engine, double seconds, double dt) {
    // Adding 0.5 rounds to the nearest frame: 4.9 seconds at 0.02 gives 245 even if the division
    // lands just below.
    int frames = static_cast<int>(seconds / dt + 0.5);
    runFrames(engine, frames, dt);
}

int temporaryFilesIn(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) ++n;
    return n;
}

}  // namespace booster::test
