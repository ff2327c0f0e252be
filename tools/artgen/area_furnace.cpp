// Lab_Furnace: the furnace hall and the boss's chambers. Black-blue steel lit from below by lava,
// heat-stained firebrick, embers in the air, and the boss's violet armoured halls.
#include "AreaKit.h"

namespace {

using namespace artgen;
using namespace artgen::area;

constexpr Rgba kDeck = hex(0x4A4E5C), kDeckLight = hex(0x6A6E7E), kDeckDark = hex(0x34374A),
               kDeckShade = hex(0x262838);
constexpr Rgba kBrick = hex(0x5A3A36), kBrickLight = hex(0x74504A), kBrickDark = hex(0x42292A),
               kMortar = hex(0x2E2024);
constexpr Rgba kArmour = hex(0x3E3450), kArmourLight = hex(0x5C4E74), kArmourDark = hex(0x2A2238),
               kRivet = hex(0x7A6A94);
constexpr Rgba kBack = hex(0x22242E), kBackLight = hex(0x2E3040), kBackLine = hex(0x1A1B24),
               kChamber = hex(0x241C30), kChamberLight = hex(0x32283F);
// The second number given to hex is an opacity: the two glow colours are translucent and tint what
// lies under them, while the lava colours are solid.
constexpr Rgba kLava = hex(0xFF7A1A), kLavaLight = hex(0xFFD04A), kLavaDark = hex(0xD0401A),
               kLavaDeep = hex(0xA02A14), kGlow = hex(0xFF6A20, 60), kGlowStrong = hex(0xFF8A30, 110),
               kEmber = hex(0xFFB040);
constexpr Rgba kSteel = hex(0x6E7486), kSteelLight = hex(0x9AA0B2), kSteelDark = hex(0x4A4E5E);
constexpr Rgba kWarnYellow = hex(0xF0C030), kWarnBlack = hex(0x202020), kLampRed = hex(0xFF4A3A),
               kScreenGreen = hex(0x7AD07A);
constexpr Rgba kVirus = hex(0x9A5AC8), kVirusLight = hex(0xC08AE8);
// The hall beyond
constexpr Rgba kSmokeTop = hex(0x0E0C12), kSmokeMid = hex(0x2A1418), kSmokeLow = hex(0x4E2018),
               kFireLow = hex(0x82341A);
constexpr Rgba kFarShape = hex(0x1C1218), kFarRim = hex(0x5A2418), kMidShape = hex(0x141016),
               kMidRim = hex(0x8A3A1A), kNear = hex(0x0A0A0E);

// Deck plates 16 pixels wide and 8 high. The seams sit on the last column and row of a plate, so
// the pattern repeats cleanly on a 16-pixel tile.
Material floor() {
    Material m;
    m.fill = [](int x, int y) {
        if (y % 8 == 7 || x % 16 == 15) return kDeckShade;
        if ((x % 16 == 2 || x % 16 == 13) && (y % 8 == 2)) return kDeckLight;
        return kDeckDark;
    };
    m.top = [](int x, int y) {
        if (y == 1) return kDeckLight;
        // Two sets of slanted strokes cross to make the diamonds. Adding 12 does not move the
        // pattern, since 12 is a multiple of 6; it keeps the sum from going negative in these few
        // rows. At y = 2 the light pixels are x = 2, 8, 14 from the first test and x = 4, 10 from
        // the second.
        return ((x + y * 2) % 6 == 0 || (x - y * 2 + 12) % 6 == 0) ? kDeckLight : kDeck;  // diamond plate
    };
    m.topDepth = 4;
    m.light = kDeck, m.shade = kDeckShade, m.outline = kOutline;
    return m;
}

Material wall() {
    Material m;
    m.fill = [](int x, int y) {
        // Bricks are 8 by 4 with the mortar included. Odd courses shift by half a brick: the
        // upright joints fall at x = 7 and 15 in course 0, and at x = 3 and 11 in course 1.
        const bool mortar = y % 4 == 3 || (x + (y / 4) * 4) % 8 == 7;
        if (mortar) return kMortar;
        // The hash is fed cell numbers instead of pixels, so the shade holds over an 8 by 4 cell
        // and does not turn into noise.
        const int h = hash(x / 8 + (y / 4) * 7, y / 4, 81);
        return h > 200 ? kBrickLight : h < 60 ? kBrickDark : kBrick;
    };
    m.top = [](int, int y) { return y == 1 ? kSteelLight : kSteel; };
    m.topDepth = 2;
    m.light = kBrickLight, m.shade = kBrickDark, m.outline = kOutline;
    return m;
}

Material armour() {
    Material m;
    m.fill = [](int x, int y) {
        // The seam test comes first so that the diagonal sheen below cannot cross a seam: at (15,
        // 1) the sum is 16, yet the pixel stays dark.
        if (x % 16 == 15 || y % 16 == 15) return kArmourDark;
        if ((x % 16 == 2 || x % 16 == 12) && (y % 16 == 2 || y % 16 == 12)) return kRivet;
        return (x + y) % 16 == 0 ? kArmourLight : kArmour;
    };
    m.top = [](int, int y) { return y == 1 ? kRivet : y == 2 ? kArmourLight : kArmour; };
    m.topDepth = 3;
    m.light = kArmourLight, m.shade = kArmourDark, m.outline = kOutline;
    return m;
}

void backWall(Canvas& c, int kind) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            c.set(x, y, (x == 15 || y == 15) ? kBackLine : (y == 0 || x == 0) ? kBackLight : kBack);
    if (kind == 1) {  // lit from the lava below
        // Ordered dithering: y / 16 climbs from 0 to 0.94, so lower rows pass more of the bayer
        // thresholds and the glow thickens downwards. over() blends it with the panel already
        // painted, which keeps the seams visible.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (float(y) / 16 > bayer(x, y)) c.set(x, y, over(c.get(x, y), kGlowStrong));
    } else if (kind == 2) {  // a grille breathing heat
        c.rect(2, 3, 12, 10, kBackLine);
        for (int y = 4; y < 12; y += 2) c.rect(3, y, 10, 1, hex(0x6A2A18));
        c.frame(2, 3, 12, 10, kSteelDark);
    } else if (kind == 3) {  // the boss's chambers
        // Repaints the whole tile, so nothing of the plain panel shows in the chambers.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, (x % 8 == 0 || y % 8 == 0) ? kChamberLight : kChamber);
        c.set(4, 4, kArmourLight), c.set(12, 12, kArmourLight);
    } else if (kind == 4) {  // a girder
        c.rect(0, 4, 16, 8, kSteelDark);
        c.rect(0, 4, 16, 2, kSteel);
        c.rect(0, 10, 16, 2, kDeckShade);
        // Struts start at x = 2, 8 and 14. The last one ends at x = 17, past the tile's edge, so
        // this counts on coordinates outside the canvas being tolerated.
        for (int x = 2; x < 16; x += 6) c.line(x, 6, x + 3, 9, kDeckShade);
    }
}

// The lava's surface rolls: each of the four frames moves the swell a quarter of a tile.
void lavaSurface(Canvas& c, int phase) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // One sine wave spans the 16 pixels, so neighbouring tiles join. The surface row
            // swings between 2 and 6: in phase 0 it is 4 at x = 0, 6 at x = 4 and 2 at x = 12. A
            // phase adds 4 to x, and a fifth frame would equal the first, which closes the loop.
            const int top = 4 + int(std::round(1.5f * std::sin(float(x + phase * 4) / 16 * 6.2832f)));
            // Pixels above the surface stay unpainted, so whatever is behind the lava shows there.
            if (y < top) continue;
            // One bright row, two rows of plain lava, then the dark body. The phase goes into the
            // hash seed, so the flecks change place from frame to frame.
            c.set(x, y,
                  y == top      ? kLavaLight
                  : y < top + 3 ? kLava
                                : (hash(x, y, 82 + phase) > 230 ? kLava : kLavaDark));
        }
    // A bubble that hops about: its centre is at x = 4, 9, 14 and 7 in phases 0 to 3, and it bobs
    // by one pixel on odd phases.
    c.disc(float(4 + phase * 5 % 12), 8 + float(phase % 2), 1.5f, kLavaLight);
}

// Fills a canvas of 3 by 3 tiles from back to front: casing, opening, then the sill and hood that
// overlap them.
void furnaceMouth(Canvas& c) {
    shadedBox(c, 0, 0, 48, 48, kSteelDark, kSteel, kDeckShade);
    for (int y = 4; y < 44; y += 8) c.rect(2, y, 44, 1, kDeckShade);
    // the glowing opening, hottest at its heart
    for (int y = 14; y < 44; ++y)
        for (int x = 8; x < 40; ++x) {
            // Distance from the bottom centre (24, 44), scaled so that the opening's half width of
            // 16 and height of 30 both count as 1. Straight up the middle, y = 30 gives about 0.47
            // and plain lava, and y = 20 gives 0.8 and dark lava.
            const float dx = (float(x) - 24) / 16, dy = (float(y) - 44) / 30;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Rounds the top into an arch: above row 22, pixels outside an ellipse 16 wide and 8
            // high from its centre keep the steel. Row 14 is left with the single pixel x = 24.
            if (y < 22 && dx * dx + (float(y) - 22) * (float(y) - 22) / 64 > 1) continue;
            c.set(x, y, d < 0.45f ? kLavaLight : d < 0.75f ? kLava : d < 0.95f ? kLavaDark : kLavaDeep);
        }
    // Painted after the glow, because the sill must hide its two lowest rows.
    c.rect(6, 42, 36, 3, kDeckShade);
    c.rect(4, 4, 40, 5, kDeckDark);
    for (int x = 7; x < 42; x += 5) c.rect(x, 5, 2, 3, kLavaDeep);
}

void crucible(Canvas& c) {
    for (int y = 0; y < 10; y += 3) c.rect(15, y, 2, 2, kSteelDark);
    c.line(6, 12, 15, 9, kSteelDark), c.line(25, 12, 16, 9, kSteelDark);
    for (int y = 12; y < 30; ++y) {
        // Whole-number division narrows the bowl by a pixel on both sides every four rows, from 24
        // wide at row 12 to 16 wide at row 29, centred throughout.
        const int inset = (y - 12) / 4;
        c.rect(4 + inset, y, 24 - 2 * inset, 1, y < 14 ? kSteelLight : kSteel);
    }
    c.rect(7, 12, 18, 2, kLava), c.rect(9, 12, 8, 1, kLavaLight);
    c.outline(0, 0, 32, 32);
    // The pour comes after the outline pass, so it gets no dark edge and reads as light.
    c.line(27, 13, 30, 18, kLava), c.rect(30, 18, 1, 10, kLava);
}

void controlPanel(Canvas& c) {
    shadedBox(c, 0, 4, 32, 28, kSteelDark, kSteel, kDeckShade);
    c.rect(3, 7, 12, 8, hex(0x102010)), c.frame(3, 7, 12, 8, kOutline);
    // A trace across the first screen. The cast cuts towards zero, so it stays within rows 10 to
    // 12, clear of the frame: x = 5 lands on row 10 and x = 8 on row 12.
    for (int x = 4; x < 14; ++x) c.set(x, 11 + int(2 * std::sin(float(x))), kScreenGreen);
    c.rect(18, 7, 11, 8, hex(0x102010)), c.frame(18, 7, 11, 8, kOutline);
    letter(c, 19, 9, "98C", hex(0xF0A040));
    for (int i = 0; i < 4; ++i) c.disc(6.0f + float(i) * 6, 21, 1.5f, i == 3 ? kLampRed : kScreenGreen);
    for (int i = 0; i < 3; ++i)
        c.rect(6 + i * 8, 25, 4, 4, kDeckShade), c.rect(7 + i * 8, 26, 2, 2, kSteelLight);
}

void banner(Canvas& c) {
    c.rect(0, 0, 16, 2, kSteelDark);
    for (int y = 2; y < 44; ++y) {
        // From row 38 the cloth loses two pixels a row, so it tapers from 14 wide to 4 wide at row
        // 43.
        const int w = y < 38 ? 14 : 14 - (y - 38) * 2;
        for (int x = 8 - w / 2; x < 8 + w / 2; ++x) c.set(x, y, x % 5 == 0 ? kArmourDark : kArmour);
    }
    // the boss's emblem: a crowned virus
    c.disc(8, 20, 4.5f, kVirus);
    // Eight points an eighth of a turn apart (0.785 is about pi / 4). Their radius of 6 puts them
    // just off the body's 4.5, as separate spikes.
    for (int k = 0; k < 8; ++k) {
        const float a = float(k) * 0.785f;
        c.set(int(8 + std::cos(a) * 6), int(20 + std::sin(a) * 6), kVirusLight);
    }
    c.disc(6.5f, 19, 1, kVirusLight);
    c.rect(5, 10, 7, 2, kVirusLight), c.set(5, 9, kVirusLight), c.set(8, 9, kVirusLight),
        c.set(11, 9, kVirusLight);
    c.outline(0, 0, 16, 48);
}

void dangerSign(Canvas& c) {
    c.rect(1, 2, 14, 12, kWarnYellow);
    for (int x = 1; x < 15; ++x)
        if ((x / 2) % 2) c.set(x, 2, kWarnBlack), c.set(x, 13, kWarnBlack);
    // A stepped triangle. The y % 2 term holds each width for two rows, giving 2, 2, 4, 4, 6, 6,
    // 8, and the start moves left in step so the middle stays between columns 7 and 8. The yellow
    // mark is cut into it afterwards.
    for (int y = 0; y < 7; ++y) c.rect(8 - y / 2 - 1, 4 + y, y + 2 - y % 2, 1, kWarnBlack);
    c.rect(7, 6, 2, 3, kWarnYellow), c.set(7, 10, kWarnYellow), c.set(8, 10, kWarnYellow);
    c.frame(0, 1, 16, 14, kOutline);
}

void ingots(Canvas& c) {
    // The lower three are listed first because the upper two overlap them by one row and must be
    // painted over them.
    const int at[][2] = {{2, 10}, {11, 10}, {20, 10}, {6, 5}, {15, 5}};
    for (auto& p : at) {
        shadedBox(c, p[0], p[1], 10, 6, kSteel, kSteelLight, kSteelDark);
    }
    c.rect(24, 4, 6, 2, kLavaDark);
}

void smelterFar(Backdrop& b) {
    b.gradient(0, 360, {kSmokeTop, kSmokeMid, kSmokeLow, kFireLow});
    // chimneys and smelters against the glow
    for (int x = 0; x < b.width(); x += 160) {
        // Heights run from 120 to 179. The stack is drawn from 360 - h - 100 down to 360, so a
        // taller one rises while its foot stays at the bottom edge.
        const int h = 120 + hash(x, 0, 83) % 60;
        b.rect(x + 30, 360 - h - 100, 22, h + 100, kFarShape);
        b.rect(x + 28, 360 - h - 104, 26, 6, kFarShape);
        b.rect(x + 30, 360 - h - 100, 2, h + 100, kFarRim);
        b.disc(float(x + 110), 280, 40, kFarShape);
        b.rect(x + 70, 280, 80, 80, kFarShape);
        b.rect(x + 72, 250, 76, 2, kFarRim);
    }
    for (int i = 0; i < 220; ++i) {
        // The hash's second argument picks separate number streams for one ember: 0 and 1 for the
        // column, 2 for the row, 3 for the colour.
        const int x = hash(i, 0, 84) * 5 + hash(i, 1, 84), y = hash(i, 2, 84) + 40;
        b.set(x, y, hash(i, 3, 84) > 128 ? kEmber : kLavaDark);
    }
}

void gantryMid(Backdrop& b) {
    // gantries and pouring ladles, lit at their rims
    b.rect(0, 60, b.width(), 10, kMidShape);
    b.rect(0, 70, b.width(), 1, kMidRim);
    // Zigzag bracing, 20 pixels down and 20 up, which the beam at row 100 closes from below.
    for (int x = 0; x < b.width(); x += 40)
        b.line(x, 70, x + 20, 100, kMidShape), b.line(x + 20, 100, x + 40, 70, kMidShape);
    b.rect(0, 100, b.width(), 4, kMidShape);
    for (int x = 60; x < b.width(); x += 320) {
        b.rect(x, 104, 3, 60, kMidShape);
        b.disc(float(x + 1), 185, 22, kMidShape);
        // Squares off the upper half of the disc, leaving a ladle with a flat top and a round
        // bottom.
        b.rect(x - 22, 165, 46, 20, kMidShape);
        b.rect(x - 18, 164, 38, 2, kLavaLight);
        // The stream drifts one pixel sideways every 30 rows, and its colour alternates in bands
        // of three rows.
        for (int y = 185; y < 360; ++y)
            b.rect(x + 20 + (y - 185) / 30, y, 3, 1, y % 6 < 3 ? kLava : kLavaLight);
    }
    // Ten whole waves fit the width, so the right edge meets the left without a step. The ground
    // is drawn after the streams to cover their feet.
    b.skyline(
        360, [&](int x) { return 316 + int(6 * std::sin(float(x) * 6.2832f / float(b.width()) * 10)); },
        kMidShape);
    // Uses the same formula as the skyline above. Change both together, or the lit rim leaves the
    // ground's edge.
    for (int x = 0; x < b.width(); ++x)
        b.set(x, 316 + int(6 * std::sin(float(x) * 6.2832f / float(b.width()) * 10)), kMidRim);
}

void heatNear(Backdrop& b) {
    for (int x = 0; x < b.width(); x += 213) {
        b.rect(x, 0, 20, 360, kNear);
        b.rect(x + 19, 0, 1, 360, hex(0x3A1A10));
        for (int y = 20; y < 360; y += 40) b.line(x, y, x + 19, y + 20, hex(0x1A1014));
    }
    for (int x = 100; x < b.width(); x += 320)
        for (int y = 0; y < 140; y += 5) b.rect(x, y, 3, 4, kNear), b.set(x + 1, y + 4, hex(0x3A1A10));
    for (int i = 0; i < 90; ++i) {
        const int x = hash(i, 0, 85) * 5, y = hash(i, 1, 85) + 90;
        b.rect(x, y, 1 + hash(i, 2, 85) % 2, 1 + hash(i, 2, 85) % 2, kEmber);
    }
}

// Fills the sheet first, then the backdrops, then lays out a preview from the names registered
// here, and writes it out last. A name used in the preview must already exist by then.
void writeFurnace(const std::filesystem::path& sprites) {
    Area a("Lab_Furnace");
    a.block("floor", floor());
    a.block("wall", wall());
    a.block("armour", armour());
    a.platforms([](Canvas& c, int part) {
        drawThinPlatform(c, part, kSteel, kSteelLight, kSteelDark, kDeckShade);
        for (int x = 1; x < 16; x += 3) c.rect(x, 2, 2, 2, kDeckShade);
    });
    a.ladders(kSteelLight, kSteel, kSteelDark);
    a.tiles({"backwall", "backwall_glow", "backwall_grille", "backwall_chamber", "backwall_girder"},
            backWall);
    a.animated("lava_surface", 4, 180, lavaSurface);
    // Streaks slant with x / 4 and repeat every seven rows. The second frame moves them by three:
    // at x = 0 they go from rows 0, 7, 14 to rows 4 and 11. The bright flecks are tested first and
    // so lie on top.
    a.animated("lava", 2, 400, [](Canvas& c, int frame) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                c.set(x, y,
                      hash(x, y, 86 + frame) > 235       ? kLava
                      : (y + x / 4 + frame * 3) % 7 == 0 ? kLavaDeep
                                                         : kLavaDark);
    });
    // A fainter haze than the glowing wall: the extra 0.1 raises the threshold, and pixels that
    // fail stay empty so the layers behind show.
    a.tile("lava_glow", [](Canvas& c) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (float(y) / 16 > bayer(x, y) + 0.1f) c.set(x, y, kGlow);
    });
    a.piece("furnace_mouth", 3, 3, furnaceMouth);
    a.piece("crucible", 2, 2, crucible);
    // The links repeat every 4 rows, which divides 16, so stacked tiles make an unbroken chain.
    a.tile("chain", [](Canvas& c) {
        for (int y = 0; y < 16; y += 4) c.rect(7, y, 2, 3, kSteelDark), c.set(8, y + 3, kSteel);
    });
    a.tile("hook", [](Canvas& c) {
        c.rect(7, 0, 2, 8, kSteelDark);
        c.line(8, 8, 8, 13, kSteel), c.line(8, 13, 5, 13, kSteel), c.line(5, 13, 4, 10, kSteel);
    });
    a.piece("control_panel", 2, 2, controlPanel);
    a.piece("boss_banner", 1, 3, banner);
    a.tile("sign_danger", dangerSign);
    a.piece("sign_furnace", 3, 1,
            [](Canvas& c) { signPlate(c, 0, 3, 48, 10, "FURNACE HALL", kDeckDark, kSteelLight); });
    // the boss's three chambers: sign_chamber_1, _2, _3
    for (int n = 1; n <= 3; ++n)
        a.piece("sign_chamber_" + std::to_string(n), 3, 1, [n](Canvas& c) {
            // n is captured by value, so a painter keeps its own number whenever it is run.
            signPlate(c, 2, 3, 44, 10, "CHAMBER " + std::to_string(n), kArmour, kVirusLight);
        });
    a.tile("warning_lamp", [](Canvas& c) {
        c.rect(5, 0, 6, 3, kSteelDark);
        c.disc(8, 6, 3.5f, kLampRed), c.disc(7, 5, 1.2f, hex(0xFFB0A0));
        c.rect(4, 9, 9, 2, kSteelDark);
        lightCone(c, 8, 11, 4, 7, 16, hex(0xFF4A3A, 60));
    });
    a.piece("ingots", 2, 1, ingots);
    a.pipes("pipe_", kSteelDark, kSteel, kDeckShade);
    a.pipes("hot_pipe_", kLavaDeep, kLava, hex(0x6A2014));
    a.tile("heat_vent", [](Canvas& c) {
        c.rect(1, 11, 14, 5, kSteelDark);
        for (int x = 3; x < 14; x += 3) c.rect(x, 12, 2, 3, kLavaDeep);
        for (int x = 3; x < 14; x += 4)
            for (int y = 1; y < 10; ++y)
                c.set(x + int(std::round(std::sin(float(y + x) / 2))), y, hex(0xFF9A50, 50));
    });

    // Makes dark versions for the foreground, which the preview uses as front_chain and
    // front_hook. The originals have to be registered before this.
    for (const char* p : {"chain", "hook", "crucible"}) a.silhouette(p, hex(0x0A0A0E), hex(0x6A2A18));
    smelterFar(a.backdrop("far"));
    gantryMid(a.backdrop("mid"));
    heatNear(a.backdrop("near"));

    // The preview: a catwalk over the lava pit before the boss's first chamber.
    for (int y = 2; y < Area::kStageH; ++y)
        for (int x = 0; x < Area::kStageW; ++x) {
            // Columns 10 to 27 get no wall tile, so the backdrops show over the pit.
            if (x >= 28)
                a.put(Area::kWall, "backwall_chamber", x, y);
            else if (x < 10)
                a.put(Area::kWall, y == 6 ? "backwall_girder" : y >= 14 ? "backwall_glow" : "backwall", x, y);
        }
    // Slabs take column, row, width and height in tiles. Floor and armour both start at row 17;
    // between them lies a pit 15 wide whose bed is at row 21.
    a.slab("wall", 0, 0, 40, 2);
    a.slab("floor", 0, 17, 11, 6);
    a.slab("wall", 11, 21, 15, 2);
    a.slab("armour", 26, 17, 14, 6);
    // Stops at row 10, which leaves a doorway six tiles high above the armoured floor.
    a.slab("armour", 26, 2, 2, 9);
    // Glow, surface and body stack on rows 18, 19 and 20, filling the pit from wall to wall.
    a.row(Area::kLevel, "lava_surface", 11, 19, 15);
    a.fill(Area::kLevel, "lava", 11, 20, 15, 1);
    a.row(Area::kBehind, "lava_glow", 11, 18, 15);
    a.platformRun(13, 13, 8);
    a.ladderRun(8, 11, 6);
    a.platformRun(3, 11, 5);
    // A prop's row is its top: three tiles high from row 14, the furnace stands on the floor at
    // row 17.
    a.prop(Area::kBehind, "furnace_mouth", 1, 14);
    a.prop(Area::kBehind, "sign_furnace", 2, 8);
    a.prop(Area::kBehind, "sign_danger", 9, 15);
    a.prop(Area::kBehind, "control_panel", 5, 9);
    a.fill(Area::kBehind, "chain", 17, 2, 1, 4);
    a.prop(Area::kBehind, "crucible", 16, 6);
    a.fill(Area::kBehind, "chain", 23, 2, 1, 7);
    a.put(Area::kBehind, "hook", 23, 9);
    a.prop(Area::kBehind, "boss_banner", 30, 8);
    a.prop(Area::kBehind, "boss_banner", 37, 8);
    a.prop(Area::kBehind, "sign_chamber_1", 32, 9);
    a.put(Area::kBehind, "warning_lamp", 27, 11);
    a.put(Area::kBehind, "heat_vent", 34, 16);
    a.prop(Area::kFront, "ingots", 0, 16);
    a.row(Area::kBehind, "hot_pipe_horizontal", 28, 14, 12);
    // Follows the row of pipe because it replaces one of its pieces, where the upright from the
    // ceiling joins.
    a.put(Area::kBehind, "hot_pipe_tee_up", 35, 14);
    a.fill(Area::kBehind, "hot_pipe_vertical", 35, 2, 1, 12);
    a.fill(Area::kFront, "front_chain", 12, 0, 1, 8);
    a.put(Area::kFront, "front_hook", 12, 8);
    a.write(sprites);
}

// The constructor runs during static initialisation and hands over the name and the writer, so no
// call to writeFurnace appears here.
const RegisterSheet reg("Lab_Furnace", writeFurnace);

}  // namespace
