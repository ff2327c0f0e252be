// The first level's tune.
#include "SfxKit.h"

namespace {

using namespace sfxgen;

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

const RegisterSound levelMusicSound("Level_Music", levelMusic);

}  // namespace
