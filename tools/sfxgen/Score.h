#pragma once
// Writing tunes for the sound generator: a tune is a grid of bars at a tempo; parts are written
// in a small note language, one token per step:
//
//     "E5 - G5 . C6"    E5 held for two steps, G5, a rest, C6 ("-" holds, "." rests)
//
// chords by name ("Am", "G7", "Fmaj7", "Bb", "Edim"), bass lines by degree of the bar's chord
// ("1 . 8 1 5 - 8 5": root, octave, fifth, "3" the chord's third, "7" its seventh) and drums by
// letter (k kick, s snare, h hat, o open hat, t tom, c crash). Tunes loop: the tails of the last
// notes ring on into the first bar.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SfxKit.h"

namespace sfxgen {

// Semitones from A4 of a note name such as "C#5" or "Bb3"; a bad name is a fault in the score.
inline int pitch(const std::string& name) {
    static const int letters[7] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G within octave 4
    std::size_t i = 0;
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        std::fprintf(stderr, "sfxgen: bad note \"%s\"\n", name.c_str());
        std::exit(1);
    }
    int semis = letters[name[0] - 'A'];
    ++i;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semis += name[i++] == '#' ? 1 : -1;
    const int octave = i < name.size() ? std::atoi(name.c_str() + i) : 4;
    return semis + 12 * (octave - 4);
}

inline double hz(int semitonesFromA4) {
    return note(semitonesFromA4);
}

// A played note: start and length in seconds, pitch in Hz.
using Voice = std::function<std::vector<Layer>(double start, double length, double freq)>;

struct Chord {
    int root = 0;                // semitones from A4, in octave 4 (C4 .. B4)
    std::vector<int> intervals;  // from the root
    int third() const { return intervals.size() > 1 ? intervals[1] : 4; }
    int fifth() const { return intervals.size() > 2 ? intervals[2] : 7; }
    int seventh() const { return intervals.size() > 3 ? intervals[3] : 10; }
};

inline Chord chord(const std::string& name) {
    std::size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) ++i;
    Chord c;
    c.root = pitch(name.substr(0, i) + "4");
    if (c.root > 2) c.root -= 12;  // keep roots from C4 to B4
    const std::string kind = name.substr(i);
    if (kind == "")
        c.intervals = {0, 4, 7};
    else if (kind == "m")
        c.intervals = {0, 3, 7};
    else if (kind == "7")
        c.intervals = {0, 4, 7, 10};
    else if (kind == "m7")
        c.intervals = {0, 3, 7, 10};
    else if (kind == "maj7")
        c.intervals = {0, 4, 7, 11};
    else if (kind == "dim")
        c.intervals = {0, 3, 6};
    else if (kind == "sus4")
        c.intervals = {0, 5, 7};
    else {
        std::fprintf(stderr, "sfxgen: bad chord \"%s\"\n", name.c_str());
        std::exit(1);
    }
    return c;
}

inline std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

class Tune {
  public:
    Tune(double bpm, int beatsPerBar, int bars) : beat_(60.0 / bpm), beatsPerBar_(beatsPerBar), bars_(bars) {
        sound_.length = bars * beatsPerBar * beat_;
        sound_.loop = true;
        sound_.highpass = 20;
    }
    double beat() const { return beat_; }
    double barStart(int bar) const { return bar * beatsPerBar_ * beat_; }
    int bars() const { return bars_; }

    void add(const std::vector<Layer>& layers) {
        sound_.layers.insert(sound_.layers.end(), layers.begin(), layers.end());
    }

    // A melodic line from `bar`, each token `step` beats long.
    void line(int bar, double step, const std::string& notes, const Voice& voice, int transpose = 0) {
        const auto t = tokens(notes);
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == "-" || t[i] == ".") continue;
            std::size_t held = 1;
            while (i + held < t.size() && t[i + held] == "-") ++held;
            play(barStart(bar) + double(i) * step * beat_, double(held) * step * beat_,
                 pitch(t[i]) + transpose, voice);
        }
    }
    // A bass line in degrees of `chordName`, from `bar`, in octave `octave`.
    void bass(int bar, double step, const std::string& chordName, const std::string& degrees,
              const Voice& voice, int octave = 2) {
        const Chord c = chord(chordName);
        const auto t = tokens(degrees);
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == "-" || t[i] == ".") continue;
            std::size_t held = 1;
            while (i + held < t.size() && t[i + held] == "-") ++held;
            int semis = 0;
            switch (t[i][0]) {
                case '1':
                    semis = 0;
                    break;
                case '3':
                    semis = c.third();
                    break;
                case '5':
                    semis = c.fifth();
                    break;
                case '7':
                    semis = c.seventh();
                    break;
                case '8':
                    semis = 12;
                    break;
                default:
                    std::fprintf(stderr, "sfxgen: bad bass degree \"%s\"\n", t[i].c_str());
                    std::exit(1);
            }
            play(barStart(bar) + double(i) * step * beat_, double(held) * step * beat_,
                 c.root + semis + 12 * (octave - 4), voice);
        }
    }
    // The chord's notes together, `beats` long, from `atBeat` into the bar.
    void pad(int bar, double atBeat, double beats, const std::string& chordName, const Voice& voice,
             int octave = 4) {
        const Chord c = chord(chordName);
        for (int i : c.intervals)
            play(barStart(bar) + atBeat * beat_, beats * beat_, c.root + i + 12 * (octave - 4), voice);
    }
    // The chord's notes one after another, `step` beats each, cycling up and down `count` times.
    void arpeggio(int bar, double step, int count, const std::string& chordName, const Voice& voice,
                  int octave = 4) {
        const Chord c = chord(chordName);
        std::vector<int> up;
        for (int i : c.intervals) up.push_back(c.root + i + 12 * (octave - 4));
        up.push_back(up.front() + 12);
        std::vector<int> cycle = up;
        for (std::size_t i = up.size() - 2; i > 0; --i) cycle.push_back(up[i]);
        for (int k = 0; k < count; ++k)
            play(barStart(bar) + double(k) * step * beat_, step * beat_, cycle[std::size_t(k) % cycle.size()],
                 voice);
    }
    // One row of drums from `bar`: each character one step.
    void drums(int bar, double step, const std::string& pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const double at = barStart(bar) + double(i) * step * beat_;
            switch (pattern[i]) {
                case 'k':
                    add(kick(at));
                    break;
                case 's':
                    add(snare(at));
                    break;
                case 'h':
                    add({noiseBurst(at, 0.04, 11000, 0, 0.05, 1)});
                    break;
                case 'o':
                    add({noiseBurst(at, 0.16, 10000, 0, 0.045, 1)});
                    break;
                case 't':
                    add({tomHit(at)});
                    break;
                case 'c':
                    add({noiseBurst(at, 1.2, 9000, 4000, 0.11, 0.9)});
                    break;
                default:
                    break;
            }
        }
    }
    Sound sound() const { return sound_; }

    static std::vector<Layer> kick(double at) {
        Layer k = tone(Wave::Sine, at, 0.16, 150, 42, 0.55);
        k.sustain = 0.3;
        return {k};
    }
    static std::vector<Layer> snare(double at) {
        Layer body = tone(Wave::Triangle, at, 0.08, 190, 140, 0.22);
        body.decay = 0.03, body.sustain = 0.2;
        return {noiseBurst(at, 0.14, 6500, 3000, 0.17, 0.7), body};
    }
    static Layer tomHit(double at) {
        Layer t = tone(Wave::Sine, at, 0.22, 220, 90, 0.4);
        t.sustain = 0.3;
        return t;
    }

  private:
    void play(double start, double length, int semis, const Voice& voice) {
        add(voice(start, length, hz(semis)));
    }
    double beat_;
    int beatsPerBar_, bars_;
    Sound sound_{0, {}, true};
};

// The instruments.
inline Voice squareLead(double duty, double volume, double vibrato = 0.1) {
    return [=](double start, double length, double freq) {
        Layer l = tone(Wave::Square, start, length * 0.95, freq, 0, volume);
        l.duty = duty;
        l.decay = 0.09, l.sustain = 0.55, l.release = 0.04;
        l.vibratoHz = 5.5, l.vibratoDepth = length > 0.3 ? vibrato : 0;
        l.lowpass = 0.6;
        return std::vector<Layer>{l};
    };
}
inline Voice pluck(double volume, double lowpass = 0.45) {
    return [=](double start, double length, double freq) {
        Layer l = tone(Wave::Square, start, std::min(length, 0.35), freq, 0, volume);
        l.duty = 0.3;
        l.decay = 0.12, l.sustain = 0.15, l.release = 0.05;
        l.lowpass = lowpass;
        return std::vector<Layer>{l};
    };
}
inline Voice bell(double volume) {
    return [=](double start, double length, double freq) {
        Layer a = tone(Wave::Sine, start, std::max(length, 0.6), freq, 0, volume);
        a.decay = 0.4, a.sustain = 0.2, a.release = 0.25;
        Layer b = tone(Wave::Sine, start, 0.3, freq * 3, 0, volume * 0.25);
        b.decay = 0.12, b.sustain = 0.05;
        return std::vector<Layer>{a, b};
    };
}
inline Voice softLead(double volume) {
    return [=](double start, double length, double freq) {
        Layer l = tone(Wave::Triangle, start, length * 0.97, freq, 0, volume);
        l.attack = 0.02, l.decay = 0.1, l.sustain = 0.75, l.release = 0.08;
        l.vibratoHz = 5, l.vibratoDepth = length > 0.3 ? 0.12 : 0;
        return std::vector<Layer>{l};
    };
}
inline Voice sawLead(double volume, double lowpass = 0.35) {
    return [=](double start, double length, double freq) {
        Layer l = tone(Wave::Saw, start, length * 0.95, freq, 0, volume);
        l.decay = 0.1, l.sustain = 0.6, l.release = 0.05;
        l.vibratoHz = 6, l.vibratoDepth = length > 0.3 ? 0.15 : 0;
        l.lowpass = lowpass;
        Layer octave = l;
        octave.wave = Wave::Square, octave.freq = freq / 2, octave.volume = volume * 0.4, octave.duty = 0.5;
        return std::vector<Layer>{l, octave};
    };
}
inline Voice triangleBass(double volume) {
    return [=](double start, double length, double freq) {
        Layer b = tone(Wave::Triangle, start, length * 0.9, freq, 0, volume);
        b.decay = 0.05, b.sustain = 0.8, b.release = 0.03;
        return std::vector<Layer>{b};
    };
}
inline Voice sawBass(double volume, double lowpass = 0.12) {
    return [=](double start, double length, double freq) {
        Layer b = tone(Wave::Saw, start, length * 0.9, freq, 0, volume);
        b.decay = 0.08, b.sustain = 0.6, b.release = 0.03;
        b.lowpass = lowpass;
        Layer sub = tone(Wave::Sine, start, length * 0.9, freq, 0, volume * 0.6);
        sub.release = 0.03;
        return std::vector<Layer>{b, sub};
    };
}
inline Voice warmPad(double volume, double lowpass = 0.06) {
    return [=](double start, double length, double freq) {
        Layer p = tone(Wave::Saw, start, length, freq, 0, volume);
        p.attack = std::min(0.3, length / 3), p.decay = 0.2, p.sustain = 0.8,
        p.release = std::min(0.4, length / 3);
        p.lowpass = lowpass;
        p.vibratoHz = 0.8, p.vibratoDepth = 0.06;
        return std::vector<Layer>{p};
    };
}
// Adds fading copies of a voice after it: an echo off the walls.
inline Voice echo(const Voice& v, double delay, int repeats, double fall) {
    return [=](double start, double length, double freq) {
        std::vector<Layer> out = v(start, length, freq);
        const std::size_t n = out.size();
        double gain = 1;
        for (int r = 1; r <= repeats; ++r) {
            gain *= fall;
            for (std::size_t i = 0; i < n; ++i) {
                Layer l = out[i];
                l.start += delay * r;
                l.volume *= gain;
                out.push_back(l);
            }
        }
        return out;
    };
}

}  // namespace sfxgen
