// The game's sound effects and jingles.
#include "SfxKit.h"

namespace {

using namespace sfxgen;

// Each entry pairs a name with a function that builds its layers when called, so main() can list
// every name without making a sound and runs just the makers it was asked for. The name doubles as
// the output file name and must be unique across the whole tool, since main() stops with exit code
// 2 on a duplicate. Times are in seconds and frequencies in Hz; an end frequency of 0 keeps the
// pitch steady.
const RegisterSounds effects({
    {"Jump",
     [] {
         return Sound{0.22, {tone(Wave::Square, 0, 0.2, 260, 720, 0.35)}};
     }},
    {"Hurt",
     [] {
         Layer a = tone(Wave::Saw, 0, 0.28, 520, 160, 0.4);
         a.vibratoHz = 30;
         a.vibratoDepth = 1;
         return Sound{0.3, {a, noiseBurst(0, 0.12, 3000, 800, 0.2, 0.5)}};
     }},
    {"Death",
     [] {
         Sound s{1.3, {}};
         for (int i = 0; i < 4; ++i) {
             // Each note slides down four semitones and the next one starts where it ended: 3 to
             // -1, -1 to -5, -5 to -9, -9 to -13, counted from A4. A length of 0.32 over a spacing
             // of 0.25 overlaps neighbours by 0.07 s, so the fall has no gaps; the last note ends
             // at 1.07.
             Layer l = tone(Wave::Square, i * 0.25, 0.32, note(3 - i * 4), note(-1 - i * 4), 0.3);
             l.sustain = 0.7;
             s.layers.push_back(l);
         }
         return s;
     }},
    {"Pickup",
     [] {
         Layer a = tone(Wave::Square, 0, 0.08, note(12), 0, 0.3);
         // Starts 0.01 s before the first note ends, which joins A5 to E6 without a gap.
         Layer b = tone(Wave::Square, 0.07, 0.2, note(19), 0, 0.3);
         a.duty = b.duty = 0.25;
         return Sound{0.28, {a, b}};
     }},
    {"Splash",
     [] {
         return Sound{0.6,
                      {noiseBurst(0, 0.55, 4000, 900, 0.45, 0.35), tone(Wave::Sine, 0, 0.2, 300, 900, 0.15)}};
     }},
    {"Explosion",
     [] {
         Layer boom = tone(Wave::Sine, 0, 0.9, 120, 30, 0.5);
         boom.decay = 0.4;
         boom.sustain = 0.3;
         return Sound{1.2, {noiseBurst(0, 1.1, 900, 120, 0.6, 0.25), boom}};
     }},
    {"Crack",
     [] {
         return Sound{0.25,
                      {noiseBurst(0, 0.05, 9000, 0, 0.5, 0.9), noiseBurst(0.04, 0.18, 2500, 700, 0.35, 0.5)}};
     }},
    {"Door",
     [] {
         Layer grind = tone(Wave::Saw, 0, 0.7, 70, 55, 0.3);
         grind.vibratoHz = 13;
         grind.vibratoDepth = 0.6;
         grind.lowpass = 0.2;
         // Lands at 0.65, just before the grinding stops at 0.7, so that the door seems to hit its
         // frame while still moving.
         Layer thud = tone(Wave::Sine, 0.65, 0.25, 110, 40, 0.5);
         return Sound{0.95, {grind, noiseBurst(0, 0.7, 400, 300, 0.15, 0.2), thud}};
     }},
    {"Engine",
     [] {
         // Whole periods of every layer, so that it loops without a click.
         const double length = 1.0;
         // At 60 Hz the hum completes 60 periods in the one second. Changing the length or the
         // pitch must keep that product whole, or the wave jumps at the loop point.
         Layer hum = tone(Wave::Saw, 0, length, 60, 0, 0.3);
         // Near-zero ramps and a sustain of 1 keep the level flat; an ordinary fade in and out
         // would be heard as a dip on every pass of the loop.
         hum.attack = hum.release = 0.0001;
         hum.decay = 0.0001;
         hum.sustain = 1;
         hum.lowpass = 0.15;
         // Copied after the envelope is set, so the second layer inherits the flat level. Its 15
         // Hz also fits whole periods into the second.
         Layer chop = hum;
         chop.wave = Wave::Square;
         chop.freq = 15;
         chop.lowpass = 0.05;
         chop.volume = 0.25;
         return Sound{length, {hum, chop}, true};
     }},
    {"Swim_Stroke",
     [] {
         return Sound{0.35,
                      {noiseBurst(0, 0.3, 1500, 600, 0.3, 0.2), tone(Wave::Sine, 0, 0.25, 200, 420, 0.2)}};
     }},
    {"Ladder_Step",
     [] {
         Layer knock = tone(Wave::Triangle, 0, 0.08, 330, 250, 0.45);
         knock.decay = 0.03;
         knock.sustain = 0.2;
         return Sound{0.1, {knock, noiseBurst(0, 0.03, 5000, 0, 0.15, 0.6)}};
     }},
    {"Vaccinate",
     [] {
         Sound s{0.5, {tone(Wave::Sine, 0, 0.1, 1800, 2600, 0.15)}};
         // A major triad in semitones. The 3 added below lifts it from A4 to C5, giving C5, E5 and
         // G5, begun 0.09 s apart once the opening chirp ends at 0.1.
         const int up[3] = {0, 4, 7};
         for (int i = 0; i < 3; ++i)
             s.layers.push_back(tone(Wave::Triangle, 0.1 + i * 0.09, 0.25, note(up[i] + 3), 0, 0.35));
         return s;
     }},
    {"Mask",
     [] {
         return Sound{0.3,
                      {noiseBurst(0, 0.15, 2500, 1200, 0.25, 0.4),
                       tone(Wave::Triangle, 0.08, 0.2, note(7), note(12), 0.3)}};
     }},
    {"Sneeze",
     [] {
         Layer ah = tone(Wave::Saw, 0, 0.3, 280, 420, 0.18);
         ah.lowpass = 0.3;
         // The slow rise fills two thirds of the breath and the short release cuts it off, right
         // where the noise burst takes over at 0.3.
         ah.attack = 0.2;
         ah.release = 0.02;
         return Sound{0.6, {ah, noiseBurst(0.3, 0.28, 7000, 2000, 0.55, 0.8)}};
     }},
    {"Virus_Pop",
     [] {
         return Sound{0.2,
                      {tone(Wave::Sine, 0, 0.12, 900, 200, 0.45), noiseBurst(0, 0.04, 8000, 0, 0.3, 0.9)}};
     }},
    {"Fireball",
     [] {
         return Sound{0.5,
                      {noiseBurst(0, 0.45, 600, 1800, 0.45, 0.3), tone(Wave::Saw, 0, 0.4, 90, 160, 0.15)}};
     }},
    {"Crate_Break",
     [] {
         Sound s{0.45, {}};
         // Four bursts 0.06 s apart start at 3000, 2500, 2000 and 1500. All of them fall to 800; a
         // sixth burst would start at 500 and rise instead.
         for (int i = 0; i < 4; ++i)
             s.layers.push_back(noiseBurst(i * 0.06, 0.12, 3000 - i * 500, 800, 0.4, 0.6));
         s.layers.push_back(tone(Wave::Triangle, 0, 0.15, 180, 90, 0.35));
         return s;
     }},
    {"Platform_Break",
     [] {
         Layer rumble = tone(Wave::Sine, 0.05, 0.5, 90, 40, 0.4);
         return Sound{
             0.65,
             {noiseBurst(0, 0.06, 8000, 0, 0.5, 0.9), noiseBurst(0.05, 0.55, 1200, 200, 0.4, 0.3), rumble}};
     }},
    {"Level_Finish_Audio",
     [] {
         Sound s{2.2, {}};
         const int tune[6] = {0, 4, 7, 12, 7, 12};
         const double at[6] = {0, 0.15, 0.3, 0.45, 0.75, 0.9};
         // Each start plus its length gives the next start (0.45 + 0.3 = 0.75), so the notes
         // follow one another without gaps. The last one ends at 2.1, inside the 2.2 s sound.
         const double len[6] = {0.15, 0.15, 0.15, 0.3, 0.15, 1.2};
         for (int i = 0; i < 6; ++i) {
             Layer l = tone(Wave::Square, at[i], len[i], note(tune[i] + 3), 0, 0.25);
             l.duty = 0.25;
             l.vibratoHz = 6;
             l.vibratoDepth = i == 5 ? 0.15 : 0;
             // Limits the release to half the note: 0.075 s for the 0.15 s notes, while the final
             // 1.2 s note gets the full 0.3.
             l.release = std::min(0.3, len[i] * 0.5);
             s.layers.push_back(l);
             // Twelve semitones under the lead (-9 against +3), so it doubles the tune an octave
             // lower.
             s.layers.push_back(tone(Wave::Triangle, at[i], len[i], note(tune[i] - 9), 0, 0.25));
         }
         return s;
     }},
    {"Intro_Jingle",
     [] {
         Sound s{1.6, {}};
         const int tune[5] = {-5, 0, 4, 7, 12};
         for (int i = 0; i < 5; ++i) {
             // The first four notes run 0.02 s into the next; the last starts at 0.72 and rings
             // until 1.42.
             Layer l = tone(Wave::Triangle, i * 0.18, i == 4 ? 0.7 : 0.2, note(tune[i]), 0, 0.4);
             s.layers.push_back(l);
             Layer sparkle = tone(Wave::Sine, i * 0.18, 0.1, note(tune[i] + 24), 0, 0.1);
             s.layers.push_back(sparkle);
         }
         return s;
     }},
    {"Menu_Click",
     [] {
         Layer l = tone(Wave::Square, 0, 0.04, 1200, 900, 0.3);
         // The envelope is shortened to fit a 0.04 s note: attack, decay and release together take
         // 0.021 s.
         l.attack = 0.001;
         l.decay = 0.01;
         l.release = 0.01;
         return Sound{0.05, {l}};
     }},
    {"Tornado",
     [] {
         Layer howl = tone(Wave::Saw, 0, 1.0, 180, 520, 0.15);
         howl.lowpass = 0.1;
         howl.vibratoHz = 4;
         howl.vibratoDepth = 2;
         howl.attack = 0.2;
         howl.release = 0.3;
         Layer wind = noiseBurst(0, 1.0, 2500, 5000, 0.35, 0.25);
         wind.attack = 0.2;
         return Sound{1.05, {wind, howl}};
     }},
    {"Boss_Charge",
     [] {
         Layer l = tone(Wave::Saw, 0, 1.2, 80, 640, 0.3);
         l.attack = 0.3;
         l.sustain = 0.9;
         l.vibratoHz = 9;
         l.vibratoDepth = 0.5;
         l.lowpass = 0.4;
         // The square joins halfway and covers its three octaves in half the time, so it starts
         // below the saw's pitch and overtakes it. Both stop at 1.2, the square an octave higher.
         return Sound{1.25, {l, tone(Wave::Square, 0.6, 0.6, 160, 1280, 0.08)}};
     }},
    {"Boss_Roll",
     [] {
         Layer rumble = tone(Wave::Square, 0, 1.2, 45, 70, 0.35);
         rumble.lowpass = 0.08;
         rumble.attack = 0.1;
         rumble.sustain = 0.9;
         return Sound{1.25, {rumble, noiseBurst(0, 1.2, 200, 350, 0.3, 0.15)}};
     }},
    {"Boss_Slam",
     [] {
         Layer boom = tone(Wave::Sine, 0, 0.6, 100, 28, 0.6);
         boom.sustain = 0.4;
         return Sound{0.7, {boom, noiseBurst(0, 0.5, 700, 150, 0.45, 0.3)}};
     }},
    {"Boss_Spawn",
     [] {
         Sound s{0.8, {}};
         // Six blips start at 500, 590 and so on up to 950, and each drops to 150, so the series
         // climbs while every blip falls.
         for (int i = 0; i < 6; ++i)
             s.layers.push_back(tone(Wave::Sine, i * 0.11, 0.12, 500 + 90 * i, 150, 0.3));
         return s;
     }},
    {"Boss_Hit_Ground",
     [] {
         Layer thump = tone(Wave::Sine, 0, 0.8, 70, 25, 0.65);
         thump.decay = 0.3;
         thump.sustain = 0.35;
         return Sound{0.9,
                      {thump, noiseBurst(0, 0.7, 500, 80, 0.5, 0.2), noiseBurst(0, 0.05, 6000, 0, 0.3, 0.8)}};
     }},
});

}  // namespace
