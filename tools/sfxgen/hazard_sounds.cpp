// The lava's bubbling and the whoosh of slow motion.
#include "SfxKit.h"

namespace {

using namespace sfxgen;

// A layer that holds its level for the whole sound, for loops.
Layer held(Layer l) {
    l.attack = l.decay = l.release = 0.0001;
    l.sustain = 1;
    return l;
}

const RegisterSounds hazardSounds({
    {"Lava",
     [] {
         // A low rumble with thick bubbles rising and bursting; loops.
         const double length = 2.4;
         Layer rumble = held(tone(Wave::Noise, 0, length, 140, 0, 0.35));
         rumble.lowpass = 0.04;
         Layer roar = held(tone(Wave::Noise, 0, length, 900, 0, 0.06));
         roar.lowpass = 0.1;
         Sound s{length, {rumble, roar}, true};
         const double at[6] = {0.1, 0.55, 0.8, 1.35, 1.9, 2.15};
         const double pitch[6] = {110, 150, 95, 130, 170, 100};
         for (int i = 0; i < 6; ++i) {
             Layer blorp = tone(Wave::Sine, at[i], 0.11, pitch[i], pitch[i] * 3.2, 0.5);
             blorp.attack = 0.01;
             blorp.decay = 0.05;
             blorp.sustain = 0.5;
             blorp.release = 0.04;
             s.layers.push_back(blorp);
             s.layers.push_back(noiseBurst(at[i] + 0.09, 0.05, 2200, 900, 0.12, 0.4));  // the pop
         }
         return s;
     }},
    {"Slow_Motion",
     [] {
         // A whoosh that drags: air falling in pitch, a deep swell under it, and a tape-like
         // slide down at the end.
         Layer air = noiseBurst(0, 1.6, 3000, 180, 0.5, 0.25);
         air.attack = 0.12;
         air.decay = 0.5;
         air.sustain = 0.55;
         air.release = 0.7;
         Layer swell = tone(Wave::Sine, 0, 1.7, 220, 48, 0.45);
         swell.attack = 0.25;
         swell.decay = 0.6;
         swell.sustain = 0.6;
         swell.release = 0.6;
         Layer drag = tone(Wave::Saw, 0.05, 1.5, 330, 60, 0.12);
         drag.lowpass = 0.12;
         drag.vibratoHz = 3;
         drag.vibratoDepth = 0.4;
         drag.attack = 0.2;
         drag.release = 0.8;
         return Sound{1.8, {air, swell, drag}};
     }},
});

}  // namespace
