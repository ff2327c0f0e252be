// The laboratory's music: one tune per level, each in the mood of its area, the boss's tune and
// the sting on the player's death. Every tune loops.
#include <string>
#include <vector>

#include "Score.h"

namespace {

using namespace sfxgen;

// Writes one part over consecutive bars, one string per bar.
void lines(Tune& t, int firstBar, double step, const std::vector<std::string>& bars, const Voice& v,
           int transpose = 0) {
    // The bar number comes from the position in the list, so inserting a string shifts all later
    // ones. The number of steps in a string times `step` should fill the bar: eight steps of 0.5
    // make four beats.
    for (std::size_t i = 0; i < bars.size(); ++i) t.line(firstBar + int(i), step, bars[i], v, transpose);
}
// The bass line and the held chord under every bar; the chords come in at bar `padFrom`.
void accompany(Tune& t, const std::vector<std::string>& chords, double step, const std::string& bassLine,
               const Voice& bass, const Voice& pad, int padFrom = 0, int padOctave = 4) {
    // Reads one chord per bar, so `chords` needs at least t.bars() entries. The callers ensure
    // this by giving chords.size() to Tune as its bar count.
    for (int bar = 0; bar < t.bars(); ++bar) {
        t.bass(bar, step, chords[std::size_t(bar)], bassLine, bass);
        // The chord is held for four beats from the start of the bar, which suits tunes in four;
        // the waltz in level3() writes its own accompaniment instead.
        if (bar >= padFrom) t.pad(bar, 0, 4, chords[std::size_t(bar)], pad, padOctave);
    }
}
// `to` is exclusive, so ranges such as 0 to 4 and 4 to 20 meet without doubling a bar. Rows are
// layered over each other in the same bar.
void drumBars(Tune& t, int from, int to, double step, const std::vector<std::string>& rows) {
    for (int bar = from; bar < to; ++bar)
        for (const auto& row : rows) t.drums(bar, step, row);
}

// Reception: bright office pop in C major.
Sound level1() {
    const std::vector<std::string> chords = {"C", "Am", "F", "G", "C",  "Am", "F",  "G", "C", "Am",
                                             "F", "G7", "F", "G", "Em", "Am", "Dm", "G", "C", "C"};
    // The chord list sets the tune's length: 20 chords make 20 bars. Adding a chord lengthens the
    // loop, and the melody and drum ranges below must then be extended by hand.
    Tune t(128, 4, int(chords.size()));
    // The bass pattern is written in numbers and combined with each bar's chord, so one string
    // serves the whole progression.
    accompany(t, chords, 0.5, "1 . 1 8 5 . 8 5", triangleBass(0.3), warmPad(0.035));
    // Eight notes of half a beat fill the bar. They carry the four-bar introduction until the lead
    // enters at bar 4.
    for (int bar = 0; bar < 4; ++bar) t.arpeggio(bar, 0.5, 8, chords[bar], pluck(0.1), 5);
    lines(t, 4, 0.5,
          {"G4 . C5 D5 E5 - G5 -", "E5 - D5 C5 A4 - - .", "F4 . A4 C5 F5 - E5 D5", "D5 - - B4 G4 - - .",
           "G4 . C5 D5 E5 - G5 -", "A5 - G5 E5 C5 - D5 E5", "F5 - E5 D5 C5 - A4 -", "B4 - C5 D5 G4 - - ."},
          squareLead(0.25, 0.15));
    lines(t, 12, 0.5,
          {"A5 - - G5 F5 - E5 -", "D5 - - E5 F5 - G5 -", "G5 - - E5 B4 - E5 -", "C6 - - B5 A5 - E5 -",
           "F5 - E5 D5 A4 - D5 -", "B4 - D5 G5 F5 - D5 B4", "C5 - E5 G5 C6 - - -", "- - - - G5 - B4 -"},
          squareLead(0.25, 0.15));
    for (int bar = 12; bar < 20; ++bar) t.arpeggio(bar, 1, 4, chords[bar], bell(0.06), 5);
    // Sixteen characters at a quarter of a beat each make one four-beat bar.
    drumBars(t, 0, 4, 0.25, {"k.......k.k.....", "h...h...h...h..."});
    drumBars(t, 4, 20, 0.25, {"k.....k.k.......", "....s.......s...", "h.h.h.h.h.h.h.ho"});
    t.drums(4, 0.25, "c");
    t.drums(12, 0.25, "c");
    // Twelve empty steps are three beats, so this fill takes up the last beat of the last bar and
    // leads back to the start of the loop. It sounds on top of the regular pattern.
    t.drums(19, 0.25, "............ssss");
    return t.sound();
}

// Storage: a steady working groove in D dorian, a funk bass under a plucked riff.
Sound level2() {
    // The closing A7 bars pull back to the Dm7 of bar 0 when the tune loops; their C# lies outside
    // the dorian scale and is the reason for the C# in the last two lead bars.
    const std::vector<std::string> chords = {"Dm7", "G7",  "Dm7", "G7", "Dm7", "G7", "Dm7",
                                             "G7",  "Dm7", "G7",  "Bb", "C",   "Bb", "C",
                                             "Am",  "Dm7", "Bb",  "C",  "A7",  "A7"};
    Tune t(112, 4, int(chords.size()));
    // The bass moves in quarter-beat steps here, so its string has sixteen entries. The pad waits
    // for bar 4, where the riff starts.
    accompany(t, chords, 0.25, "1 . . 8 . . 1 . 5 . 7 . 8 . 5 .", sawBass(0.3, 0.18), warmPad(0.03, 0.05), 4);
    for (int bar = 0; bar < 4; ++bar) t.arpeggio(bar, 0.5, 8, chords[bar], pluck(0.1, 0.3), 4);
    lines(t, 4, 0.5,
          {"D5 . F5 G5 A5 . G5 F5", "B4 - - D5 . B4 A4 G4", "D5 . F5 G5 A5 . C6 A5", "G5 - F5 - D5 - - .",
           "A5 . A5 G5 F5 . D5 F5", "G5 - B5 - A5 G5 F5 D5", "F5 - D5 - Bb4 - D5 F5", "E5 - - - G5 - E5 C5"},
          pluck(0.17, 0.55));
    lines(
        t, 12, 0.5,
        {"D6 - - C6 Bb5 - F5 -", "E5 - G5 - C6 - - .", "C6 - B5 A5 E5 - A5 -", "F5 - E5 D5 A4 - - .",
         "Bb4 - D5 F5 Bb5 - A5 G5", "G5 - E5 C5 G5 - A5 Bb5", "A5 - - - C#6 - E6 -", "G5 - E5 - C#5 - A4 ."},
        squareLead(0.5, 0.12, 0.08));
    drumBars(t, 0, 4, 0.25, {"k.....k...k.....", "h.hhh.hhh.hhh.hh"});
    drumBars(t, 4, 20, 0.25, {"k.....k...k.....", "....s.......s..s", "h.hhh.hhh.hhh.ho"});
    t.drums(4, 0.25, "c");
    t.drums(12, 0.25, "c");
    return t.sound();
}

// Greenhouse and clinic: a light waltz in G major, bells among the leaves.
Sound level3() {
    const std::vector<std::string> chords = {
        "G", "Cmaj7", "G",  "Cmaj7", "Em", "D", "G", "Cmaj7", "Am",    "D",  "Em", "C", "G",     "D", "C",
        "D", "Bm",    "Em", "Am",    "D",  "G", "G", "C",     "Cmaj7", "Am", "D",  "G", "Cmaj7", "G", "D"};
    // Three beats to the bar: melody strings have six half-beat steps, and so do the drum rows.
    Tune t(144, 3, int(chords.size()));
    for (int bar = 0; bar < t.bars(); ++bar) {
        t.bass(bar, 1, chords[bar], "1 . .", triangleBass(0.3), 3);
        // Beats count from 0, so these two short chords fall on the second and third beats, after
        // the bass note on the first.
        t.pad(bar, 1, 0.7, chords[bar], pluck(0.045, 0.3));
        t.pad(bar, 2, 0.7, chords[bar], pluck(0.045, 0.3));
    }
    // Twelve bars each: this phrase covers bars 2 to 13 and the next one 14 to 25, which leaves 26
    // to 29 for the ending.
    const std::vector<std::string> a = {"B4 - - - D5 -",  "E5 - D5 - B4 -", "G4 - - - B4 -",
                                        "A4 - - - - .",   "B4 - - - D5 -",  "G5 - F#5 - E5 -",
                                        "E5 - D5 - C5 -", "D5 - - - - .",   "E5 - - - G5 -",
                                        "E5 - D5 - C5 -", "B4 - - - G4 -",  "A4 - B4 - C5 -"};
    const std::vector<std::string> b = {"E5 - - - G5 -", "F#5 - - - A5 -", "F#5 - D5 - B4 -",
                                        "G5 - - - - .",  "C6 - B5 - A5 -", "A5 - G5 - F#5 -",
                                        "G5 - - - - -",  "- - - . D5 -",   "E5 - - - G5 -",
                                        "B5 - - - G5 -", "A5 - G5 - E5 -", "F#5 - - - D5 -"};
    lines(t, 2, 0.5, a, softLead(0.2));
    lines(t, 14, 0.5, b, softLead(0.2));
    // The same phrase again in bells, an octave above the lead.
    lines(t, 14, 0.5, b, bell(0.05), 12);
    lines(t, 26, 0.5, {"G5 - - - - .", "E5 - - - - .", "D5 - - - - .", "- - - . - ."}, softLead(0.2));
    // The bars before the melody and those of its long closing notes, where the arpeggio has room.
    for (int bar : {0, 1, 26, 27, 28, 29}) t.arpeggio(bar, 0.5, 6, chords[bar], bell(0.06), 5);
    drumBars(t, 2, 30, 0.5, {"k.....", "h.h.h.", "....o."});
    t.drums(14, 0.5, "c");
    return t.sound();
}

// Flooded basement: slow E minor, a dark pulse, notes echoing off wet concrete, drips.
Sound level4() {
    const std::vector<std::string> chords = {"Em", "C", "Am", "B7", "Em", "C",  "Am",
                                             "B7", "C", "D",  "Em", "Em", "Am", "B7"};
    Tune t(88, 4, int(chords.size()));
    // The echo delay is derived from the beat, so it stays in rhythm if the tempo changes; the
    // tune therefore has to exist first.
    const Voice lead = echo(softLead(0.17), t.beat() * 0.75, 3, 0.45);
    // The 0 for `padFrom` is its default, spelled out to reach `padOctave`, which puts the pad an
    // octave lower than in the other tunes.
    accompany(t, chords, 0.5, "1 - - - - . 8 5", sawBass(0.32, 0.07), warmPad(0.04, 0.04), 0, 3);
    lines(t, 0, 0.5,
          {"E5 - - - G5 - F#5 -", "E5 - - - - - . .", "C5 - - - E5 - D5 -", "B4 - - - - - D#5 -",
           "E5 - - - B5 - A5 -", "G5 - - - E5 - - .", "A5 - - - G5 - F#5 E5", "D#5 - - - - - . ."},
          lead);
    lines(t, 8, 0.5,
          {"G5 - - - - - E5 -", "F#5 - - - A5 - - .", "B5 - - - - - G5 -", "E5 - - - - - . .",
           "C6 - - - B5 - A5 -", "F#5 - - - D#5 - B4 -"},
          lead);
    // drips: high single notes, echoing
    const Voice drip = echo(bell(0.05), t.beat() * 0.5, 4, 0.5);
    const char* drips[] = {"B6", "E7", "G6", "B6", "F#6", "E7", "D#7"};
    // Five empty half-beat steps put the drip 2.5 beats into every second bar. Fourteen bars give
    // i / 2 the values 0 to 6, so each of the seven notes sounds once; the remainder keeps the
    // index valid if the tune grows.
    for (int i = 0; i < t.bars(); i += 2)
        t.line(i, 0.5, std::string(". . . . . ") + drips[(i / 2) % 7], drip);
    drumBars(t, 0, 14, 0.25, {"k.........k.....", "....h.......h..h"});
    // Layered over the row above from bar 8 on, adding one hit on the third beat.
    drumBars(t, 8, 14, 0.25, {"........t......."});
    return t.sound();
}

// Furnace hall: driving A harmonic minor, a saw lead over a pounding bass.
Sound level5() {
    const std::vector<std::string> chords = {"Am", "Am", "F",  "E", "Am", "F",  "E", "E",
                                             "Am", "F",  "Dm", "E", "Dm", "Am", "F", "E",
                                             "Dm", "Am", "Bb", "E", "Am", "F",  "E", "E"};
    Tune t(140, 4, int(chords.size()));
    accompany(t, chords, 0.5, "1 1 8 1 5 1 8 1", sawBass(0.3, 0.2), warmPad(0.03, 0.08), 4);
    for (int bar = 0; bar < 4; ++bar) t.arpeggio(bar, 0.25, 16, chords[bar], pluck(0.08, 0.4), 4);
    // Kept in a variable because its first four bars return at bar 20.
    const std::vector<std::string> a = {"A5 - - - E5 - A5 B5",  "C6 - B5 A5 F5 - - .", "G#5 - - - B5 - - -",
                                        "E5 - F5 - G#5 - B5 -", "A5 - - - C6 - B5 A5", "F5 - A5 - C6 - D6 -",
                                        "E6 - D6 C6 A5 - F5 -", "G#5 - - - - - . ."};
    lines(t, 4, 0.5, a, sawLead(0.13));
    lines(t, 12, 0.5,
          {"D5 - F5 - A5 - D6 -", "C6 - - B5 A5 - E5 -", "F5 - A5 - C6 - F6 -", "E6 - - - D6 C6 B5 G#5",
           "F5 - A5 D6 F6 - E6 D6", "E6 - - - C6 - A5 -", "D6 - - C6 Bb5 - F5 -", "G#5 - - - B5 - E6 -"},
          sawLead(0.13));
    // Bars 20 to 23 have the same chords as bars 4 to 7 (Am, F, E, E), so the opening phrase fits
    // unchanged. Changing one set of chords means checking the other.
    lines(t, 20, 0.5, {a[0], a[1], a[2], a[3]}, sawLead(0.13));
    drumBars(t, 0, 4, 0.25, {"k...k...k...k...", "h.h.h.h.h.h.h.h."});
    drumBars(t, 4, 24, 0.25, {"k.....k.k.....k.", "....s.......s...", "h.h.h.h.h.h.h.h."});
    for (int bar : {4, 12, 20}) t.drums(bar, 0.25, "c");
    // The fills sit in bars 11 and 19, the last before a new section: one beat here, and two beats
    // in the next one.
    t.drums(11, 0.25, "............tttt");
    t.drums(19, 0.25, "........s.s.ssss");
    return t.sound();
}

// The boss: fast D minor, an ostinato bass, toms and a square lead that will not let go.
Sound boss() {
    const std::vector<std::string> chords = {"Dm", "Dm", "Dm", "Dm", "Dm", "Bb", "C",  "Dm",
                                             "Dm", "Bb", "Gm", "A7", "Gm", "Dm", "Bb", "A7",
                                             "Gm", "Dm", "Eb", "A7", "Dm", "Bb", "C",  "A7"};
    Tune t(168, 4, int(chords.size()));
    accompany(t, chords, 0.5, "1 1 8 1 1 8 5 8", sawBass(0.3, 0.22), warmPad(0.03, 0.1), 4);
    const std::vector<std::string> a = {
        "D5 - - A4 D5 - E5 F5", "F5 - E5 D5 - - Bb4 -",  "C5 - - E5 G5 - F5 E5", "D5 - - - - - A4 -",
        "D5 - F5 - A5 - G5 F5", "Bb5 - A5 G5 F5 - D5 -", "G5 - - F5 E5 - D5 -",  "C#5 - - - E5 - A5 -"};
    lines(t, 4, 0.5, a, squareLead(0.25, 0.15, 0.15));
    lines(t, 12, 0.5,
          {"Bb5 - - A5 G5 - D5 -", "F5 - - E5 D5 - A4 -", "D5 - F5 - Bb5 - A5 G5", "A5 - - - C#6 - - -",
           "G5 - Bb5 - D6 - C6 Bb5", "A5 - - - F5 - D5 -", "Eb5 - G5 - Bb5 - G5 Eb5", "E5 - C#5 - A4 - - ."},
          squareLead(0.25, 0.15, 0.15));
    // A sparse second voice under the lead, for the first four bars of this section.
    lines(t, 12, 0.5, {"G4 . . . D5 . . .", "F4 . . . A4 . . .", "F4 . . . D5 . . .", "E4 . . . A4 . . ."},
          pluck(0.08), 0);
    // The fourth bar is replaced because its chord differs: bar 7 rests on Dm, while bar 23 is A7.
    // The new notes C#, E, G and A spell that chord and lead back to the opening Dm.
    lines(t, 20, 0.5, {a[0], a[1], a[2], "C#5 - E5 - G5 - A5 -"}, squareLead(0.25, 0.15, 0.15));
    drumBars(t, 0, 2, 0.25, {"k...k...k...k...", "t.......t.t....."});
    // Seven tom hits per bar instead of three, to build up to the lead's entry at bar 4.
    drumBars(t, 2, 4, 0.25, {"k...k...k...k...", "t...t...t.t.t.tt"});
    drumBars(t, 4, 24, 0.25, {"k...k...k...k.k.", "....s.......s...", "hhhhhhhhhhhhhhho"});
    for (int bar : {4, 12, 20}) t.drums(bar, 0.25, "c");
    t.drums(11, 0.25, "........t.t.tttt");
    t.drums(19, 0.25, "........ssssssss");
    return t.sound();
}

// The player's death: a falling minor phrase that ends on a low, slowly sinking note.
Sound deathSting() {
    Tune t(120, 4, 1);
    // Five steps of a quarter beat last 1.25 beats, or 0.625 s at this tempo. The layers below
    // start at exactly that time, so a change to this phrase must be carried over to them.
    t.line(0, 0.25, "E5 D#5 D5 . A4", squareLead(0.25, 0.2));
    t.pad(0, 0, 3, "Dm", warmPad(0.05, 0.1), 3);
    // Slides from A3 down to D3 over 1.2 s, picking up where the phrase stops.
    Layer fall = tone(Wave::Square, 1.25 * t.beat(), 1.2, hz(pitch("A3")), hz(pitch("D3")), 0.22);
    fall.duty = 0.25, fall.decay = 0.3, fall.sustain = 0.5, fall.release = 0.5, fall.lowpass = 0.5;
    fall.vibratoHz = 6, fall.vibratoDepth = 0.3;
    Layer thud = tone(Wave::Sine, 1.25 * t.beat(), 0.5, 110, 40, 0.4);
    t.add({fall, thud});
    Sound s = t.sound();
    // Unlike the level tunes, this must play once.
    s.loop = false;
    // Replaces the length of the full bar. The falling note ends 1.2 s after its start, so 1.3
    // leaves 0.1 s of room: 0.625 + 1.3 = 1.925 s in all.
    s.length = 1.25 * t.beat() + 1.3;
    return s;
}

// Holds the functions themselves, so a tune is composed when its maker is called, not at
// registration.
const RegisterSounds music({{"Lab_Level_1_Music", level1},
                            {"Lab_Level_2_Music", level2},
                            {"Lab_Level_3_Music", level3},
                            {"Lab_Level_4_Music", level4},
                            {"Lab_Level_5_Music", level5},
                            {"Boss_Music", boss},
                            {"Death_Sting", deathSting}});

}  // namespace
