// sfxgen: makes the game's sound effects and music from a few lines of synthesis each, so that
// every sound can be tuned and rebuilt from source.
//
//   sfxgen OUT_DIR            writes every sound as OUT_DIR/<Name>.wav
//   sfxgen OUT_DIR Name...    writes only those
//   sfxgen --list             prints the names
//
// Output: WAV, 22050 Hz, mono, 16-bit. Noise comes from a fixed seed, so a rebuild gives the same
// bytes. The sounds live in the other source files of this folder, each registered through
// SfxKit.h.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SfxKit.h"
#include "platform/audio/Wav.h"

int main(int argc, char** argv) {
    std::map<std::string, sfxgen::SoundMaker> sounds;
    for (const sfxgen::NamedSound& s : sfxgen::registeredSounds()) {
        if (!sounds.emplace(s.name, s.make).second) {
            std::fprintf(stderr, "sfxgen: two sounds are named %s\n", s.name.c_str());
            return 2;
        }
    }
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (auto& [name, _] : sounds) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: sfxgen OUT_DIR [Name...] | sfxgen --list\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<std::string> wanted(argv + 2, argv + argc);
    if (wanted.empty())
        for (auto& [name, _] : sounds) wanted.push_back(name);
    int rc = 0;
    for (const auto& name : wanted) {
        auto it = sounds.find(name);
        if (it == sounds.end()) {
            std::fprintf(stderr, "sfxgen: no sound named %s (see --list)\n", name.c_str());
            rc = 2;
            continue;
        }
        auto samples = sfxgen::synthesize(it->second());
        auto file = dir / (name + ".wav");
        if (!booster::wav::write(file, sfxgen::kRate, 1, samples)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", file.string().c_str());
            rc = 1;
            continue;
        }
        std::printf("%s  %.2f s\n", file.string().c_str(),
                    static_cast<double>(samples.size()) / sfxgen::kRate);
    }
    return rc;
}
