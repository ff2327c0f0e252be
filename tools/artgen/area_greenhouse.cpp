// Lab_Greenhouse: the greenhouse and the clinic beside it. Bright sky through a white glass roof,
// deep greens, mint and white clinic tiles, and a frosted cold room.
#include "AreaKit.h"

namespace {

using namespace artgen;
using namespace artgen::area;

constexpr Rgba kVinyl = hex(0xA8D8B0), kVinylLight = hex(0xD0F0D4), kVinylDark = hex(0x7EB890);
constexpr Rgba kTileWhite = hex(0xE6ECE8), kTileGrout = hex(0xBCC8C2), kTileShade = hex(0x98A69E),
               kTileLight = hex(0xFAFFFC);
constexpr Rgba kSoil = hex(0x5A3E2C), kSoilDark = hex(0x432E20), kSoilLight = hex(0x74523A),
               kMoss = hex(0x4FA040), kMossLight = hex(0x7CC85A), kMossDark = hex(0x357A30);
constexpr Rgba kIce = hex(0xC8D4EC), kIceLight = hex(0xEEF2FC), kIceDark = hex(0x98A8CC),
               kIceShade = hex(0x7888B0), kSnow = hex(0xFAFCFF);
// The pane is mostly transparent, which is what lets the sky backdrop show through roof, walls and
// windows.
constexpr Rgba kFrame = hex(0xF2F6F2), kFrameShade = hex(0xB8C4BC), kPane = hex(0xD8F0E8, 60),
               kGlint = hex(0xFFFFFF, 140);
constexpr Rgba kLeaf = hex(0x3E9A48), kLeafLight = hex(0x6CC460), kLeafDark = hex(0x24663A),
               kStem = hex(0x5A7A3A);
constexpr Rgba kBench = hex(0x9E7A52), kBenchLight = hex(0xBE9A6E), kBenchDark = hex(0x6E5236);
constexpr Rgba kPot = hex(0xB87A5A), kPotLight = hex(0xD09878), kPotDark = hex(0x8A5A40);
constexpr Rgba kSheet = hex(0xF4F8F6), kSheetShade = hex(0xC8D4D0), kBlanket = hex(0x7EB8A0),
               kBlanketDark = hex(0x5A9880);
constexpr Rgba kCurtain = hex(0x9CC8B4), kCurtainLight = hex(0xBCE0CE), kCurtainDark = hex(0x6E9E88);
constexpr Rgba kSteel = hex(0x9AA4AE), kSteelLight = hex(0xCAD2DA), kSteelDark = hex(0x66707C),
               kCross = hex(0x2E9A50);
constexpr Rgba kFlower = hex(0xF0E070), kFlowerWhite = hex(0xFFF8F0), kFlowerViolet = hex(0xB48AE0);
// Outside and far inside
constexpr Rgba kSkyTop = hex(0x8EC8F0), kSkyLow = hex(0xD8F0F4), kCloud = hex(0xFFFFFF),
               kRoof = hex(0xEAF2EE, 200);
// The foliage darkens from far to near, so haze separates the three backdrop layers.
constexpr Rgba kFarFoliage = hex(0x9CC4B4), kFarFoliageDark = hex(0x86B4A4), kMidFoliage = hex(0x5E9A88),
               kMidFoliageLight = hex(0x78B09C), kNearFoliage = hex(0x1A4434),
               kNearFoliageLight = hex(0x2E6A40);

// Tiles of 8 by 8 with grout on their last row and column, under a vinyl covering three rows deep.
Material clinicFloor() {
    Material m;
    m.fill = [](int x, int y) { return (x % 8 == 7 || y % 8 == 7) ? kTileGrout : kTileWhite; };
    m.top = [](int, int y) { return y == 1 ? kVinylLight : y == 3 ? kVinylDark : kVinyl; };
    m.topDepth = 3;
    m.light = kTileLight, m.shade = kTileShade, m.outline = kOutline;
    return m;
}

Material soil() {
    Material m;
    m.fill = [](int x, int y) {
        // A hash for every pixel gives fine grain: a few light and dark specks on plain soil.
        const int h = hash(x, y, 41);
        return h > 235 ? kSoilLight : h < 30 ? kSoilDark : kSoil;
    };
    m.top = [](int x, int y) {
        if (y == 1) return (x % 3 == 0) ? kMossLight : kMoss;
        // The hash takes the column alone, so the moss hangs down in some columns and ends in soil
        // colour in others. That breaks the straight edge between moss and earth.
        if (y == 4) return hash(x, 0, 42) > 128 ? kMossDark : kSoil;
        return y == 2 ? kMoss : kMossDark;
    };
    m.topDepth = 4;
    m.light = kSoilLight, m.shade = kSoilDark, m.outline = kOutline;
    return m;
}

// Low tiles of 8 by 4 in straight columns, without the half shift of the brick tile in backWall.
// The unnamed namespace lets this name be used in the other area's file as well.
Material wall() {
    Material m;
    m.fill = [](int x, int y) { return (x % 8 == 0 || y % 4 == 0) ? kTileGrout : kTileWhite; };
    m.top = [](int, int y) { return y == 1 ? kTileLight : kVinyl; };
    m.topDepth = 2;
    m.light = kTileLight, m.shade = kTileShade, m.outline = kOutline;
    return m;
}

Material ice() {
    Material m;
    m.fill = [](int x, int y) {
        // Glints lie on diagonals nine pixels apart, and the hash breaks them into dashes. They
        // are tested before the seams, so a glint can run across one, as at (7, 2), where the sum
        // is 9.
        if ((x + y) % 9 == 0 && hash(x, y, 43) > 100) return kIceLight;
        return (x % 8 == 7 || y % 8 == 7) ? kIceDark : kIce;
    };
    m.top = [](int x, int y) {
        // The first rows are solid snow; the row below mixes snow and ice so the cover ends
        // raggedly.
        if (y <= 2) return kSnow;
        return hash(x, y, 44) > 120 ? kSnow : kIceLight;
    };
    m.topDepth = 3;
    m.light = kIceLight, m.shade = kIceShade, m.outline = kOutline;
    return m;
}

// Paints five wall tiles, with kinds 0 to 4 in the order of the names given to a.tiles in
// writeGreenhouse. Unlike a shared base with details on top, each branch fills its whole tile
// itself.
void backWall(Canvas& c, int kind) {
    if (kind == 0) {  // greenhouse glass: the backdrop shows through
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, kPane);
        // The order matters at the corner: the shade line covers the bar's second column, then the
        // top bar paints over its first pixel so the frame stays light there.
        c.rect(0, 0, 2, 16, kFrame), c.rect(1, 0, 1, 16, kFrameShade);
        c.rect(0, 0, 16, 1, kFrame);
        c.line(5, 12, 10, 7, kGlint);
    } else if (kind == 1 || kind == 2) {  // clinic tiles, with a green band
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                c.set(x, y, (x % 8 == 0 || y % 8 == 0) ? hex(0xA8B8B0) : hex(0xBCCAC4));
        // The banded tile is the plain one with rows 5 to 9 painted over, so the grid lines of
        // both meet when they are placed side by side.
        if (kind == 2)
            c.rect(0, 5, 16, 5, kVinyl), c.rect(0, 5, 16, 1, kVinylLight), c.rect(0, 9, 16, 1, kVinylDark);
    } else if (kind == 3) {  // cold room: frosted panels
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                c.set(x, y, x == 15 ? hex(0x6A78A0) : (hash(x, y, 45) > 235 ? kIceDark : hex(0x8290B8)));
        c.rect(0, 0, 16, 1, hex(0x6A78A0));
    } else if (kind == 4) {  // the greenhouse's low brick wall
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Courses are four rows high with the fourth as mortar. Upright joints fall at x =
                // 0 and 8 on even courses, and at x = 4 and 12 on odd ones.
                const bool mortar = y % 4 == 3 || (x + (y / 4) * 4) % 8 == 0;
                c.set(x, y, mortar ? hex(0xC8B8A4) : hex(0x9A7C68));
            }
        c.rect(0, 0, 16, 2, kFrame);
    }
}

// Three discs from dark to light, the smaller ones pushed up and to the left, as if lit from
// there. Offsets scale with r, so the shading keeps its shape: for r = 4 the radii are 4, 2.8 and
// 1.2.
void leafBlob(Canvas& c, float x, float y, float r) {
    c.disc(x, y, r, kLeafDark);
    c.disc(x - r * 0.25f, y - r * 0.25f, r * 0.7f, kLeaf);
    c.disc(x - r * 0.4f, y - r * 0.45f, r * 0.3f, kLeafLight);
}

void plantBed(Canvas& c) {
    for (int i = 0; i < 6; ++i) {
        // Six plants 7.5 pixels apart, from x = 5 to 42.5. Odd ones stand two pixels higher and
        // carry a flower.
        const float x = 5.0f + float(i) * 7.5f;
        c.rect(int(x), 6, 1, 6, kStem);
        leafBlob(c, x, 6.0f - float(i % 2) * 2, 4.0f);
        if (i % 2) c.disc(x + 2, 3.0f, 1.3f, kFlower);
    }
    // Outlines the plants before the box is drawn. The box starts at row 9 and then hides the feet
    // of the stems, which reach row 11.
    c.outline(0, 0, 48, 12);
    shadedBox(c, 0, 9, 48, 7, kBench, kBenchLight, kBenchDark);
    c.rect(2, 10, 44, 1, kSoil);
}

void palm(Canvas& c) {
    c.rect(14, 14, 4, 34, kBenchDark), c.rect(14, 14, 1, 34, kBench);
    for (int y = 18; y < 46; y += 5) c.rect(14, y, 4, 1, kSoilDark);
    for (int k = 0; k < 7; ++k) {
        // Seven fronds fan out from the left (-2.9) over the top to the right (about 0). Rows
        // count downwards, so negative angles point up.
        const float a = -2.9f + float(k) * 0.48f;
        for (int r = 0; r < 15; ++r) {
            // The squared term bends the frond down as if by its weight: nothing at the trunk,
            // about 6.5 pixels at r = 14.
            const float px = 16 + std::cos(a) * float(r),
                        py = 14 + std::sin(a) * float(r) + float(r * r) / 30.0f;
            // Discs shrink from 2.2 to 0.8 along the frond to taper it. The first four are dark on
            // every frond, which gives the crown a shaded heart.
            c.disc(px, py, 2.2f - float(r) / 10.0f, r < 4 ? kLeafDark : (k % 2 ? kLeaf : kLeafLight));
        }
    }
    c.outline(0, 0, 32, 48);
}

void fern(Canvas& c) {
    for (int k = 0; k < 5; ++k) {
        // Tips spread to -6, -3, 0, 3 and 6 pixels. Half of that distance is added to the tip's
        // row, so the outer fronds end lower: rows 6, 4, 3, 4, 6.
        const int dx = (k - 2) * 3;
        c.line(8, 12, 8 + dx, 3 + std::abs(dx) / 2, k % 2 ? kLeaf : kLeafLight);
        // A shadow stroke one pixel further out and one lower. The middle frond has no side of its
        // own and takes the left.
        c.line(8, 12, 8 + dx + (dx > 0 ? 1 : -1), 4 + std::abs(dx) / 2, kLeafDark);
    }
    shadedBox(c, 4, 11, 8, 5, kPot, kPotLight, kPotDark);
    // Stops above row 11, so the outline pass leaves the pot alone.
    c.outline(0, 0, 16, 11);
}

void hangingBasket(Canvas& c) {
    c.line(8, 0, 3, 14, kSteelDark), c.line(8, 0, 13, 14, kSteelDark);
    // The trailing stems spread as they fall and end by turns at rows 24 and 28. Foliage and pot
    // are painted later and cover where they start.
    for (int i = 0; i < 5; ++i) c.line(3 + i * 2, 16, 2 + i * 3, 24 + (i % 2) * 4, i % 2 ? kLeaf : kLeafDark);
    c.disc(8, 15, 5, kLeaf), c.disc(6, 13, 2.5f, kLeafLight);
    c.disc(5, 14, 1, kFlowerViolet), c.disc(11, 16, 1, kFlowerWhite);
    shadedBox(c, 3, 16, 10, 4, kPot, kPotLight, kPotDark);
}

// Painted from back to front: the ends, mattress, pillow, blanket, then the rail. The blanket
// reaches row 19, where the rail covers its lower edge.
void bed(Canvas& c) {
    c.rect(1, 4, 3, 28, kSteel), c.rect(1, 4, 1, 28, kSteelLight), c.frame(1, 4, 3, 28, kOutline);
    c.rect(44, 12, 3, 20, kSteel), c.frame(44, 12, 3, 20, kOutline);
    shadedBox(c, 4, 14, 40, 5, kSheet, kWhite, kSheetShade);
    shadedBox(c, 5, 10, 10, 5, kSheet, kWhite, kSheetShade);  // pillow
    shadedBox(c, 16, 12, 28, 8, kBlanket, hex(0x9ED4BC), kBlanketDark);
    shadedBox(c, 4, 19, 40, 4, kSteel, kSteelLight, kSteelDark);
    c.disc(8, 28, 2.5f, kOutline), c.disc(40, 28, 2.5f, kOutline);
    c.rect(6, 23, 2, 4, kSteelDark), c.rect(40, 23, 2, 4, kSteelDark);
}

void curtain(Canvas& c, bool open) {
    c.rect(0, 0, 16, 2, kSteelDark);
    // An open curtain is gathered into the left 6 columns; the rail above still spans the tile, so
    // neighbouring rails join.
    const int w = open ? 6 : 16;
    for (int y = 2; y < 44; ++y)
        for (int x = 0; x < w; ++x) {
            // Folds repeat every four columns. Below row 36 they shift by one pixel, which gives
            // the hem a slight kink.
            const int fold = (x + (y > 36 ? 1 : 0)) % 4;
            c.set(x, y, fold == 0 ? kCurtainDark : fold == 1 ? kCurtainLight : kCurtain);
        }
    for (int x = 1; x < w; x += 4) c.set(x, 1, kSteelLight);
    c.outline(0, 0, 16, 48);
}

void ivStand(Canvas& c) {
    c.rect(7, 4, 2, 26, kSteel), c.rect(7, 4, 1, 26, kSteelLight);
    c.rect(3, 3, 10, 1, kSteelDark);
    shadedBox(c, 9, 4, 6, 9, hex(0xE8F4F4, 220), kWhite, kSheetShade);
    c.rect(11, 8, 2, 4, hex(0xA8E0C8));
    c.line(12, 13, 11, 24, kSheetShade);
    c.rect(3, 29, 10, 2, kSteelDark), c.set(3, 31, kOutline), c.set(12, 31, kOutline);
}

void cabinet(Canvas& c) {
    shadedBox(c, 1, 2, 30, 28, kTileWhite, kTileLight, kTileShade);
    c.rect(15, 3, 1, 26, kTileShade);
    c.rect(6, 8, 6, 2, kCross), c.rect(8, 6, 2, 6, kCross);
    // The columns 18, 21, 24 and 27 are multiples of 3, so the colour depends on the row alone:
    // shelves 16 and 20 hold blue bottles, and shelf 24 yellow ones.
    for (int y = 16; y < 28; y += 4)
        for (int x = 18; x < 29; x += 3) c.rect(x, y, 2, 3, (x + y) % 3 ? hex(0x8ABCD8) : hex(0xE8E0A0));
    c.rect(13, 14, 1, 3, kSteelDark), c.rect(17, 14, 1, 3, kSteelDark);
}

void freezer(Canvas& c) {
    shadedBox(c, 0, 0, 32, 48, kSteelLight, kWhite, kSteel);
    c.rect(15, 2, 2, 44, kSteel);
    c.rect(11, 18, 2, 10, kSteelDark), c.rect(19, 18, 2, 10, kSteelDark);
    signPlate(c, 4, 4, 24, 9, "-18", hex(0x3A4A7A), kIceLight);
    // Start and height use the same hash, so the frost varies in height while its foot stays on
    // the bottom edge: 46 - 2 with a height of 4 ends at 48, just as 46 with a height of 2 does.
    for (int x = 2; x < 30; x += 3) c.rect(x, 46 - hash(x, 0, 46) % 3, 2, 2 + hash(x, 0, 46) % 3, kSnow);
}

void icicles(Canvas& c) {
    for (int x = 1; x < 16; x += 3) {
        // Lengths run from 4 to 12. The upper half is two pixels wide and the rest one: a length
        // of 7 has three wide rows and four narrow ones.
        const int len = 4 + hash(x, 0, 47) % 9;
        for (int y = 0; y < len; ++y) {
            const int w = y < len / 2 ? 2 : 1;
            c.rect(x, y, w, 1, y < 2 ? kSnow : kIceLight);
        }
        c.set(x + 1, 1, kIceDark);
    }
}

// Draws either slope of the roof. The two are mirror images, so a rising piece followed by a
// falling one meets at a ridge in the top row.
void glassRoof(Canvas& c, bool rising) {
    // a pane of the pitched roof with its glazing bars
    const int w = c.width(), h = c.height();
    for (int x = 0; x < w; ++x) {
        // Multiplying before dividing matters in whole numbers, as h / w alone would be 0. On a 32
        // by 16 piece the rising edge goes from row 15 at x = 0 to row 0 at x = 31.
        const int top = rising ? h - 1 - x * h / w : x * h / w;
        for (int y = top; y < h; ++y) c.set(x, y, kPane);
        for (int t = 0; t < 3; ++t) c.set(x, top + t, t == 2 ? kFrameShade : kFrame);
    }
    for (int x = 0; x < w; x += 8) {
        // Must match the edge computed above, so that the bars start on the slope and do not stick
        // out of the roof.
        const int top = rising ? h - 1 - x * h / w : x * h / w;
        c.rect(x, top, 2, h - top, kFrame);
    }
}

void glassFar(Backdrop& b) {
    b.gradient(0, 360, {kSkyTop, kSkyLow});
    for (int i = 0; i < 8; ++i) {
        // Clouds stand 160 pixels apart with up to 49 added, so they look scattered without
        // bunching up. They are drawn first, behind the glass bays.
        const float x = float(i * 160 + hash(i, 0, 48) % 50), y = float(30 + hash(i, 1, 48) % 80);
        // Four overlapping puffs, 11 pixels apart with radii from 8 to 14, raised by differing
        // amounts for a lumpy top.
        for (int k = 0; k < 4; ++k)
            b.disc(x + float(k) * 11, y - float(hash(i, k, 49) % 7), 8.0f + float(hash(i, k, 50) % 7),
                   kCloud);
    }
    // the greenhouse's far end: arched bays of glass
    for (int x = 0; x < b.width(); x += 128) {
        // 65 steps over 128 pixels move two pixels at a time, the width of the mark, so the arch
        // has no gaps.
        for (int k = 0; k <= 64; ++k) {
            const float t = float(k) / 64.0f;
            // A parabola: row 110 at both ends of a bay and row 60 in the middle.
            const int ax = x + int(t * 128), ay = 60 + int(std::pow(2 * t - 1, 2.0f) * 50);
            b.rect(ax, ay, 2, 3, kRoof);
        }
        // The bars start on the same curve, with k / 128 in place of t: k = 32 gives 0.25 * 50,
        // which is row 72. Keep both formulas alike.
        for (int k = 16; k < 128; k += 16)
            b.rect(x + k, 60 + int(std::pow(2.0f * float(k) / 128 - 1, 2.0f) * 50), 1, 360,
                   hex(0xEAF2EE, 120));
        b.rect(x, 60, 3, 300, kRoof);
    }
    for (int y = 150; y < 360; y += 40) b.rect(0, y, b.width(), 1, hex(0xEAF2EE, 120));
    b.skyline(
        360,
        [&](int x) {
            // Eight whole waves let the left and right edges agree. The hash of x / 6 adds steps
            // six pixels wide, like clumps of leaves, and the top stays between rows 258 and 291.
            return 270 + int(12 * std::sin(float(x) * 6.2832f / float(b.width()) * 8)) +
                   hash(x / 6, 0, 51) % 10;
        },
        kFarFoliage);
    // A darker, lower bank in front of the first. With 13 waves against 8, the crests do not line
    // up.
    b.skyline(
        360, [&](int x) { return 300 + int(10 * std::sin(float(x) * 6.2832f / float(b.width()) * 13)); },
        kFarFoliageDark);
}

void glassMid(Backdrop& b) {
    // big leaves and palms between the beds
    for (int x = 0; x < b.width(); x += 90 + hash(x, 0, 52) % 60) {
        // Trunks start between rows 150 and 229 and reach the bottom. The gap to the next one is
        // hashed from x too, so it varies between 90 and 149 pixels.
        const int top = 150 + hash(x, 1, 52) % 80;
        b.rect(x + 2, top, 4, 360 - top, kMidFoliage);
        for (int k = 0; k < 6; ++k) {
            // The same drooping fan as in palm(), larger: six fronds of 34 steps, thinning from
            // radius 4 to 1.25.
            const float a = -3.0f + float(k) * 0.55f;
            for (int r = 0; r < 34; ++r)
                b.disc(float(x + 4) + std::cos(a) * float(r),
                       float(top) + std::sin(a) * float(r) + float(r * r) / 40.0f, 4.0f - float(r) / 12.0f,
                       k % 2 ? kMidFoliage : kMidFoliageLight);
        }
    }
    b.skyline(
        360,
        [&](int x) {
            return 318 + int(9 * std::sin(float(x) * 6.2832f / float(b.width()) * 20)) +
                   hash(x / 4, 0, 53) % 6;
        },
        kMidFoliage);
}

void glassNear(Backdrop& b) {
    // vines hanging from the roof and dark leaves close to the eye
    for (int x = 0; x < b.width(); x += 37 + hash(x, 0, 54) % 40) {
        // Vines hang 30 to 119 rows down from the top edge.
        const int len = 30 + hash(x, 1, 54) % 90;
        for (int y = 0; y < len; ++y) b.set(x + int(2 * std::sin(float(y) / 7)), y, kNearFoliage);
        // Leaves repeat the sway of the stem above, moved two pixels to the right, so they stay
        // attached wherever the vine bends.
        for (int y = 6; y < len; y += 9)
            b.disc(float(x) + 2 * std::sin(float(y) / 7) + 2, float(y), 2.5f, kNearFoliageLight);
    }
    b.skyline(
        360,
        [&](int x) {
            return 336 + int(8 * std::sin(float(x) * 6.2832f / float(b.width()) * 16)) +
                   (hash(x / 3, 0, 55) % 12);
        },
        kNearFoliage);
}

// Registers the tiles and pieces, derives the silhouettes, paints the backdrops, then builds the
// preview from those names and writes the sheet.
void writeGreenhouse(const std::filesystem::path& sprites) {
    Area a("Lab_Greenhouse");
    a.block("floor", clinicFloor());
    a.block("wall", wall());
    a.block("soil", soil());
    a.block("ice", ice());
    a.platforms([](Canvas& c, int part) {
        drawThinPlatform(c, part, kBench, kBenchLight, kBenchDark, kSteelDark);
        for (int x = 4; x < 16; x += 5) c.rect(x, 1, 1, 3, kBenchDark);
    });
    // A second platform set under its own prefix, since the first uses the default one. The
    // preview passes the same prefix to platformRun.
    a.platforms(
        [](Canvas& c, int part) {
            drawThinPlatform(c, part, kIce, kSnow, kIceDark, kIceShade);
            // The part goes into the hash, so the icicles differ between the parts of a platform.
            for (int x = 1; x < 15; x += 4) c.rect(x, 6, 1, 2 + hash(x, part, 56) % 4, kIceLight);
        },
        "ice_platform_");
    a.ladders(kFrame, kFrameShade, kSteel);
    a.tiles({"backwall", "backwall_tile", "backwall_tile_band", "backwall_frost", "backwall_brick"},
            backWall);
    // The lambdas fix the direction, because a painter for a piece takes nothing but the canvas.
    a.piece("glass_roof_rising", 2, 1, [](Canvas& c) { glassRoof(c, true); });
    a.piece("glass_roof_falling", 2, 1, [](Canvas& c) { glassRoof(c, false); });
    a.piece("plant_bed", 3, 1, plantBed);
    a.piece("palm", 2, 3, palm);
    a.tile("fern", fern);
    a.piece("hanging_basket", 1, 2, hangingBasket);
    a.tile("flower_pot", [](Canvas& c) {
        leafBlob(c, 8, 7, 4);
        c.disc(6, 5, 1.5f, kFlowerWhite), c.disc(10, 6, 1.5f, kFlowerViolet), c.disc(8, 3, 1.5f, kFlower);
        // Outlined before the pot is added, as in fern().
        c.outline(0, 0, 16, 11);
        shadedBox(c, 4, 10, 8, 6, kPot, kPotLight, kPotDark);
    });
    a.tile("watering_can", [](Canvas& c) {
        shadedBox(c, 3, 7, 8, 8, kSteel, kSteelLight, kSteelDark);
        c.line(10, 9, 14, 5, kSteelDark), c.rect(13, 4, 2, 2, kSteel);
        c.line(4, 7, 6, 4, kSteelDark), c.line(6, 4, 9, 7, kSteelDark);
    });
    a.pipes("pipe_", kSteel, kSteelLight, kSteelDark);
    a.piece("grow_lamp", 2, 1, [](Canvas& c) {
        // a grow light over the beds, its violet light falling on the plants
        lightCone(c, 16, 5, 12, 16, 16, hex(0xD8A0F0, 90));
        c.rect(15, 0, 2, 2, kSteelDark);
        // Drawn over the top of the light cone, so that the beam seems to come out of the housing.
        shadedBox(c, 3, 2, 26, 4, kSteelDark, kSteel, kOutline);
        c.rect(5, 5, 22, 1, hex(0xE8B8FF));
    });
    a.piece("ceiling_light", 2, 1, [](Canvas& c) {
        lightCone(c, 16, 4, 10, 14, 16, hex(0xF4FFF8, 80));
        shadedBox(c, 4, 0, 24, 4, kFrame, kWhite, kFrameShade);
        c.rect(6, 3, 20, 1, hex(0xFFFFF4));
    });
    a.piece("hospital_bed", 3, 2, bed);
    a.piece("clinic_window", 3, 2,
            [](Canvas& c) { drawWindow(c, 3, 1, kFrame, kFrameShade, kPane, kGlint); });
    a.piece("curtain", 1, 3, [](Canvas& c) { curtain(c, false); });
    a.piece("curtain_open", 1, 3, [](Canvas& c) { curtain(c, true); });
    // Matches the top two rows of curtain(), so the rail runs on where no cloth hangs.
    a.tile("curtain_rail", [](Canvas& c) {
        c.rect(0, 0, 16, 2, kSteelDark);
        c.set(4, 1, kSteelLight), c.set(12, 1, kSteelLight);
    });
    a.piece("iv_stand", 1, 2, ivStand);
    a.piece("medicine_cabinet", 2, 2, cabinet);
    a.piece("freezer", 2, 3, freezer);
    a.tile("icicles", icicles);
    a.piece("snow_pile", 2, 1, [](Canvas& c) {
        for (int x = 0; x < 32; ++x) {
            // Half a sine wave makes the mound: 2 or 3 pixels high at the ends and 8 or 9 in the
            // middle. The hash changes every three columns to roughen the crest.
            const int h = int(7 * std::sin(float(x) / 31 * 3.1416f)) + 2 + hash(x / 3, 0, 57) % 2;
            c.rect(x, 16 - h, 1, h, kSnow);
            c.set(x, 16 - h, kIceLight);
        }
        c.outline(0, 0, 32, 16, kIceShade);
    });
    a.piece("sign_greenhouse", 3, 1,
            [](Canvas& c) { signPlate(c, 1, 3, 46, 10, "GREENHOUSE", kLeafDark, kFrame); });
    a.piece("sign_clinic", 2, 1, [](Canvas& c) {
        signPlate(c, 0, 3, 32, 10, "", kFrame, kCross);
        // Lettered separately from the plate, starting at x = 7 to leave columns 2 to 6 for the
        // cross.
        letter(c, 7, 6, "CLINIC", kCross);
        c.rect(2, 7, 5, 1, kCross), c.rect(4, 5, 1, 5, kCross);
    });
    a.piece("sign_cold_room", 3, 1,
            [](Canvas& c) { signPlate(c, 2, 3, 44, 10, "COLD ROOM", hex(0x3A4A7A), kIceLight); });

    // These give the preview its front_palm and front_hanging_basket, so they must come before it.
    for (const char* p : {"palm", "fern", "hanging_basket"}) a.silhouette(p, hex(0x0C2416), hex(0x2A5A34));
    glassFar(a.backdrop("far"));
    glassMid(a.backdrop("mid"));
    glassNear(a.backdrop("near"));

    // The preview: glasshouse beds on the left, the clinic ward in the middle, the cold room right.
    for (int y = 2; y < Area::kStageH; ++y)
        for (int x = 0; x < Area::kStageW; ++x) {
            // Three rooms: glass over a low brick wall up to column 15, clinic tiles up to 29,
            // then the cold room, whose wall starts at row 9 because the ice ceiling fills the
            // rows above.
            if (x < 16)
                a.put(Area::kWall, y >= 17 ? "backwall_brick" : "backwall", x, y);
            else if (x < 30)
                a.put(Area::kWall, y == 13 ? "backwall_tile_band" : "backwall_tile", x, y);
            else if (y > 8)
                a.put(Area::kWall, "backwall_frost", x, y);
        }
    // Four pairs, each four tiles wide, make four ridges across the 16 columns of the glasshouse.
    for (int x = 0; x < 16; x += 4) {
        a.prop(Area::kWall, "glass_roof_rising", x, 1);
        a.prop(Area::kWall, "glass_roof_falling", x + 2, 1);
    }
    a.prop(Area::kBehind, "sign_greenhouse", 6, 8);
    a.prop(Area::kBehind, "sign_clinic", 22, 6);
    a.prop(Area::kBehind, "sign_cold_room", 33, 10);
    a.prop(Area::kBehind, "palm", 1, 14);
    a.prop(Area::kBehind, "hanging_basket", 5, 3);
    a.prop(Area::kBehind, "hanging_basket", 11, 3);
    a.prop(Area::kBehind, "medicine_cabinet", 27, 14);
    a.row(Area::kBehind, "curtain_rail", 17, 15, 10);
    a.prop(Area::kBehind, "curtain", 17, 15);
    a.prop(Area::kBehind, "curtain_open", 22, 15);
    a.prop(Area::kBehind, "iv_stand", 26, 17);
    a.prop(Area::kWall, "clinic_window", 18, 9);
    a.prop(Area::kWall, "clinic_window", 24, 9);
    a.prop(Area::kBehind, "freezer", 37, 16);
    a.slab("wall", 16, 0, 24, 2);
    a.slab("ice", 30, 2, 10, 7);
    // Row 9 is directly below the ice slab, which fills rows 2 to 8.
    a.row(Area::kLevel, "icicles", 31, 9, 8);
    // The three floors share the surface row 19 and together span the 40 columns: 16, 14 and 10.
    a.slab("soil", 0, 19, 16, 4);
    a.slab("floor", 16, 19, 14, 4);
    a.slab("ice", 30, 19, 10, 4);
    // A raised bed three rows high on the soil; the planter at row 15 rests on its top.
    a.slab("soil", 8, 16, 5, 3);
    a.prop(Area::kLevel, "plant_bed", 9, 15);
    a.platformRun(2, 11, 6);
    a.prop(Area::kLevel, "flower_pot", 4, 10);
    a.prop(Area::kLevel, "fern", 6, 10);
    // Eight rungs from row 11 end at row 18, right above the soil.
    a.ladderRun(14, 11, 8);
    a.platformRun(32, 14, 4, "ice_platform_");
    a.prop(Area::kLevel, "hospital_bed", 18, 17);
    a.prop(Area::kLevel, "hospital_bed", 23, 17);
    a.prop(Area::kLevel, "watering_can", 3, 18);
    a.prop(Area::kFront, "snow_pile", 31, 18);
    a.prop(Area::kFront, "fern", 15, 18);
    a.prop(Area::kFront, "front_palm", 0, 17);
    a.prop(Area::kBehind, "grow_lamp", 9, 12);
    for (int x : {18, 24}) a.prop(Area::kBehind, "ceiling_light", x, 2);
    a.row(Area::kBehind, "pipe_horizontal", 0, 17, 8);
    // Closes the pipe, whose eight tiles end at column 7.
    a.put(Area::kBehind, "pipe_end_right", 8, 17);
    a.prop(Area::kFront, "front_hanging_basket", 28, 2);
    // Comes last, once the tiles, backdrops and preview are complete.
    a.write(sprites);
}

const RegisterSheet reg("Lab_Greenhouse", writeGreenhouse);

}  // namespace
