// Lab_Basement: the flooded cooling basement. Dark wet concrete, rusted pipes, pumps and tanks,
// murky green water and pale caged lamps.
#include "AreaKit.h"

namespace {

using namespace artgen;
using namespace artgen::area;

constexpr Rgba kWet = hex(0x3E4C4A), kWetDark = hex(0x2F3B3A), kWetLight = hex(0x566664),
               kWetShade = hex(0x242E2E);
constexpr Rgba kAlgae = hex(0x5A7A48), kAlgaeLight = hex(0x7A9A5A), kAlgaeDark = hex(0x405A36);
constexpr Rgba kBlock = hex(0x4C5850), kBlockLight = hex(0x627068), kBlockDark = hex(0x3A4440),
               kBlockShade = hex(0x2C3430);
constexpr Rgba kPlate = hex(0x4A5462), kPlateLight = hex(0x66707E), kPlateDark = hex(0x363E4A);
constexpr Rgba kBack = hex(0x2C3634), kBackLine = hex(0x242C2A), kBackLight = hex(0x36423F),
               kStain = hex(0x3A3A2C);
constexpr Rgba kRust = hex(0x8A5A3A), kRustLight = hex(0xA87A52), kRustDark = hex(0x5E3E2A);
constexpr Rgba kPipe = hex(0x6A7A6E), kPipeLight = hex(0x8E9C90), kPipeDark = hex(0x48544C);
constexpr Rgba kPump = hex(0x4E6A7A), kPumpLight = hex(0x6E8A9A), kPumpDark = hex(0x36505E);
constexpr Rgba kLamp = hex(0xE8F0B0), kLampGlow = hex(0xD8E8A0, 70), kGaugeFace = hex(0xE0E4D0),
               kSignYellowGreen = hex(0xB8C87A);
// The second argument to hex is alpha. Canvas::set stores a pixel as given and does not blend it,
// so these values reach the tiles unchanged, and painting murk over an opaque pixel makes that
// pixel translucent.
constexpr Rgba kMurk = hex(0x3E6A50, 170), kMurkDeep = hex(0x2A4A3A, 200), kMurkLight = hex(0x7AA080, 200);
// The depths
constexpr Rgba kDarkTop = hex(0x101816), kDarkMid = hex(0x1C2826), kDarkLow = hex(0x24342E),
               kFarPipe = hex(0x28363A), kFarPipeLight = hex(0x34444A), kMidPipe = hex(0x34443E),
               kMidPipeLight = hex(0x46584E), kNear = hex(0x121A18), kShaft = hex(0xB8D8A0, 30);

// The fill tests the joint row first, so no speckle can break the dark line on every eighth row.
// Elsewhere the hash picks the shade: 240 gives a light pixel, 10 a dark one and 100 the plain
// concrete. The noise depends only on position and seed, which is why each pattern has a seed of
// its own.
Material floor() {
    Material m;
    m.fill = [](int x, int y) {
        const int h = hash(x, y, 61);
        if (y % 8 == 7) return kWetDark;
        return h > 238 ? kWetLight : h < 24 ? kWetDark : kWet;
    };
    m.top = [](int x, int y) {
        if (y == 1) return hash(x, 0, 62) > 90 ? kAlgaeLight : kAlgae;
        if (y == 2) return kAlgae;
        return hash(x, y, 63) > 150 ? kAlgaeDark : kWetLight;
    };
    m.topDepth = 3;
    m.light = kWetLight, m.shade = kWetShade, m.outline = kOutline;
    return m;
}

Material wall() {
    Material m;
    m.fill = [](int x, int y) {
        // Adding (y / 8) * 8 to x shifts every second course by half a block. In rows 0 to 7 the
        // upright joint falls at x = 15, in rows 8 to 15 at x = 7, because 7 + 8 = 15. The pattern
        // repeats every 16 pixels both ways, so a change to the block size must keep that period.
        const bool mortar = y % 8 == 7 || (x + (y / 8) * 8) % 16 == 15;
        if (mortar) return kBlockShade;
        return y % 8 == 0 ? kBlockLight : (hash(x, y, 64) > 240 ? kBlockDark : kBlock);
    };
    m.top = [](int x, int y) { return y == 1 ? kBlockLight : (hash(x, y, 65) > 160 ? kAlgaeDark : kBlock); };
    m.topDepth = 2;
    m.light = kBlockLight, m.shade = kBlockShade, m.outline = kOutline;
    return m;
}

Material metal() {
    Material m;
    m.fill = [](int x, int y) {
        if (x % 16 == 15 || y % 16 == 15) return kPlateDark;
        if ((x == 2 || x == 13) && (y == 2 || y == 13)) return kPlateLight;
        return kPlate;
    };
    // Row 1 is a lit edge. On the other rows each fourth pixel is dark and the dark pixels move
    // one step left per row, which gives a diagonal tread.
    m.top = [](int x, int y) { return y == 1 ? kPlateLight : ((x + y) % 4 == 0 ? kPlateDark : kPlate); };
    m.topDepth = 3;
    m.light = kPlateLight, m.shade = kPlateDark, m.outline = kOutline;
    return m;
}

// Every kind starts from the same seamed base and paints over it. Kind 0, like any value outside 1
// to 4, keeps the bare base.
void backWall(Canvas& c, int kind) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool seam = y == 15 || x == 15;
            c.set(x, y, seam ? kBackLine : (hash(x, y, 66) > 245 ? kBackLight : kBack));
        }
    if (kind == 1) {  // a water stain running down
        // The threshold swings between about 0.2 and 0.8 as the sine moves down the tile, so the
        // stain is densest near row 5 and thinnest near row 14.
        for (int y = 0; y < 16; ++y)
            for (int x = 5; x < 11; ++x)
                if (bayer(x, y) < 0.5f + 0.3f * std::sin(float(y) / 3)) c.set(x, y, kStain);
    } else if (kind == 2) {  // the tide line where the water stood
        c.rect(0, 6, 16, 2, kStain);
        // Two hashes are taken per column: one decides whether there is a drip, the other sets its
        // row. A second hash of 130 gives 8 + 130 % 3 = 9, one row clear of the band that ends at
        // row 7.
        for (int x = 0; x < 16; ++x)
            if (hash(x, 0, 67) > 120) c.set(x, 8 + hash(x, 1, 67) % 3, kStain);
    } else if (kind == 3) {  // cable trays along the wall
        c.rect(0, 3, 16, 2, kPipeDark);
        c.rect(0, 5, 16, 1, hex(0x3A4A3A)), c.rect(0, 6, 16, 1, hex(0x4A3A3A)),
            c.rect(0, 7, 16, 1, hex(0x3A3A4A));
    } else if (kind == 4) {  // darkness
        // This covers the base and its seams completely, then the dither brings back some pixels
        // of the plain wall colour.
        c.rect(0, 0, 16, 16, kDarkMid);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (bayer(x, y) < 0.3f) c.set(x, y, kBack);
    }
}

void valve(Canvas& c) {
    drawPipe(c, kLeft | kRight, kPipe, kPipeLight, kPipeDark);
    c.rect(7, 2, 2, 4, kPipeDark);
    c.disc(8, 3, 3.5f, kRustDark);
    // Drawing with kClear erases, because set overwrites whatever is there. This punches the
    // middle out of the disc and leaves a ring, and it also removes the part of the stem inside
    // it, so the spokes have to be drawn afterwards.
    c.disc(8, 3, 2.2f, kClear);
    c.rect(4, 3, 8, 1, kRust), c.rect(7, 0, 2, 7, kRust);
    c.set(8, 3, kRustLight);
}

void pump(Canvas& c) {
    shadedBox(c, 2, 12, 28, 18, kPump, kPumpLight, kPumpDark);
    // Concentric discs go from largest to smallest, since each one overwrites the middle of the
    // one before.
    c.disc(12, 20, 7, kPumpDark), c.disc(12, 20, 5, kPump), c.disc(12, 20, 2, kPumpLight);
    shadedBox(c, 21, 4, 8, 9, kPump, kPumpLight, kPumpDark);
    for (int y = 16; y < 28; y += 3) c.rect(22, y, 6, 1, kPumpDark);
    c.rect(0, 30, 32, 2, kWetDark), c.rect(2, 29, 3, 1, kOutline), c.rect(27, 29, 3, 1, kOutline);
    letter(c, 5, 5, "P3", kSignYellowGreen);
}

void tank(Canvas& c) {
    shadedBox(c, 2, 4, 28, 40, kPipe, kPipeLight, kPipeDark);
    c.rect(2, 4, 28, 3, kPipeDark), c.rect(2, 40, 28, 4, kPipeDark);
    for (int y = 10; y < 40; y += 8) c.rect(3, y, 26, 1, kPipeDark);
    // At most one rust speck lands on each row. The specks come before the sight glass, which
    // therefore hides any that fall behind it.
    for (int y = 7; y < 40; ++y)
        if (hash(y, 0, 68) > 140) c.set(4 + hash(y, 1, 68) % 20, y, kRust);
    c.rect(10, 14, 12, 14, kDarkMid), c.frame(10, 14, 12, 14, kOutline);
    // The inside of the frame spans rows 15 to 26. Filling rows 22 to 26 leaves the seven rows
    // above dark, so the tank looks a little under half full.
    c.rect(11, 22, 10, 5, kMurkLight);  // the sight glass shows the level
    c.rect(6, 44, 4, 4, kPipeDark), c.rect(22, 44, 4, 4, kPipeDark);
    c.rect(14, 0, 4, 4, kPipeDark);
    // Clears the outermost ring of pixels, which trims the top row of the inlet and the bottom row
    // of the feet. It has to stay the last step, or later drawing would fill the border again.
    c.frame(0, 0, 32, 48, kClear);
}

void gauge(Canvas& c) {
    c.rect(7, 11, 2, 5, kPipeDark);
    c.disc(8, 7, 5.5f, kOutline), c.disc(8, 7, 4.5f, kGaugeFace);
    c.line(8, 7, 11, 5, kRustDark);
    c.set(5, 9, kAlgae), c.set(11, 9, kRust);
}

void cagedLamp(Canvas& c) {
    // The cone comes first so that the bulb and the cage bars are drawn over it.
    lightCone(c, 8, 9, 5, 8, 16, kLampGlow);
    c.rect(5, 0, 6, 2, kPipeDark);
    c.disc(8, 5, 3.5f, kLamp);
    c.disc(7, 4, 1.2f, kWhite);
    for (int x = 4; x <= 12; x += 4) c.rect(x, 1, 1, 8, kPipeDark);
    c.rect(4, 8, 9, 1, kPipeDark);
}

void fuseBox(Canvas& c) {
    shadedBox(c, 2, 2, 12, 18, kPlate, kPlateLight, kPlateDark);
    c.rect(4, 5, 8, 1, kOutline);
    letter(c, 4, 8, "HV", kSignYellowGreen);
    // The y % 2 term makes the left wire zigzag between x = 5 and x = 6, while the right one hangs
    // straight.
    for (int y = 20; y < 32; ++y) c.set(5 + (y % 2), y, hex(0x3A3A4A)), c.set(10, y, hex(0x4A3A3A));
}

void fan(Canvas& c) {
    shadedBox(c, 0, 0, 32, 32, kPlate, kPlateLight, kPlateDark);
    c.disc(16, 16, 13, kDarkMid);
    for (int k = 0; k < 4; ++k) {
        // 1.5708 is a quarter turn in radians, so the four blades are evenly spaced; 0.4 tilts
        // them off the axes.
        const float a = float(k) * 1.5708f + 0.4f;
        // Each blade is a chain of overlapping discs whose radius shrinks from 2.125 at r = 3 to
        // 1.125 at r = 11. The tip thus reaches about 12.1 pixels from the hub and stays inside
        // the dark well of radius 13.
        for (int r = 3; r < 12; ++r)
            c.disc(16 + std::cos(a) * float(r), 16 + std::sin(a) * float(r), 2.5f - float(r) / 8.0f, kPipe);
    }
    c.disc(16, 16, 3, kPipeDark);
    for (int y = 4; y < 29; y += 3) c.rect(4, y, 24, 1, hex(0x1A2220, 160));
}

// Painted from the farthest thing to the nearest, so the order of the steps decides what hides
// what.
void murkyDepths(Backdrop& b) {
    b.gradient(0, 360, {kDarkTop, kDarkMid, kDarkLow, kDarkMid});
    // columns and great pipes in the dark
    for (int x = 0; x < b.width(); x += 160) {
        b.rect(x + 20, 0, 26, 360, kFarPipe);
        b.rect(x + 22, 0, 3, 360, kFarPipeLight);
        // Each collar is 30 wide against the column's 26 and starts two pixels further left, so it
        // sticks out evenly on both sides.
        for (int y = 30; y < 360; y += 70) b.rect(x + 18, y, 30, 5, kFarPipeLight);
    }
    // a catwalk far off, its lamps haloed in the damp air
    b.rect(0, 226, b.width(), 3, kFarPipeLight);
    for (int x = 0; x < b.width(); x += 8) b.rect(x, 229, 1, 10, kFarPipe);
    for (int x = 60; x < b.width(); x += 160) {
        // The glow goes down before the bulb so that it cannot tint it. Lamps share the columns'
        // spacing of 160 but start at 60, which keeps them in the gaps between columns.
        b.glow(float(x), 222, 22, hex(0xB8D8A0, 70));
        b.rect(x - 1, 220, 3, 3, hex(0xE8F0C0));
    }
    for (int y : {70, 110}) {
        b.rect(0, y, b.width(), 14, kFarPipe);
        b.rect(0, y + 2, b.width(), 2, kFarPipeLight);
        for (int x = 0; x < b.width(); x += 64) b.rect(x, y - 2, 4, 18, kFarPipeLight);
    }
    // light from a grating far above
    for (int s = 90; s < b.width(); s += 320)
        for (int y = 0; y < 300; ++y)
            for (int x = s - 20 - y / 10; x < s + 20 + y / 10; ++x)
                if (bayer(x, y) < 0.3f * (1 - float(y) / 300)) b.set(x, y, kShaft);
    // The water comes after the columns and the light shafts because both run down past row 290
    // and have to end up beneath it.
    b.rect(0, 290, b.width(), 70, hex(0x1E342A, 220));
    // Glints are 4 wide but tried every 3 pixels, so neighbours at the same height join into
    // longer streaks.
    for (int x = 0; x < b.width(); x += 3)
        if (hash(x, 0, 69) > 200) b.rect(x, 290 + hash(x, 1, 69) % 4, 4, 1, hex(0x4A6A50, 200));
}

void pipeRuns(Backdrop& b) {
    for (int y : {40, 180}) {
        b.rect(0, y, b.width(), 20, kMidPipe);
        b.rect(0, y + 3, b.width(), 3, kMidPipeLight);
        b.rect(0, y + 17, b.width(), 3, hex(0x26322E));
        for (int x = 37; x < b.width(); x += 128) {
            b.rect(x, y - 3, 6, 26, kMidPipeLight);
            b.rect(x + 40, y - 12, 4, 12, kMidPipe);
            b.disc(float(x + 42), float(y - 14), 6, kMidPipe);
        }
    }
    // The risers are drawn after the horizontal pipes. They begin at row 60, just where the upper
    // pipe ends, and pass in front of the lower one at 180.
    for (int x = 70; x < b.width(); x += 213) {
        b.rect(x, 60, 14, 300, kMidPipe);
        b.rect(x + 2, 60, 2, 300, kMidPipeLight);
        b.rect(x - 4, 250, 22, 30, kMidPipe);
        b.disc(float(x + 7), 265, 7, kMidPipeLight);
    }
    // Row 200 is the first row below the lower pipe, so the drips hang from its underside.
    for (int x = 0; x < b.width(); x += 2)
        if (hash(x, 0, 70) > 230) b.rect(x, 200, 1, 4 + hash(x, 1, 70) % 10, hex(0x5A7A6A, 120));
}

void nearDark(Backdrop& b) {
    b.rect(0, 0, b.width(), 16, kNear);
    // The step is computed from the current x, so the gaps look irregular yet come out the same on
    // every run. A hash of 130 gives a gap of 23 + 30 = 53.
    for (int x = 0; x < b.width(); x += 23 + hash(x, 0, 71) % 50) {
        const int len = 20 + hash(x, 1, 71) % 60;
        // The cast drops the fraction, so a cable sways at most two pixels to either side.
        for (int y = 16; y < 16 + len; ++y) b.set(x + int(3 * std::sin(float(y) / 13)), y, kNear);
    }
    b.rect(0, 334, b.width(), 26, kNear);
    // machinery close to the eye: pump housings and valve stems of differing sizes
    for (int x = 0; x < b.width(); x += 160) {
        // Everything is measured up from row 334, where the floor band starts. With h = 30 the
        // housing begins at row 304, its neck at 292, the stem at 280 and the handle at 279, each
        // resting on the part below. The largest offset and width, 49 + 79, stay under the spacing
        // of 160, so neighbours do not overlap.
        const int w = 40 + hash(x, 0, 73) % 40, h = 20 + hash(x, 1, 73) % 24, at = x + hash(x, 2, 73) % 50;
        b.rect(at, 334 - h, w, h, kNear);
        b.rect(at + w / 3, 322 - h, w / 3, 12, kNear);
        b.rect(at + w / 2 - 1, 310 - h, 3, 12, kNear);
        b.rect(at + w / 2 - 8, 309 - h, 17, 2, kNear);
    }
}

// Art is registered under string names first, and the preview then places it by those same names.
// Renaming a tile therefore means changing its uses further down as well.
void writeBasement(const std::filesystem::path& sprites) {
    Area a("Lab_Basement");
    a.block("floor", floor());
    a.block("wall", wall());
    a.block("metal", metal());
    a.platforms([](Canvas& c, int part) {
        drawThinPlatform(c, part, kPlate, kPlateLight, kPlateDark, kRustDark);
        // Punches two rows of dark dots at every odd x into the finished platform, turning the
        // plate into mesh.
        for (int x = 1; x < 16; x += 2) c.set(x, 2, kPlateDark), c.set(x, 3, kPlateDark);
    });
    // The colours go light, middle, dark here, whereas the pipes calls below take middle, light,
    // dark.
    a.ladders(kRustLight, kRust, kRustDark);
    // The names stand in the order of backWall's kinds, 0 to 4, so a new variant needs both a name
    // here and a matching branch there.
    a.tiles({"backwall", "backwall_stain", "backwall_tideline", "backwall_cables", "backwall_dark"},
            backWall);
    a.pipes("pipe_", kPipe, kPipeLight, kPipeDark);
    a.pipes("rust_pipe_", kRust, kRustLight, kRustDark);
    a.tile("valve", valve);
    a.piece("grate_window", 2, 1, [](Canvas& c) {
        // a barred light well up to the street
        c.rect(0, 2, 32, 12, kWetShade);
        c.rect(2, 4, 28, 8, hex(0xB8D8A0, 150));
        for (int x = 4; x < 30; x += 4) c.rect(x, 4, 2, 8, kPipeDark);
        c.frame(0, 2, 32, 12, kOutline);
        lightCone(c, 16, 14, 12, 14, 16, kShaft);
    });
    a.piece("pump", 2, 2, pump);
    a.piece("tank", 2, 3, tank);
    a.tile("gauge", gauge);
    a.tile("caged_lamp", cagedLamp);
    a.piece("fuse_box", 1, 2, fuseBox);
    a.piece("fan", 2, 2, fan);
    a.animated("water_surface", 4, 250, [](Canvas& c, int frame) {
        // ripples drifting along the surface
        for (int y = 4; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, y < 6 ? kMurkLight : kMurk);
        // Each frame moves the four crests one pixel right and swaps which of them sit in row 3.
        // Those in row 4 vanish into the light band, so frame 0 shows crests at x = 4 and 12 and
        // frame 1 at x = 1 and 9.
        for (int x = 0; x < 16; x += 4) c.rect((x + frame) % 16, 4 - ((x / 4 + frame) % 2), 2, 1, kMurkLight);
    });
    a.tile("water", [](Canvas& c) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, hash(x, y, 72) > 250 ? kMurkLight : kMurk);
    });
    a.tile("water_deep", [](Canvas& c) { c.rect(0, 0, 16, 16, kMurkDeep); });
    a.tile("drain_grate", [](Canvas& c) {
        c.rect(1, 10, 14, 6, kPlateDark);
        for (int x = 2; x < 14; x += 3) c.rect(x, 11, 2, 4, kOutline);
    });
    a.tile("drip", [](Canvas& c) {
        c.rect(7, 0, 2, 2, kMurkLight);
        c.rect(7, 6, 1, 2, kMurkLight), c.rect(8, 12, 1, 2, hex(0x7AA080, 120));
    });
    a.piece("sign_pump_room", 3, 1,
            [](Canvas& c) { signPlate(c, 2, 3, 44, 10, "PUMP ROOM", kSignYellowGreen, kWetShade); });
    a.piece("sign_level_b2", 2, 1,
            [](Canvas& c) { signPlate(c, 4, 3, 24, 10, "B2", kPlateDark, kSignYellowGreen); });

    // The pieces named here have been added above. The preview uses the dark foreground shapes
    // under names starting with front_.
    for (const char* p : {"pipe_vertical", "pipe_horizontal", "valve", "tank"})
        a.silhouette(p, hex(0x0A1210), hex(0x24322E));
    murkyDepths(a.backdrop("far"));
    pipeRuns(a.backdrop("mid"));
    nearDark(a.backdrop("near"));

    // The preview: a flooded pump room with a catwalk over the water and pipes along the walls.
    for (int y = 2; y < Area::kStageH; ++y)
        for (int x = 0; x < Area::kStageW; ++x)
            if (x < 14 || x > 29)
                a.put(Area::kWall,
                      y == 13                 ? "backwall_tideline"
                      : y == 4                ? "backwall_cables"
                      : (x * 7 + y) % 23 == 0 ? "backwall_stain"
                                              : "backwall",
                      x, y);
    // The slabs all end at row 23. Floor and metal leave columns 14 to 29 open for the pool, the
    // same columns the back wall loop skips, so moving a pool edge means changing all of these
    // together.
    a.slab("wall", 0, 0, 40, 2);
    a.slab("floor", 0, 17, 14, 6);
    a.slab("metal", 30, 15, 10, 8);
    a.slab("wall", 14, 21, 16, 2);
    a.fill(Area::kFront, "water", 14, 16, 16, 5);
    a.row(Area::kFront, "water_surface", 14, 15, 16);
    a.platformRun(16, 10, 10);
    a.ladderRun(11, 10, 7);
    a.row(Area::kBehind, "pipe_horizontal", 0, 6, 9);
    // Placed after the pipe row because it shares column 4 with it. The valve tile draws its own
    // stretch of pipe, so the run stays unbroken.
    a.put(Area::kBehind, "valve", 4, 6);
    a.put(Area::kBehind, "pipe_corner_down_left", 9, 6);
    a.fill(Area::kBehind, "pipe_vertical", 9, 7, 1, 4);
    a.put(Area::kBehind, "pipe_tee_up", 9, 11);
    a.row(Area::kBehind, "rust_pipe_horizontal", 30, 8, 10);
    // The rust run covers columns 30 to 39, so this corner has to come after it to take over
    // column 32, where the pipe turns down.
    a.put(Area::kBehind, "rust_pipe_corner_down_right", 32, 8);
    a.fill(Area::kBehind, "rust_pipe_vertical", 32, 9, 1, 4);
    a.put(Area::kBehind, "rust_pipe_corner_up_left", 32, 13);
    a.put(Area::kBehind, "pipe_horizontal", 8, 11), a.put(Area::kBehind, "pipe_horizontal", 10, 11);
    a.put(Area::kBehind, "pipe_end_right", 7, 11);
    a.prop(Area::kBehind, "sign_pump_room", 2, 9);
    a.prop(Area::kBehind, "sign_level_b2", 36, 3);
    a.prop(Area::kBehind, "gauge", 6, 12);
    a.prop(Area::kBehind, "fuse_box", 34, 11);
    a.prop(Area::kBehind, "fan", 37, 9);
    a.prop(Area::kWall, "grate_window", 2, 2);
    for (int x : {5, 20, 35}) a.put(Area::kBehind, "caged_lamp", x, 2);
    a.prop(Area::kLevel, "pump", 2, 15);
    a.prop(Area::kLevel, "tank", 31, 12);
    a.put(Area::kBehind, "drip", 22, 2);
    a.put(Area::kBehind, "drain_grate", 7, 16);
    a.fill(Area::kFront, "front_pipe_vertical", 28, 0, 1, 23);
    a.row(Area::kFront, "front_pipe_horizontal", 0, 3, 28);
    a.put(Area::kFront, "front_valve", 8, 3);
    a.write(sprites);
}

// Constructing this object at program start adds the writer to the list held by extraSheets. That
// list is a static inside a function, so it exists by the first push whatever order the source
// files initialise in. The writer is a plain function pointer, so it cannot carry captured state.
const RegisterSheet reg("Lab_Basement", writeBasement);

}  // namespace
