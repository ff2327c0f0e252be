#pragma once
// Helpers shared by the audio tests.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace booster::test {

// A sine tone of `seconds` at `rate` frames a second.
inline std::vector<std::int16_t> sine(double seconds, int rate = 22050, double hz = 440, double level = 0.5) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(level * 32767 * std::sin(2 * 3.14159265358979 * hz * i / rate));
    return s;
}

// A clip exactly `seconds` long (1000 frames a second keeps the arithmetic plain).
inline std::shared_ptr<AudioClip> clipOf(double seconds, const std::string& name = "Tone") {
    return AudioClip::fromSamples(name, 1000, 1, sine(seconds, 1000, 50));
}

// A fresh object carrying one source with `clip`.
inline AudioSource& sourceWith(Engine& engine, std::shared_ptr<AudioClip> clip,
                               const std::string& name = "Speaker") {
    auto& source = engine.createObject(name).add<AudioSource>();
    source.setClip(std::move(clip));
    return source;
}

// Where OpenAL Soft writes what it mixes, for this test process (see MixerEnvironment.cpp).
const std::string& mixerRecordingFile();

}  // namespace booster::test
