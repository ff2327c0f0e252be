// OpenAL Soft reads its configuration once, when the library is first used, so the wave-file
// writer is chosen for the whole test process before any test runs: every "device" the tests
// open writes to a file instead of a sound card, which needs no hardware and lets a test listen
// to what the mixer made.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Kit.h"

namespace booster::test {

namespace {

struct MixerEnvironment {
    std::filesystem::path dir;
    std::string recording;
    MixerEnvironment() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("booster-alsoft-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        recording = (dir / "mix.wav").string();
        auto conf = dir / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\n\n[wave]\nfile = " << recording << "\n";
        ::setenv("ALSOFT_CONF", conf.string().c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    ~MixerEnvironment() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

MixerEnvironment& environment() {
    static MixerEnvironment env;
    return env;
}

// Set up before main(), ahead of any use of OpenAL.
const bool ready = (environment(), true);

}  // namespace

const std::string& mixerRecordingFile() {
    return environment().recording;
}

}  // namespace booster::test
