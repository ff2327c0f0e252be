#pragma once
// The sound generator's kit: layers (one oscillator or noise each, with an envelope and a pitch
// slide), note helpers and the mixer. A sound of its own goes in a new source file of this
// folder, registered with
//
//     static sfxgen::RegisterSound reg("Alarm", [] { return sfxgen::Sound{...}; });
//
// (or several at once with RegisterSounds) and is then written by every run of the generator.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace sfxgen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Layer {
    Wave wave = Wave::Square;
    double start = 0;     // seconds from the start of the sound
    double length = 0.2;  // seconds, attack to end of release
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end (0: no slide); the slide is exponential
    double attack = 0.005, decay = 0.05, sustain = 0.6, release = 0.05;  // seconds, level, seconds
    double volume = 0.5;
    double duty = 0.5;                       // square waves
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    double lowpass = 1;                      // 0..1, one-pole smoothing of the output (1: none)
};

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : s_(seed) {}
    double next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<double>(s_ >> 8) / 8388608.0 - 1.0;
    }

  private:
    std::uint32_t s_;
};

inline double envelope(const Layer& l, double t) {
    if (t < 0 || t >= l.length) return 0;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.decay) return 1 - (1 - l.sustain) * (t / l.decay);
    const double releaseAt = l.length - l.attack - l.release;
    if (t < releaseAt) return l.sustain;
    return l.sustain * std::max(0.0, 1 - (t - releaseAt) / l.release);
}

// Mixes a layer into `out`; with `wrap` the tail past the end comes back in at the start (loops).
inline void render(const Layer& l, std::vector<double>& out, std::uint32_t seed, bool wrap = false) {
    Noise noise(seed);
    double phase = 0, smooth = 0, held = 0;
    const auto n = static_cast<std::size_t>(l.length * kRate);
    const auto first = static_cast<std::size_t>(l.start * kRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = l.freq;
        if (l.freqEnd > 0) f = l.freq * std::pow(l.freqEnd / l.freq, t / l.length);
        if (l.vibratoDepth > 0) f *= std::pow(2.0, l.vibratoDepth * std::sin(2 * kPi * l.vibratoHz * t) / 12);
        const double prev = phase;
        phase += f / kRate;
        phase -= std::floor(phase);
        double v = 0;
        switch (l.wave) {
            case Wave::Sine:
                v = std::sin(2 * kPi * phase);
                break;
            case Wave::Square:
                v = phase < l.duty ? 1 : -1;
                break;
            case Wave::Saw:
                v = 2 * phase - 1;
                break;
            case Wave::Triangle:
                v = 4 * std::abs(phase - 0.5) - 1;
                break;
            case Wave::Noise:
                // Sample-and-hold at the layer's frequency: low frequencies rumble, high ones hiss.
                if (phase < prev || i == 0) held = noise.next();
                v = held;
                break;
        }
        smooth += l.lowpass * (v - smooth);
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        out[at] += smooth * envelope(l, t) * l.volume;
    }
}

struct Sound {
    double length;
    std::vector<Layer> layers;
    bool loop = false;
    double highpass = 0;  // Hz; takes out the offset that narrow square waves leave (0: off)
};

// A one-pole high-pass over the mix; a loop is filtered twice round so that its seam stays smooth.
inline void highpass(std::vector<double>& mix, double hz, bool loop) {
    if (hz <= 0 || mix.empty()) return;
    const double a = 1.0 / (1.0 + 2 * kPi * hz / kRate);
    double prevIn = loop ? mix.back() : mix.front(), prevOut = 0;
    auto pass = [&](bool write) {
        for (double& v : mix) {
            const double out = a * (prevOut + v - prevIn);
            prevIn = v;
            prevOut = out;
            if (write) v = out;
        }
    };
    if (loop) pass(false);
    pass(true);
}

inline double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

inline Layer tone(Wave w, double start, double length, double freq, double freqEnd, double volume) {
    Layer l;
    l.wave = w;
    l.start = start;
    l.length = length;
    l.freq = freq;
    l.freqEnd = freqEnd;
    l.volume = volume;
    return l;
}

inline Layer noiseBurst(double start, double length, double freq, double freqEnd, double volume,
                        double lowpass) {
    Layer l = tone(Wave::Noise, start, length, freq, freqEnd, volume);
    l.lowpass = lowpass;
    l.attack = 0.002;
    l.decay = length * 0.3;
    l.sustain = 0.4;
    l.release = length * 0.5;
    return l;
}

inline std::vector<std::int16_t> synthesize(const Sound& s) {
    std::vector<double> mix(static_cast<std::size_t>(s.length * kRate), 0.0);
    std::uint32_t seed = 12345;
    for (const Layer& l : s.layers) render(l, mix, seed++, s.loop);
    highpass(mix, s.highpass, s.loop);
    // Normalise to a common peak so that effects sit at similar loudness.
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? 0.85 / peak : 0;
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767));
    if (!s.loop) {
        // A short fade at the very end, in case a layer was still sounding.
        const std::size_t fade = std::min<std::size_t>(out.size(), kRate / 200);
        for (std::size_t i = 0; i < fade; ++i) {
            auto& v = out[out.size() - 1 - i];
            v = static_cast<std::int16_t>(v * static_cast<double>(i) / fade);
        }
    }
    return out;
}

using SoundMaker = std::function<Sound()>;
struct NamedSound {
    std::string name;
    SoundMaker make;
};
// In registration order; main() reports a name registered twice.
inline std::vector<NamedSound>& registeredSounds() {
    static std::vector<NamedSound> sounds;
    return sounds;
}
struct RegisterSound {
    RegisterSound(const char* name, SoundMaker make) {
        registeredSounds().push_back({name, std::move(make)});
    }
};
struct RegisterSounds {
    RegisterSounds(std::initializer_list<std::pair<const char*, SoundMaker>> sounds) {
        for (const auto& [name, make] : sounds) registeredSounds().push_back({name, make});
    }
};

}  // namespace sfxgen
