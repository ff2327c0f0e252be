// sfxgen: makes the game's sound effects and music from a few lines of synthesis each, so that
// every sound can be tuned and rebuilt from source.
//
//   sfxgen OUT_DIR            writes every sound as OUT_DIR/<Name>.wav
//   sfxgen OUT_DIR Name...    writes only those
//   sfxgen --list             prints the names
//
// Output: WAV, 22050 Hz, mono, 16-bit. Noise comes from a fixed seed, so a rebuild gives the same
// bytes. A sound is a list of layers; each layer is one oscillator (or noise) with its own
// envelope and pitch slide, started at an offset.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/Wav.h"

namespace {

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

double envelope(const Layer& l, double t) {
    if (t < 0 || t >= l.length) return 0;
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.decay) return 1 - (1 - l.sustain) * (t / l.decay);
    const double releaseAt = l.length - l.attack - l.release;
    if (t < releaseAt) return l.sustain;
    return l.sustain * std::max(0.0, 1 - (t - releaseAt) / l.release);
}

// Mixes a layer into `out`; with `wrap` the tail past the end comes back in at the start (loops).
void render(const Layer& l, std::vector<double>& out, std::uint32_t seed, bool wrap = false) {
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
};

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Layer tone(Wave w, double start, double length, double freq, double freqEnd, double volume) {
    Layer l;
    l.wave = w;
    l.start = start;
    l.length = length;
    l.freq = freq;
    l.freqEnd = freqEnd;
    l.volume = volume;
    return l;
}

Layer noiseBurst(double start, double length, double freq, double freqEnd, double volume, double lowpass) {
    Layer l = tone(Wave::Noise, start, length, freq, freqEnd, volume);
    l.lowpass = lowpass;
    l.attack = 0.002;
    l.decay = length * 0.3;
    l.sustain = 0.4;
    l.release = length * 0.5;
    return l;
}

// The level tune: eight bars in A minor over Am F C G, lead, bass and drums; loops seamlessly.
Sound levelMusic() {
    const double beat = 60.0 / 132.0;
    const double step = beat / 2;  // eighth notes
    Sound s{8 * 4 * beat, {}, true};
    const int roots[4] = {-12, -16, -9, -14};  // A3 F3 C4 G3 from A4
    // Lead in eighths, semitones from A4; 99 is a rest.
    const int lead[64] = {0,  3,  7,  3,  12, 10, 7,  99, 5,  7,  8,  7, 5,  3, 0,  99, -4, 0,  3, 0, 8, 7,
                          3,  99, -4, -2, 0,  3,  5,  3,  0,  -2, 3,  7, 10, 7, 15, 14, 10, 99, 3, 5, 7, 10,
                          12, 10, 7,  99, 2,  5,  10, 5,  14, 12, 10, 7, 5,  3, 2,  -2, 0,  99, 0, 99};
    for (int i = 0; i < 64; ++i) {
        if (lead[i] == 99) continue;
        Layer l = tone(Wave::Square, i * step, step * 0.95, note(lead[i]), 0, 0.16);
        l.duty = 0.25;
        l.decay = 0.08;
        l.sustain = 0.5;
        l.release = 0.03;
        l.vibratoHz = 5;
        l.vibratoDepth = 0.08;
        s.layers.push_back(l);
    }
    for (int bar = 0; bar < 8; ++bar) {
        const int root = roots[bar / 2];
        for (int e = 0; e < 8; ++e) {
            const int offset = (e % 4 == 2) ? 7 : (e % 4 == 3 ? 12 : 0);  // root, root, fifth, octave
            Layer b =
                tone(Wave::Triangle, (bar * 8 + e) * step, step * 0.9, note(root - 12 + offset), 0, 0.32);
            b.release = 0.02;
            s.layers.push_back(b);
        }
        for (int q = 0; q < 4; ++q) {
            const double at = (bar * 4 + q) * beat;
            if (q % 2 == 0) {
                Layer kick = tone(Wave::Sine, at, 0.14, 150, 45, 0.5);
                kick.sustain = 0.3;
                s.layers.push_back(kick);
            } else {
                s.layers.push_back(noiseBurst(at, 0.12, 6000, 3000, 0.16, 0.7));
            }
            s.layers.push_back(noiseBurst(at + beat / 2, 0.04, 11000, 0, 0.06, 1));
        }
    }
    return s;
}

std::map<std::string, std::function<Sound()>> catalogue() {
    std::map<std::string, std::function<Sound()>> c;
    c["Jump"] = [] { return Sound{0.22, {tone(Wave::Square, 0, 0.2, 260, 720, 0.35)}}; };
    c["Hurt"] = [] {
        Layer a = tone(Wave::Saw, 0, 0.28, 520, 160, 0.4);
        a.vibratoHz = 30;
        a.vibratoDepth = 1;
        return Sound{0.3, {a, noiseBurst(0, 0.12, 3000, 800, 0.2, 0.5)}};
    };
    c["Death"] = [] {
        Sound s{1.3, {}};
        for (int i = 0; i < 4; ++i) {
            Layer l = tone(Wave::Square, i * 0.25, 0.32, note(3 - i * 4), note(-1 - i * 4), 0.3);
            l.sustain = 0.7;
            s.layers.push_back(l);
        }
        return s;
    };
    c["Pickup"] = [] {
        Layer a = tone(Wave::Square, 0, 0.08, note(12), 0, 0.3);
        Layer b = tone(Wave::Square, 0.07, 0.2, note(19), 0, 0.3);
        a.duty = b.duty = 0.25;
        return Sound{0.28, {a, b}};
    };
    c["Splash"] = [] {
        return Sound{0.6,
                     {noiseBurst(0, 0.55, 4000, 900, 0.45, 0.35), tone(Wave::Sine, 0, 0.2, 300, 900, 0.15)}};
    };
    c["Explosion"] = [] {
        Layer boom = tone(Wave::Sine, 0, 0.9, 120, 30, 0.5);
        boom.decay = 0.4;
        boom.sustain = 0.3;
        return Sound{1.2, {noiseBurst(0, 1.1, 900, 120, 0.6, 0.25), boom}};
    };
    c["Crack"] = [] {
        return Sound{0.25,
                     {noiseBurst(0, 0.05, 9000, 0, 0.5, 0.9), noiseBurst(0.04, 0.18, 2500, 700, 0.35, 0.5)}};
    };
    c["Door"] = [] {
        Layer grind = tone(Wave::Saw, 0, 0.7, 70, 55, 0.3);
        grind.vibratoHz = 13;
        grind.vibratoDepth = 0.6;
        grind.lowpass = 0.2;
        Layer thud = tone(Wave::Sine, 0.65, 0.25, 110, 40, 0.5);
        return Sound{0.95, {grind, noiseBurst(0, 0.7, 400, 300, 0.15, 0.2), thud}};
    };
    c["Engine"] = [] {
        // Whole periods of every layer, so that it loops without a click.
        const double length = 1.0;
        Layer hum = tone(Wave::Saw, 0, length, 60, 0, 0.3);
        hum.attack = hum.release = 0.0001;
        hum.decay = 0.0001;
        hum.sustain = 1;
        hum.lowpass = 0.15;
        Layer chop = hum;
        chop.wave = Wave::Square;
        chop.freq = 15;
        chop.lowpass = 0.05;
        chop.volume = 0.25;
        return Sound{length, {hum, chop}, true};
    };
    c["Level_Music"] = levelMusic;
    c["Swim_Stroke"] = [] {
        return Sound{0.35,
                     {noiseBurst(0, 0.3, 1500, 600, 0.3, 0.2), tone(Wave::Sine, 0, 0.25, 200, 420, 0.2)}};
    };
    c["Ladder_Step"] = [] {
        Layer knock = tone(Wave::Triangle, 0, 0.08, 330, 250, 0.45);
        knock.decay = 0.03;
        knock.sustain = 0.2;
        return Sound{0.1, {knock, noiseBurst(0, 0.03, 5000, 0, 0.15, 0.6)}};
    };
    c["Vaccinate"] = [] {
        Sound s{0.5, {tone(Wave::Sine, 0, 0.1, 1800, 2600, 0.15)}};
        const int up[3] = {0, 4, 7};
        for (int i = 0; i < 3; ++i)
            s.layers.push_back(tone(Wave::Triangle, 0.1 + i * 0.09, 0.25, note(up[i] + 3), 0, 0.35));
        return s;
    };
    c["Mask"] = [] {
        return Sound{0.3,
                     {noiseBurst(0, 0.15, 2500, 1200, 0.25, 0.4),
                      tone(Wave::Triangle, 0.08, 0.2, note(7), note(12), 0.3)}};
    };
    c["Sneeze"] = [] {
        Layer ah = tone(Wave::Saw, 0, 0.3, 280, 420, 0.18);
        ah.lowpass = 0.3;
        ah.attack = 0.2;
        ah.release = 0.02;
        return Sound{0.6, {ah, noiseBurst(0.3, 0.28, 7000, 2000, 0.55, 0.8)}};
    };
    c["Virus_Pop"] = [] {
        return Sound{0.2,
                     {tone(Wave::Sine, 0, 0.12, 900, 200, 0.45), noiseBurst(0, 0.04, 8000, 0, 0.3, 0.9)}};
    };
    c["Fireball"] = [] {
        return Sound{0.5,
                     {noiseBurst(0, 0.45, 600, 1800, 0.45, 0.3), tone(Wave::Saw, 0, 0.4, 90, 160, 0.15)}};
    };
    c["Crate_Break"] = [] {
        Sound s{0.45, {}};
        for (int i = 0; i < 4; ++i)
            s.layers.push_back(noiseBurst(i * 0.06, 0.12, 3000 - i * 500, 800, 0.4, 0.6));
        s.layers.push_back(tone(Wave::Triangle, 0, 0.15, 180, 90, 0.35));
        return s;
    };
    c["Platform_Break"] = [] {
        Layer rumble = tone(Wave::Sine, 0.05, 0.5, 90, 40, 0.4);
        return Sound{
            0.65,
            {noiseBurst(0, 0.06, 8000, 0, 0.5, 0.9), noiseBurst(0.05, 0.55, 1200, 200, 0.4, 0.3), rumble}};
    };
    c["Level_Finish_Audio"] = [] {
        Sound s{2.2, {}};
        const int tune[6] = {0, 4, 7, 12, 7, 12};
        const double at[6] = {0, 0.15, 0.3, 0.45, 0.75, 0.9};
        const double len[6] = {0.15, 0.15, 0.15, 0.3, 0.15, 1.2};
        for (int i = 0; i < 6; ++i) {
            Layer l = tone(Wave::Square, at[i], len[i], note(tune[i] + 3), 0, 0.25);
            l.duty = 0.25;
            l.vibratoHz = 6;
            l.vibratoDepth = i == 5 ? 0.15 : 0;
            l.release = std::min(0.3, len[i] * 0.5);
            s.layers.push_back(l);
            s.layers.push_back(tone(Wave::Triangle, at[i], len[i], note(tune[i] - 9), 0, 0.25));
        }
        return s;
    };
    c["Intro_Jingle"] = [] {
        Sound s{1.6, {}};
        const int tune[5] = {-5, 0, 4, 7, 12};
        for (int i = 0; i < 5; ++i) {
            Layer l = tone(Wave::Triangle, i * 0.18, i == 4 ? 0.7 : 0.2, note(tune[i]), 0, 0.4);
            s.layers.push_back(l);
            Layer sparkle = tone(Wave::Sine, i * 0.18, 0.1, note(tune[i] + 24), 0, 0.1);
            s.layers.push_back(sparkle);
        }
        return s;
    };
    c["Menu_Click"] = [] {
        Layer l = tone(Wave::Square, 0, 0.04, 1200, 900, 0.3);
        l.attack = 0.001;
        l.decay = 0.01;
        l.release = 0.01;
        return Sound{0.05, {l}};
    };
    c["Tornado"] = [] {
        Layer howl = tone(Wave::Saw, 0, 1.0, 180, 520, 0.15);
        howl.lowpass = 0.1;
        howl.vibratoHz = 4;
        howl.vibratoDepth = 2;
        howl.attack = 0.2;
        howl.release = 0.3;
        Layer wind = noiseBurst(0, 1.0, 2500, 5000, 0.35, 0.25);
        wind.attack = 0.2;
        return Sound{1.05, {wind, howl}};
    };
    c["Boss_Charge"] = [] {
        Layer l = tone(Wave::Saw, 0, 1.2, 80, 640, 0.3);
        l.attack = 0.3;
        l.sustain = 0.9;
        l.vibratoHz = 9;
        l.vibratoDepth = 0.5;
        l.lowpass = 0.4;
        return Sound{1.25, {l, tone(Wave::Square, 0.6, 0.6, 160, 1280, 0.08)}};
    };
    c["Boss_Roll"] = [] {
        Layer rumble = tone(Wave::Square, 0, 1.2, 45, 70, 0.35);
        rumble.lowpass = 0.08;
        rumble.attack = 0.1;
        rumble.sustain = 0.9;
        return Sound{1.25, {rumble, noiseBurst(0, 1.2, 200, 350, 0.3, 0.15)}};
    };
    c["Boss_Slam"] = [] {
        Layer boom = tone(Wave::Sine, 0, 0.6, 100, 28, 0.6);
        boom.sustain = 0.4;
        return Sound{0.7, {boom, noiseBurst(0, 0.5, 700, 150, 0.45, 0.3)}};
    };
    c["Boss_Spawn"] = [] {
        Sound s{0.8, {}};
        for (int i = 0; i < 6; ++i)
            s.layers.push_back(tone(Wave::Sine, i * 0.11, 0.12, 500 + 90 * i, 150, 0.3));
        return s;
    };
    c["Boss_Hit_Ground"] = [] {
        Layer thump = tone(Wave::Sine, 0, 0.8, 70, 25, 0.65);
        thump.decay = 0.3;
        thump.sustain = 0.35;
        return Sound{0.9,
                     {thump, noiseBurst(0, 0.7, 500, 80, 0.5, 0.2), noiseBurst(0, 0.05, 6000, 0, 0.3, 0.8)}};
    };
    return c;
}

std::vector<std::int16_t> synthesize(const Sound& s) {
    std::vector<double> mix(static_cast<std::size_t>(s.length * kRate), 0.0);
    std::uint32_t seed = 12345;
    for (const Layer& l : s.layers) render(l, mix, seed++, s.loop);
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

}  // namespace

int main(int argc, char** argv) {
    auto sounds = catalogue();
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
        auto samples = synthesize(it->second());
        auto file = dir / (name + ".wav");
        if (!booster::wav::write(file, kRate, 1, samples)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", file.string().c_str());
            rc = 1;
            continue;
        }
        std::printf("%s  %.2f s\n", file.string().c_str(), static_cast<double>(samples.size()) / kRate);
    }
    return rc;
}
