// Lab_Reception: the reception and offices. Daylight through tall windows onto the city, cream
// floor tiles, grey-blue walls, wooden desks.
#include "AreaKit.h"

namespace {

using namespace artgen;
using namespace artgen::area;

// The unnamed namespace keeps these colours private to this source, so a name such as kBack can
// hold another colour elsewhere. Many are a base tone with Light and Dark or Shade partners, in
// the order shadedBox takes them: face, lit edge, shaded edge.
constexpr Rgba kTileCream = hex(0xE8E0CC), kTileLight = hex(0xFFF8E8), kTileGrout = hex(0xB8AE98),
               kTileShade = hex(0xA89E88);
constexpr Rgba kSlab = hex(0x6A7080), kSlabDark = hex(0x585D6C), kSlabLight = hex(0x8A90A0),
               kSlabShade = hex(0x4C5060);
constexpr Rgba kPlaster = hex(0x5F7391), kPlasterDark = hex(0x4D5F7C), kPlasterLight = hex(0x8397B4),
               kPlasterShade = hex(0x3C4B66), kTrim = hex(0xDCE2EA);
constexpr Rgba kBack = hex(0xA9B4C4), kBackDark = hex(0x97A3B5), kBackLine = hex(0x8995A8),
               kDado = hex(0x7E6552), kDadoLight = hex(0x9A7E68), kDadoDark = hex(0x5E4A3C);
constexpr Rgba kDesk = hex(0xB08A62), kDeskLight = hex(0xCCA57A), kDeskDark = hex(0x7E5E40);
constexpr Rgba kSteel = hex(0x8D97A8), kSteelLight = hex(0xC2CAD6), kSteelDark = hex(0x5A6374);
constexpr Rgba kScreen = hex(0x2A3550), kScreenGlow = hex(0x7FA8E0), kLeaf = hex(0x4E9A48),
               kLeafDark = hex(0x2F6A34), kLeafLight = hex(0x86C864), kPot = hex(0xD8D2C4),
               kPotShade = hex(0xA8A294);
constexpr Rgba kNavy = hex(0x2C3A66), kNavyLight = hex(0x45588F), kPaper = hex(0xF4F0E6),
               kCork = hex(0xB89468), kExit = hex(0x3DBE6A), kFabric = hex(0x4A5A8A),
               kFabricLight = hex(0x6A7CB0), kWaterBlue = hex(0x8EC0E8);
constexpr Rgba kGlassTint = hex(0xCFE6F5, 70), kGlint = hex(0xFFFFFF, 150), kLampLight = hex(0xFFF6D8, 90);
// The city outside
constexpr Rgba kSkyTop = hex(0x5E8FD0), kSkyMid = hex(0x86B2E4), kSkyLow = hex(0xBCD8F0),
               kSkyHaze = hex(0xE2EEF6);
constexpr Rgba kCloud = hex(0xF4F8FC), kCloudShade = hex(0xD6E4F2);
constexpr Rgba kFarCity = hex(0xA2BCD8), kMidCity = hex(0x7890B4), kMidWindow = hex(0xB8CCE4),
               kNearCity = hex(0x4E6488), kNearWindow = hex(0xE8E2B8), kTree = hex(0x3E7A52),
               kTreeLight = hex(0x5A9A64);

Material floor() {
    Material m;
    m.fill = [](int x, int y) { return hash(x, y, 1) > 235 ? kSlabDark : (y == 15 ? kSlabDark : kSlab); };
    // The row tests come before the grout test, so the light and shaded rows run unbroken across
    // the joints. Along x the pattern repeats every 16 pixels: 0 to 6 greyer, 7 grout, 8 to 14
    // cream, 15 grout. That is one tile width, so neighbouring blocks join without a seam.
    m.top = [](int x, int y) {
        // polished floor tiles in two tones, seen slightly from above
        if (y == 1) return kTileLight;
        if (y == 6) return kTileShade;
        if (x % 8 == 7) return kTileGrout;
        return (x / 8) % 2 ? kTileCream : hex(0xD8D0BC);
    };
    m.topDepth = 6;
    m.light = kSlabLight, m.shade = kSlabShade, m.outline = kOutline;
    return m;
}

Material wall() {
    Material m;
    m.fill = [](int x, int y) {
        if (y == 7) return kPlasterDark;
        return (x + y) % 11 == 0 && hash(x, y, 2) > 128 ? kPlasterDark : kPlaster;
    };
    m.top = [](int, int y) { return y == 1 ? kTrim : y == 2 ? kPlasterLight : kPlaster; };
    m.topDepth = 2;
    m.light = kPlasterLight, m.shade = kPlasterShade, m.outline = kOutline;
    return m;
}

// The painted back wall, with the wooden dado rail of an office along its lower part.
void backWall(Canvas& c, int kind) {
    // Kind 0 is this speckled paint alone. Kinds 1 and 2 cover it completely, while 3, 4 and 5
    // leave it showing around their trim, so it has to be painted first.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) c.set(x, y, hash(x, y, 3) > 248 ? kBackDark : kBack);
    if (kind == 1) {  // dado: wood panelling
        c.rect(0, 0, 16, 16, kDado);
        c.rect(0, 0, 16, 2, kDadoLight);
        c.rect(0, 2, 16, 1, kDadoDark);
        // Joints at x 7 and 15 stay 8 apart across tile borders too. Kind 2 uses the same columns,
        // so with a skirting tile under a dado tile the joints run on down to the board at y 12.
        c.rect(7, 3, 1, 13, kDadoDark);
        c.rect(15, 3, 1, 13, kDadoDark);
    } else if (kind == 2) {  // skirting at the floor
        c.rect(0, 0, 16, 16, kDado);
        c.rect(7, 0, 1, 12, kDadoDark);
        c.rect(15, 0, 1, 12, kDadoDark);
        c.rect(0, 12, 16, 4, kDadoDark);
        c.rect(0, 12, 16, 1, kDadoLight);
    } else if (kind == 3) {  // cornice under the ceiling
        c.rect(0, 0, 16, 3, kTrim);
        c.rect(0, 3, 16, 1, kBackLine);
    } else if (kind == 4) {  // the company stripe
        c.rect(0, 6, 16, 4, kNavy);
        c.rect(0, 6, 16, 1, kNavyLight);
    } else if (kind == 5) {  // a pillar in the wall
        c.rect(4, 0, 8, 16, kBackDark);
        c.rect(4, 0, 1, 16, kBackLine);
        c.rect(11, 0, 1, 16, kBackLine);
    }
}

void desk(Canvas& c) {
    // monitor, keyboard, mug and papers on a wooden desk with a drawer unit
    shadedBox(c, 6, 2, 16, 11, kScreen, kScreenGlow, kScreen);
    // Lines on the screen, with uneven lengths taken from y % 3: rows 4, 6, 8 and 10 give widths
    // 7, 9, 5 and 7. The longest ends at x 16, inside the screen's right edge at 21.
    for (int y = 4; y < 11; y += 2) c.rect(8, y, 9 - (y % 3) * 2, 1, kScreenGlow);
    c.rect(13, 13, 2, 3, kSteelDark);
    c.rect(10, 15, 8, 1, kSteelDark);
    c.rect(24, 12, 4, 4, kPaper), c.rect(28, 13, 1, 2, kPaper), c.frame(24, 12, 4, 4, kOutline);
    c.rect(33, 14, 8, 2, kPaper);
    c.rect(4, 15, 2, 1, kSteel);
    shadedBox(c, 0, 16, 48, 4, kDesk, kDeskLight, kDeskDark);
    shadedBox(c, 2, 19, 4, 13, kDeskDark, kDesk, kDeskDark);
    shadedBox(c, 32, 19, 14, 13, kDesk, kDeskLight, kDeskDark);
    for (int y = 23; y < 32; y += 4) c.rect(37, y, 4, 1, kSteelDark);
}

void chair(Canvas& c) {
    shadedBox(c, 3, 3, 9, 12, kFabric, kFabricLight, kNavy);
    shadedBox(c, 2, 15, 12, 4, kFabric, kFabricLight, kNavy);
    c.rect(7, 19, 2, 8, kSteelDark);
    c.rect(3, 27, 10, 2, kSteelDark);
    c.set(3, 29, kOutline), c.set(12, 29, kOutline), c.set(7, 29, kOutline);
}

// Each row is one leaf: centre x, centre y, radius and tone. Tone 1 picks the dark green; 0 and 2
// both give the normal one. Later leaves paint over earlier ones, so the order matters.
void plant(Canvas& c) {
    const int leaves[][4] = {{8, 3, 5, 0},  {4, 8, 4, 1},   {12, 8, 4, 1},
                             {6, 13, 4, 0}, {11, 14, 3, 0}, {8, 9, 3, 2}};
    for (auto& l : leaves) {
        c.disc(float(l[0]), float(l[1]), float(l[2]), l[3] == 1 ? kLeafDark : kLeaf);
        // The highlight is 2.5 smaller in radius: a leaf of 5 gets 2.5, a leaf of 3 only 0.5. A
        // leaf needs a radius above 2.5 for this to stay positive.
        c.disc(float(l[0]) - 1, float(l[1]) - 1, float(l[2]) - 2.5f, kLeafLight);
    }
    c.outline(0, 0, 16, 20);
    shadedBox(c, 3, 20, 10, 11, kPot, hex(0xF2EEE4), kPotShade);
}

void waterCooler(Canvas& c) {
    c.disc(8, 6, 5, hex(0x8EC0E8, 200));
    c.rect(3, 6, 11, 6, hex(0x8EC0E8, 200));
    c.rect(5, 3, 3, 6, hex(0xD8ECFA, 200));
    // The bottle is outlined once its overlapping shapes are all in place. The cabinet drawn next
    // starts at row 12, the last row of this area, and covers the bottle's foot.
    c.outline(0, 0, 16, 13);
    shadedBox(c, 3, 12, 10, 19, kPot, hex(0xF2EEE4), kPotShade);
    c.rect(6, 16, 4, 2, kNavy);
    c.rect(6, 18, 1, 2, kSteelDark);
}

void filingCabinet(Canvas& c) {
    shadedBox(c, 1, 4, 14, 28, kSteel, kSteelLight, kSteelDark);
    for (int y = 5; y < 32; y += 9) {
        c.rect(2, y + 8, 12, 1, kSteelDark);
        c.rect(6, y + 3, 4, 1, kOutline);
        c.rect(6, y + 1, 4, 1, kPaper);
    }
}

void bookshelf(Canvas& c) {
    shadedBox(c, 0, 0, 32, 32, kDeskDark, kDesk, kDadoDark);
    const Rgba spines[] = {kNavy, hex(0x6A8A5A), hex(0x9A5A5A), kPaper, hex(0x5A6A9A), hex(0xB8A070)};
    for (int shelf = 0; shelf < 3; ++shelf) {
        const int y = 2 + shelf * 10;
        int x = 2;
        while (x < 29) {
            // Books are 2 or 3 wide and 6 to 8 high. A height of 8 just reaches the top of its
            // space, and a book starting at x 28 ends at 30 at most, one short of the side at 31.
            // Larger values would run into the board above or the side.
            const int w = 2 + hash(x, shelf, 4) % 2, h = 6 + hash(x, shelf, 5) % 3;
            c.rect(x, y + 8 - h, w, h, spines[hash(x, shelf, 6) % 6]);
            x += w + (hash(x, shelf, 7) > 200 ? 2 : 0);
        }
        c.rect(1, y + 8, 30, 2, kDesk);
    }
}

void ceilingLamp(Canvas& c) {
    // The light goes down first because the tube, rows 5 and 6, is painted over the top of the
    // cone.
    lightCone(c, 16, 6, 12, 16, 16, kLampLight);
    c.rect(15, 0, 2, 2, kSteelDark);
    shadedBox(c, 2, 2, 28, 4, kSteel, kSteelLight, kSteelDark);
    c.rect(4, 5, 24, 2, hex(0xFFFDF0));
    c.rect(4, 6, 24, 1, hex(0xFFF0B8));
}

void wallClock(Canvas& c) {
    c.disc(8, 8, 6.5f, kOutline);
    c.disc(8, 8, 5.5f, kPaper);
    for (int i = 0; i < 12; i += 3) {
        // The angle starts at twelve o'clock and runs clockwise: sine gives x, and cosine is
        // subtracted because y grows downward. Step 0 lands on (8, 3) and step 6 on (8, 12), after
        // int() drops the fraction.
        const float a = float(i) / 12 * 6.283f;
        c.set(int(8 + std::sin(a) * 4.5f), int(8 - std::cos(a) * 4.5f), kSteelDark);
    }
    c.line(8, 8, 8, 4, kOutline);
    c.line(8, 8, 11, 9, kOutline);
}

void noticeBoard(Canvas& c) {
    shadedBox(c, 0, 2, 32, 13, kCork, hex(0xD0AC80), hex(0x8A6A48));
    c.rect(3, 4, 7, 8, kPaper), c.rect(4, 6, 5, 1, kSteelDark), c.rect(4, 8, 4, 1, kSteelDark);
    c.rect(12, 5, 8, 6, hex(0xF2E88A)), c.rect(13, 7, 5, 1, kSteelDark);
    c.rect(22, 4, 7, 9, kPaper), c.rect(23, 6, 5, 3, kWaterBlue), c.rect(23, 10, 5, 1, kSteelDark);
    c.set(6, 4, kNavy), c.set(15, 5, kNavy), c.set(25, 4, kNavy);
}

void counter(Canvas& c) {
    // the reception counter, its front in the company colour with the logo
    shadedBox(c, 0, 6, 64, 4, kDeskLight, hex(0xE8C89A), kDesk);
    shadedBox(c, 2, 10, 60, 22, kNavy, kNavyLight, hex(0x1E2848));
    letter(c, 14, 17, "BOOSTER LABS", kTrim);
    c.rect(14, 23, 45, 1, kNavyLight);
    shadedBox(c, 44, 0, 12, 6, kScreen, kScreenGlow, kScreen);
    c.rect(49, 6, 2, 1, kSteelDark);
}

void couch(Canvas& c) {
    shadedBox(c, 2, 2, 44, 8, kFabric, kFabricLight, kNavy);
    shadedBox(c, 0, 6, 6, 8, kFabric, kFabricLight, kNavy);
    shadedBox(c, 42, 6, 6, 8, kFabric, kFabricLight, kNavy);
    // The cushions meet at x 24. Drawn after the arms, they overlap each by one column, x 5 on the
    // left and x 42 on the right, so no gap shows at the sides.
    shadedBox(c, 5, 9, 19, 5, kFabricLight, hex(0x8A9CD0), kFabric);
    shadedBox(c, 24, 9, 19, 5, kFabricLight, hex(0x8A9CD0), kFabric);
    c.rect(3, 14, 2, 2, kOutline), c.rect(43, 14, 2, 2, kOutline);
}

void poster(Canvas& c) {
    // "wash your hands": two hands under a tap
    shadedBox(c, 1, 1, 14, 22, kPaper, kWhite, hex(0xCCC6B8));
    c.rect(4, 3, 8, 2, kSteelDark), c.rect(10, 5, 2, 2, kSteelDark);
    for (int y = 8; y < 11; ++y) c.set(11, y, kWaterBlue);
    c.disc(8, 13, 3, hex(0xF2C18F)), c.disc(11, 13, 3, hex(0xD49A6A));
    for (int i = 0; i < 4; ++i) c.disc(4.0f + i * 2.5f, 19.0f - (i % 2) * 2, 1.2f, kWaterBlue);
}

void exitSign(Canvas& c) {
    signPlate(c, 0, 4, 16, 9, "EXIT", kExit, kWhite);
}

void printer(Canvas& c) {
    shadedBox(c, 1, 6, 14, 10, kPot, hex(0xF2EEE4), kPotShade);
    c.rect(3, 3, 10, 3, kPaper), c.frame(3, 3, 10, 4, kOutline);
    c.rect(3, 11, 10, 1, kOutline);
    c.set(12, 8, kExit);
}

void vent(Canvas& c) {
    shadedBox(c, 1, 4, 14, 8, kSteel, kSteelLight, kSteelDark);
    for (int y = 6; y < 11; y += 2) c.rect(3, y, 10, 1, kSteelDark);
}

void elevator(Canvas& c) {
    shadedBox(c, 0, 0, 32, 48, kSteelDark, kSteel, kSteelDark);
    shadedBox(c, 3, 8, 13, 40, kSteel, kSteelLight, kSteelDark);
    shadedBox(c, 16, 8, 13, 40, kSteel, kSteelLight, kSteelDark);
    signPlate(c, 8, 1, 16, 7, "1>2", kScreen, hex(0xF0C060));
}

void bin(Canvas& c) {
    // Integer division narrows the bin in one step: rows 6 to 10 are 10 wide from x 3, rows 11 to
    // 15 are 8 wide from x 4.
    for (int y = 6; y < 16; ++y) c.rect(3 + (y - 6) / 5, y, 10 - 2 * ((y - 6) / 5), 1, kSteelDark);
    c.rect(2, 6, 12, 1, kSteel);
    c.rect(5, 4, 4, 2, kPaper);
    c.outline(0, 0, 16, 16);
}

// The three city layers grow darker and lower towards the viewer: roofs start at rows 110 to 189
// here, 150 to 229 in cityMid and 215 to 274 in cityNear, so farther roofs can show above nearer
// ones.
void cityFar(Backdrop& b) {
    b.gradient(0, 360, {kSkyTop, kSkyMid, kSkyLow, kSkyHaze});
    for (int i = 0; i < 9; ++i) {
        const float x = float(i * 151 + hash(i, 0, 9) % 60), y = float(40 + hash(i, 1, 9) % 120);
        for (int k = 0; k < 5; ++k) {
            const float r = 9.0f + float(hash(i, k, 10) % 10);
            b.disc(x + float(k) * 12, y - float(hash(i, k, 11) % 8), r, kCloudShade);
            // With a radius 2 smaller and a centre 2 higher, this disc meets the top of the shaded
            // one and leaves 4 pixels of shade along the underside. Both use the same hash
            // arguments, so they shift together.
            b.disc(x + float(k) * 12, y - float(hash(i, k, 11) % 8) - 2, r - 2, kCloud);
        }
    }
    int x = 0;
    while (x < b.width()) {
        // Far blocks are 14 to 43 wide and stand wall to wall, since x moves on by exactly w.
        // Hashing the running x ties each block to where the previous one ended, so changing a
        // width rule reshuffles the rest of the skyline.
        const int w = 14 + hash(x, 0, 12) % 30, top = 110 + hash(x, 1, 12) % 80;
        b.rect(x, top, w, 360 - top, kFarCity);
        if (hash(x, 2, 12) > 200) b.rect(x + w / 2, top - 14, 1, 14, kFarCity);
        x += w;
    }
}

void cityMid(Backdrop& b) {
    int x = 0;
    while (x < b.width()) {
        const int w = 24 + hash(x, 0, 13) % 40, top = 150 + hash(x, 1, 13) % 80, gap = hash(x, 2, 13) % 10;
        b.rect(x, top, w, 360 - top, kMidCity);
        // rooftops: a water tank on legs, an antenna or a plant room
        const int roof = hash(x, 3, 13) % 4;
        // Value 3 has no branch and leaves a flat roof. The tank is 10 wide about the middle, with
        // its legs one pixel in from either side.
        if (roof == 0) {
            b.rect(x + w / 2 - 5, top - 12, 10, 8, kMidCity);
            b.rect(x + w / 2 - 4, top - 4, 1, 4, kMidCity), b.rect(x + w / 2 + 3, top - 4, 1, 4, kMidCity);
        } else if (roof == 1) {
            b.rect(x + 4, top - 22, 1, 22, kMidCity), b.rect(x + 2, top - 16, 5, 1, kMidCity);
            b.set(x + 4, top - 23, hex(0xF06050));
        } else if (roof == 2) {
            b.rect(x + 3, top - 6, w - 6, 6, kMidCity);
        }
        // The inner test wx + 3 < x + w keeps at least one column of wall to the right of the last
        // window.
        for (int wy = top + 6; wy < 350; wy += 8)
            for (int wx = x + 3; wx + 3 < x + w; wx += 6)
                if (hash(wx, wy, 14) > 90) b.rect(wx, wy, 3, 4, kMidWindow);
        x += w + gap;
    }
}

void cityNear(Backdrop& b) {
    int x = 0;
    while (x < b.width()) {
        const int w = 50 + hash(x, 0, 15) % 70, top = 215 + hash(x, 1, 15) % 60;
        b.rect(x, top, w, 360 - top, kNearCity);
        b.rect(x, top, w, 3, hex(0x5E76A0));
        for (int wy = top + 10; wy < 350; wy += 12)
            for (int wx = x + 5; wx + 6 < x + w; wx += 10)
                b.rect(wx, wy, 6, 6, hash(wx, wy, 16) > 170 ? kNearWindow : hex(0x3C5070));
        x += w + 20 + hash(x, 3, 15) % 30;
    }
    // street trees in front of the nearest blocks
    for (int t = 0; t < b.width(); t += 70 + hash(t, 0, 17) % 40) {
        b.rect(t + 1, 326, 3, 34, hex(0x4A3E36));
        b.disc(float(t + 2), 318, 14, kTree);
        b.disc(float(t - 2), 314, 8, kTreeLight);
    }
}

// Fills one Area in stages: named sprites, backdrops, then the preview, which looks sprites up by
// name. A sprite has to be added before it is placed.
void writeReception(const std::filesystem::path& sprites) {
    Area a("Lab_Reception");
    a.block("floor", floor());
    a.block("wall", wall());
    a.platforms(
        [](Canvas& c, int part) { drawThinPlatform(c, part, kSteel, kSteelLight, kSteelDark, kSteelDark); });
    a.ladders(kSteelLight, kSteel, kSteel);
    // The position in this list is the kind number backWall receives, from 0 for the plain wall to
    // 5 for the pillar. Keep both in the same order.
    a.tiles({"backwall", "backwall_dado", "backwall_skirting", "backwall_cornice", "backwall_stripe",
             "backwall_pillar"},
            backWall);
    a.piece("window", 3, 3, [](Canvas& c) { drawWindow(c, 2, 2, kTrim, kSteel, kGlassTint, kGlint); });
    a.piece("window_tall", 2, 4, [](Canvas& c) { drawWindow(c, 1, 3, kTrim, kSteel, kGlassTint, kGlint); });
    a.piece("window_blinds", 2, 2, [](Canvas& c) {
        drawWindow(c, 1, 1, kTrim, kSteel, kGlassTint, kGlint);
        for (int y = 3; y < 18; y += 2) c.rect(3, y, 26, 1, hex(0xE6E2D6));
        c.rect(15, 18, 1, 4, kSteelDark);
    });
    // The two numbers are width and height in tiles of 16 pixels, so desk draws on 48 by 32.
    // Coordinates inside the drawing functions rely on these sizes.
    a.piece("desk", 3, 2, desk);
    a.piece("chair", 1, 2, chair);
    a.piece("plant", 1, 2, plant);
    a.piece("water_cooler", 1, 2, waterCooler);
    a.piece("filing_cabinet", 1, 2, filingCabinet);
    a.piece("bookshelf", 2, 2, bookshelf);
    a.piece("ceiling_lamp", 2, 1, ceilingLamp);
    a.tile("wall_clock", wallClock);
    a.piece("notice_board", 2, 1, noticeBoard);
    a.piece("reception_counter", 4, 2, counter);
    a.piece("couch", 3, 1, couch);
    a.piece("poster_wash_hands", 1, 2, poster);
    a.tile("sign_exit", exitSign);
    a.piece("sign_reception", 3, 1, [](Canvas& c) { signPlate(c, 1, 3, 46, 10, "RECEPTION", kNavy, kTrim); });
    a.piece("sign_offices", 3, 1, [](Canvas& c) { signPlate(c, 3, 3, 42, 10, "OFFICES >", kNavy, kTrim); });
    a.tile("printer", printer);
    a.tile("vent", vent);
    a.piece("elevator", 2, 3, elevator);
    a.tile("bin", bin);
    a.piece("sun_patch", 3, 3, [](Canvas& c) {
        // daylight from a window falling slantwise across the wall
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // The band moves right by one pixel every two rows: it covers x 2 to 29 in row 0
                // and x 22 to 49 in row 40, where the loop cuts it at 47.
                const int along = x - y / 2;
                // Leaving out 15 to 17 makes the shadow of a window bar. The limit falls from 0.6
                // at the top to about 0.11 in row 47, so the ordered dither thins the light out
                // downwards.
                if (along >= 2 && along < 30 && (along < 15 || along > 17) &&
                    bayer(x, y) < 0.6f - float(y) / 96)
                    c.set(x, y, hex(0xFFF4D8, 110));
            }
    });

    // Each call derives a dark foreground version named with the prefix front_, such as
    // front_plant, which the preview places below.
    for (const char* p : {"plant", "couch", "filing_cabinet"}) a.silhouette(p, hex(0x161B2C), hex(0x3A4A6A));
    cityFar(a.backdrop("far"));
    cityMid(a.backdrop("mid"));
    cityNear(a.backdrop("near"));

    // The preview: an office floor with a raised reception, a mezzanine walk and a ladder.
    for (int y = 3; y < Area::kStageH; ++y)
        for (int x = 0; x < Area::kStageW; ++x)
            a.put(Area::kWall,
                  y == 3       ? "backwall_cornice"
                  : y >= 19    ? "backwall_skirting"
                  : y >= 17    ? "backwall_dado"
                  : y == 14    ? "backwall_stripe"
                  : x % 9 == 0 ? "backwall_pillar"
                               : "backwall",
                  x, y);
    for (int x : {2, 6, 11}) a.prop(Area::kWall, "window", x, 8);
    a.prop(Area::kWall, "window_tall", 28, 7);
    a.prop(Area::kWall, "window_blinds", 33, 8);
    // The windows end at row 10, so each patch starts right below its window, one tile to the
    // right to follow the slant of the light.
    for (int x : {2, 6, 11}) a.prop(Area::kBehind, "sun_patch", x + 1, 11);
    a.prop(Area::kBehind, "sign_reception", 15, 6);
    a.prop(Area::kBehind, "wall_clock", 21, 9);
    a.prop(Area::kBehind, "notice_board", 20, 15);
    a.prop(Area::kBehind, "poster_wash_hands", 36, 15);
    a.prop(Area::kBehind, "sign_exit", 38, 4);
    a.prop(Area::kBehind, "sign_offices", 30, 4);
    a.prop(Area::kBehind, "elevator", 37, 16);
    a.prop(Area::kBehind, "bookshelf", 28, 17);
    a.prop(Area::kBehind, "filing_cabinet", 3, 17);
    a.prop(Area::kBehind, "water_cooler", 23, 17);
    for (int x : {4, 13, 22, 31}) a.prop(Area::kBehind, "ceiling_lamp", x, 3);
    a.prop(Area::kBehind, "vent", 18, 3);
    a.slab("wall", 0, 0, 40, 3);
    // The floor surface is row 19, so a piece h tiles high stands on it when placed at 19 - h: the
    // desk at 17, the couch at 18, the elevator at 16. The raised slab moves the surface to 16,
    // which puts the counter at 14.
    a.slab("floor", 0, 19, 40, 4);
    a.slab("floor", 13, 16, 6, 3);
    // The walk covers columns 24 to 31 in row 12. The ladder takes the next column, 32, and its 7
    // rows end at 18, right on the floor.
    a.platformRun(24, 12, 8);
    a.ladderRun(32, 12, 7);
    a.prop(Area::kLevel, "reception_counter", 14, 14);
    a.prop(Area::kLevel, "desk", 6, 17);
    a.prop(Area::kLevel, "chair", 5, 17);
    a.prop(Area::kLevel, "printer", 26, 11);
    a.prop(Area::kLevel, "bin", 10, 18);
    a.prop(Area::kFront, "plant", 1, 17);
    a.prop(Area::kFront, "couch", 19, 18);
    a.prop(Area::kFront, "plant", 35, 17);
    a.prop(Area::kFront, "front_plant", 0, 17);
    a.prop(Area::kFront, "front_couch", 37, 18);
    a.write(sprites);
}

// Constructing this object before main() runs registers the sheet by name. Nothing here calls
// writeReception directly, so this source has to be linked in for the sheet to exist.
const RegisterSheet reg("Lab_Reception", writeReception);

}  // namespace
