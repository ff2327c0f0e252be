// Lab_Storage: the storage hall. Olive corrugated steel, a dusty concrete floor, rows of shelving
// lost in the haze, and late sun falling in shafts from the high windows.
#include "AreaKit.h"

namespace {

using namespace artgen;
using namespace artgen::area;

constexpr Rgba kConcrete = hex(0x8A8674), kConcreteDark = hex(0x6E6A5A), kConcreteLight = hex(0xA8A48E),
               kConcreteShade = hex(0x57544A), kLane = hex(0xE4E0C8);
constexpr Rgba kSheet = hex(0x56664E), kSheetLight = hex(0x74856A), kSheetDark = hex(0x43503E),
               kSheetShade = hex(0x34402F);
constexpr Rgba kBack = hex(0x4A5446), kBackRib = hex(0x3E4739), kBackLight = hex(0x5A6554),
               kBackLow = hex(0x5E5C50), kBackLowDark = hex(0x4E4C42);
constexpr Rgba kGirder = hex(0x3A4A5A), kGirderLight = hex(0x56687A), kGirderDark = hex(0x28343F);
constexpr Rgba kCard = hex(0xC49A64), kCardLight = hex(0xDDB880), kCardDark = hex(0x94703E),
               kTape = hex(0xE8DCC0);
constexpr Rgba kCrate = hex(0x9A7A50), kCrateLight = hex(0xB8966A), kCrateDark = hex(0x6A5234);
constexpr Rgba kTruck = hex(0x6E8A4A), kTruckLight = hex(0x8CAA62), kTruckDark = hex(0x4E6634),
               kTyre = hex(0x2A2A2E);
constexpr Rgba kDrum = hex(0x4E6A8A), kDrumLight = hex(0x6E8CAC), kDrumDark = hex(0x36506A);
constexpr Rgba kRackSteel = hex(0x3F6E8C), kRackLight = hex(0x5E8CA8), kRackDark = hex(0x2C5068);
constexpr Rgba kGrate = hex(0x7A8070), kGrateLight = hex(0x9AA090), kGrateDark = hex(0x565A4E);
constexpr Rgba kSack = hex(0xD8CCA8), kSackShade = hex(0xB0A47E), kPallet = hex(0xA08458);
constexpr Rgba kShaft = hex(0xFFE8B0, 40), kLampLight = hex(0xFFF0C8, 80), kSunGlass = hex(0xF8D8A0, 120);
// The hall beyond
constexpr Rgba kHazeTop = hex(0x2E3430), kHazeMid = hex(0x4A5246), kHazeLow = hex(0x6A6E5C),
               kHazeFloor = hex(0x5A5C4E);
constexpr Rgba kFarShelf = hex(0x5C6454), kFarBox = hex(0x727462), kMidShelf = hex(0x3E4A44),
               kMidBox = hex(0x7A6A50), kMidBoxDark = hex(0x5E5240), kNear = hex(0x262C2A),
               kNearLight = hex(0x3A423E);

Material floor() {
    Material m;
    // One hash value is tested against falling limits, so the rare darkest grains must be tested
    // first; with the 200 test in front, the 244 branch could not be reached.
    m.fill = [](int x, int y) {
        const int h = hash(x, y, 21);
        if (h > 244) return kConcreteShade;
        if (h > 200) return kConcrete;
        return kConcreteDark;
    };
    m.top = [](int x, int y) {
        if (y == 1) return kConcreteLight;
        if (y == 2 && hash(x, y, 22) > 200) return kConcreteDark;
        return kConcrete;
    };
    m.topDepth = 3;
    m.light = kConcrete, m.shade = kConcreteShade, m.outline = kOutline;
    return m;
}

Material wall() {
    Material m;
    // Only x matters, which gives vertical ribs: one light, two plain and one dark column. Four
    // such ribs fill 16 pixels exactly, so the sheeting continues across tile borders.
    m.fill = [](int x, int) {
        const int r = x % 4;
        return r == 0 ? kSheetLight : r == 3 ? kSheetDark : kSheet;
    };
    m.top = [](int, int y) { return y == 1 ? kGirderLight : kGirder; };
    m.topDepth = 3;
    m.light = kSheetLight, m.shade = kSheetShade, m.outline = kOutline;
    return m;
}

void backWall(Canvas& c, int kind) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Ribs are 8 wide: column 0 light, 1 to 5 plain, 6 and 7 dark. highWindow repeats this
            // rule around its arch, so a change here has to be made there as well.
            const int r = x % 8;
            c.set(x, y, r == 0 ? kBackLight : r >= 6 ? kBackRib : kBack);
        }
    if (kind == 1) {  // girder across the wall
        c.rect(0, 4, 16, 8, kGirder);
        c.rect(0, 4, 16, 2, kGirderLight);
        c.rect(0, 10, 16, 2, kGirderDark);
        // Rivets at x 3 and 11 are 8 apart, and stay so from one tile to the next.
        for (int x = 3; x < 16; x += 8) c.set(x, 8, kGirderDark);
    } else if (kind == 2) {  // cross bracing
        // Both diagonals run from corner to corner, so braces in diagonally adjacent tiles join
        // into longer ones. The second line of each pair lies one pixel beside the first and gives
        // the bar its lighter side.
        c.line(0, 0, 15, 15, kGirderDark), c.line(1, 0, 15, 14, kGirder);
        c.line(15, 0, 0, 15, kGirderDark), c.line(14, 0, 0, 14, kGirder);
    } else if (kind == 3) {  // concrete plinth at the floor
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) c.set(x, y, hash(x, y, 23) > 230 ? kBackLowDark : kBackLow);
        c.rect(0, 0, 16, 1, kBackLowDark);
    } else if (kind == 4) {  // deep shadow under the roof
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (bayer(x, y) < 0.6f) c.set(x, y, kBackRib);
    }
}

void box(Canvas& c, int x, int y, int w, int h) {
    shadedBox(c, x, y, w, h, kCard, kCardLight, kCardDark);
    c.rect(x + w / 2 - 1, y + 1, 2, h - 2, kTape);
    // Low boxes go without this mark. In trolley the box of height 8 gets it and the one of height
    // 6 does not.
    if (h > 6) c.rect(x + 2, y + h - 4, 3, 2, kCardDark);
}

void crate(Canvas& c, int x, int y, int s) {
    shadedBox(c, x, y, s, s, kCrate, kCrateLight, kCrateDark);
    // The inner frame spans 2 to s - 3 on both axes, and the diagonal joins its corners: for s =
    // 16 it runs from 2 to 13, for s = 10 from 2 to 7. The size must be greater than 4 to leave a
    // frame.
    c.frame(x + 2, y + 2, s - 4, s - 4, kCrateDark);
    c.line(x + 2, y + 2, x + s - 3, y + s - 3, kCrateDark);
    c.line(x + 3, y + 2, x + s - 3, y + s - 4, kCrateLight);
}

void rack(Canvas& c, bool stocked) {
    const int w = c.width(), h = c.height();
    for (int level = 0; level < 4; ++level) {
        // Shelves lie at y 13, 29, 45 and 61, each 3 thick, so the lowest fills the last rows of a
        // sprite 64 high. Goods are placed upwards from y; at most 11 high, they stay clear of the
        // shelf 16 rows above.
        const int y = level * 16 + 13;
        if (stocked) {
            int x = 4;
            while (x < w - 8) {
                // The width also sets the step to the next item, taken even when the hash leaves
                // the place empty, which is how gaps appear. Drawing clips it to w - 4 - x, so a
                // box in a rack 48 wide ends at x 43 at the latest, before the right post at 45.
                const int bw = 6 + hash(x, level, 24) % 8, bh = 6 + hash(x, level, 25) % 6;
                if (hash(x, level, 26) > 60) {
                    if (hash(x, level, 27) > 170)
                        crate(c, x, y - 10, 10);
                    else
                        box(c, x, y - bh, std::min(bw, w - 4 - x), bh);
                }
                x += bw + 1;
            }
        }
        shadedBox(c, 0, y, w, 3, kRackSteel, kRackLight, kRackDark);
    }
    // The posts come after shelves and goods, so they cover the shelf ends and stand in front of
    // the load.
    for (int x : {0, w - 3}) {
        c.rect(x, 0, 3, h, kRackSteel);
        c.rect(x + 1, 0, 1, h, kRackLight);
        c.frame(x, 0, 3, h, kOutline);
        for (int y = 4; y < h; y += 6) c.set(x + 1, y, kRackDark);
    }
}

void forklift(Canvas& c) {
    // mast and forks on the left, cab with its roof guard, counterweight on the right
    c.rect(3, 2, 3, 26, kGirder), c.rect(3, 2, 1, 26, kGirderLight);
    c.rect(0, 25, 10, 2, kGirderDark);
    c.rect(13, 3, 2, 16, kTruckDark), c.rect(31, 3, 2, 16, kTruckDark), c.rect(13, 3, 20, 2, kTruckDark);
    shadedBox(c, 8, 17, 34, 10, kTruck, kTruckLight, kTruckDark);
    shadedBox(c, 34, 12, 10, 15, kTruckDark, kTruck, kTruckDark);
    c.rect(20, 12, 8, 5, kFarShelf);  // seat
    c.rect(24, 8, 2, 9, kTyre);       // steering column
    c.disc(15, 27, 4.5f, kTyre), c.disc(15, 27, 1.5f, kGrate);
    c.disc(37, 27, 4.5f, kTyre), c.disc(37, 27, 1.5f, kGrate);
    letter(c, 12, 20, "F-02", kTruckDark);
    // The outline is taken last over the whole sprite, so mast, cab, body and wheels get one
    // shared contour.
    c.outline(0, 0, 48, 32);
}

void pallet(Canvas& c) {
    for (int i = 0; i < 3; ++i) {
        const int x = 2 + i * 9;
        shadedBox(c, x, 2 + (i % 2), 9, 10, kSack, hex(0xEEE4C4), kSackShade);
        c.rect(x + 3, 4 + (i % 2), 3, 1, kSackShade);
    }
    // The middle sack sits one row lower than its neighbours and reaches row 12. Painting the
    // boards afterwards covers that row, so all three seem to rest on the pallet.
    c.rect(0, 12, 32, 2, kPallet), c.rect(2, 14, 4, 2, kCrateDark), c.rect(14, 14, 4, 2, kCrateDark),
        c.rect(26, 14, 4, 2, kCrateDark);
    c.outline(0, 0, 32, 16);
}

void drum(Canvas& c) {
    shadedBox(c, 2, 1, 12, 15, kDrum, kDrumLight, kDrumDark);
    c.rect(2, 5, 12, 1, kDrumDark), c.rect(2, 10, 12, 1, kDrumDark);
    c.rect(4, 1, 3, 1, kGrate);
}

void highWindow(Canvas& c) {
    // an arched window high in the wall, lit by the setting sun
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Both axes are measured against half the width, not the height, which makes the arch
            // a true half circle. With w = 32 its centre is (16, 16) and its radius 16: pixel (0,
            // 0) gives about 1.88 and is wall, pixel (16, 0) gives about 0.94 and is glass. From
            // row 16 down the full width is glass.
            const float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f), dy = (y + 0.5f - w / 2.0f) / (w / 2.0f);
            const bool inArch = y >= w / 2 || dx * dx + dy * dy <= 1;
            const int r = x % 8;
            // The corners outside the arch are filled with the ribs of the plain back wall, so the
            // window blends in when placed on whole tiles.
            c.set(x, y, inArch ? kSunGlass : r == 0 ? kBackLight : r >= 6 ? kBackRib : kBack);
        }
    for (int x = 0; x < w; x += 8) c.rect(x, 6, 2, h - 6, kGirder);
    for (int y = 12; y < h; y += 10) c.rect(0, y, w, 2, kGirder);
    c.rect(0, h - 3, w, 3, kGirderDark);
}

void hangingLamp(Canvas& c) {
    c.rect(7, 0, 2, 14, kGirderDark);
    // The shade widens by one pixel on each side per row, from 1 wide at row 14 to 11 wide at row
    // 19, always centred on x 8.
    for (int y = 14; y < 20; ++y) c.rect(8 - (y - 14), y, 2 * (y - 14) + 1, 1, kTruckDark);
    c.rect(1, 20, 15, 1, kOutline);
    c.rect(6, 20, 5, 2, hex(0xFFF6D8));
    lightCone(c, 8, 22, 4, 8, 32, kLampLight);
}

void shutter(Canvas& c) {
    shadedBox(c, 0, 0, 48, 48, kGirder, kGirderLight, kGirderDark);
    // Slats repeat every 3 rows, two light and one dark, the last starting at 43. The bottom bar
    // is painted afterwards over rows 42 to 44, so the order of the two matters.
    for (int y = 4; y < 46; y += 3) {
        c.rect(3, y, 42, 2, kSheetLight);
        c.rect(3, y + 2, 42, 1, kSheetDark);
    }
    c.rect(3, 42, 42, 3, kSheetDark);
    c.rect(21, 39, 6, 2, kGirderDark);
}

void trolley(Canvas& c) {
    box(c, 4, 1, 10, 8), box(c, 15, 3, 9, 6);
    shadedBox(c, 2, 9, 24, 3, kRackSteel, kRackLight, kRackDark);
    c.rect(26, 0, 2, 12, kRackDark);
    c.disc(6, 13.5f, 2, kTyre), c.disc(22, 13.5f, 2, kTyre);
}

void hazeFar(Backdrop& b) {
    b.gradient(0, 300, {kHazeTop, kHazeMid, kHazeLow});
    b.rect(0, 300, b.width(), 60, kHazeFloor);
    // distant racks in rows
    for (int x = 0; x < b.width(); x += 80) {
        b.rect(x, 120, 60, 180, kFarShelf);
        for (int y = 140; y < 300; y += 32) {
            b.rect(x, y, 60, 3, kHazeLow);
            // The same hash call gives both the rise and the height of a box, so its bottom stays
            // on the shelf: for a value of 4 it starts 14 above y and is 14 high.
            for (int bx = x + 3; bx < x + 56; bx += 9)
                if (hash(bx, y, 28) > 80)
                    b.rect(bx, y - 10 - hash(bx, y, 29) % 6, 7, 10 + hash(bx, y, 29) % 6, kFarBox);
        }
    }
    // roof trusses
    for (int x = 0; x < b.width(); x += 40) {
        // Each V starts and ends at row 20, 40 pixels apart, so the next one picks up where it
        // stops and the truss runs on unbroken.
        b.line(x, 20, x + 20, 50, kHazeTop), b.line(x + 20, 50, x + 40, 20, kHazeTop);
        b.rect(x, 48, 40, 3, kHazeTop);
    }
    b.rect(0, 18, b.width(), 4, kHazeTop);
}

void hazeMid(Backdrop& b) {
    // light falling from the high windows, through the dust
    for (int s = 0; s < b.width(); s += 213) {
        for (int y = 0; y < 360; ++y) {
            // The shaft leans right by one pixel every two rows and widens as it falls: 36 across
            // in row 0, 94 across in row 359. The racks are painted later and so stand in front of
            // it.
            const int x0 = s + y / 2, half = 18 + y / 12;
            for (int x = x0 - half; x < x0 + half; ++x)
                if (bayer(x, y) < 0.35f + 0.2f * float(hash(x / 6, y / 6, 30) > 128)) b.set(x, y, kShaft);
        }
    }
    for (int x = 20; x < b.width(); x += 160) {
        b.rect(x, 90, 100, 270, kMidShelf);
        for (int y = 120; y < 360; y += 45) {
            b.rect(x, y, 100, 4, kNearLight);
            // Boxes are 14 to 27 high and the shelves 45 apart, so even the tallest stays below
            // the shelf above; on the first shelf it reaches row 93, inside the rack's top at 90.
            for (int bx = x + 4; bx < x + 94; bx += 15)
                if (hash(bx, y, 31) > 60) {
                    const int h = 14 + hash(bx, y, 32) % 14;
                    b.rect(bx, y - h, 13, h, hash(bx, y, 33) > 128 ? kMidBox : kMidBoxDark);
                }
        }
    }
}

void hazeNear(Backdrop& b) {
    // hanging chains and a crane rail, and the tops of pallets going by at the bottom
    b.rect(0, 0, b.width(), 10, kNear);
    b.rect(0, 10, b.width(), 2, kNearLight);
    for (int x = 50; x < b.width(); x += 190) {
        const int len = 80 + hash(x, 0, 34) % 90;
        for (int y = 12; y < 12 + len; y += 4) b.rect(x, y, 2, 3, kNear), b.set(x + 1, y + 3, kNearLight);
        b.rect(x - 4, 12 + len, 10, 4, kNear);
        b.line(x + 4, 16 + len, x + 4, 22 + len, kNear), b.line(x + 4, 22 + len, x, 24 + len, kNear);
    }
    // The step is hashed from the current x before it is added, 120 to 179 pixels. A stack is at
    // most 79 wide, so at least 41 pixels stay free between two.
    for (int x = 0; x < b.width(); x += 120 + hash(x, 0, 35) % 60) {
        const int w = 40 + hash(x, 1, 35) % 40, h = 14 + hash(x, 2, 35) % 22;
        b.rect(x, 360 - h, w, h, kNear);
        b.rect(x, 360 - h, w, 1, kNearLight);
    }
}

void writeStorage(const std::filesystem::path& sprites) {
    Area a("Lab_Storage");
    a.block("floor", floor());
    a.block("wall", wall());
    a.platforms([](Canvas& c, int part) {
        drawThinPlatform(c, part, kGrate, kGrateLight, kGrateDark, kGirder);
        // Staggered holes punched over the finished platform. They keep to columns 1 to 14, away
        // from the tile edges, and are the same for each part.
        for (int x = 1; x < 15; x += 3) c.set(x, 2, kGrateDark), c.set(x + 1, 3, kGrateDark);
    });
    a.ladders(kTruckLight, kTruck, kTruckDark);
    a.tiles({"backwall", "backwall_girder", "backwall_brace", "backwall_plinth", "backwall_shadow"},
            backWall);
    a.piece("rack", 3, 4, [](Canvas& c) { rack(c, true); });
    a.piece("rack_empty", 3, 4, [](Canvas& c) { rack(c, false); });
    a.tile("box", [](Canvas& c) { box(c, 2, 5, 12, 11); });
    // Each box ends where the one below begins: 1 + 7 = 8 and 8 + 10 = 18, with the lowest
    // reaching the bottom at 32.
    a.piece("box_stack", 1, 2,
            [](Canvas& c) { box(c, 1, 18, 14, 14), box(c, 3, 8, 11, 10), box(c, 4, 1, 8, 7); });
    a.tile("crate", [](Canvas& c) { crate(c, 0, 0, 16); });
    a.piece("crate_stack", 2, 2,
            [](Canvas& c) { crate(c, 0, 16, 16), crate(c, 16, 16, 16), crate(c, 8, 0, 16); });
    a.piece("forklift", 3, 2, forklift);
    a.piece("pallet_sacks", 2, 1, pallet);
    a.tile("drum", drum);
    a.piece("high_window", 2, 3, highWindow);
    a.piece("hanging_lamp", 1, 2, hangingLamp);
    a.piece("shutter_door", 3, 3, shutter);
    a.piece("trolley", 2, 1, trolley);
    a.piece("sign_storage", 3, 1,
            [](Canvas& c) { signPlate(c, 2, 3, 44, 10, "STORAGE B", kLane, kGirderDark); });
    a.piece("sign_aisle", 2, 1, [](Canvas& c) { signPlate(c, 2, 4, 28, 9, "AISLE 3", kRackSteel, kLane); });
    a.tile("floor_lane_mark", [](Canvas& c) {
        c.rect(0, 12, 16, 2, kLane);
        c.rect(0, 14, 16, 1, hex(0xE4E0C8, 120));
    });
    a.pipes("pipe_", kGrate, kGrateLight, kGrateDark);
    // A link takes 4 rows, three dark and one light, which divides 16, so stacked tiles form one
    // continuous chain.
    a.tile("chain", [](Canvas& c) {
        for (int y = 0; y < 16; y += 4) c.rect(7, y, 2, 3, kGirderDark), c.set(8, y + 3, kGirderLight);
    });

    for (const char* p : {"box_stack", "crate_stack", "rack"}) a.silhouette(p, hex(0x161A14), hex(0x3A4236));
    hazeFar(a.backdrop("far"));
    hazeMid(a.backdrop("mid"));
    hazeNear(a.backdrop("near"));

    // The preview: a loading bay with racks, a forklift and a grating walk on the shelves.
    for (int y = 0; y < Area::kStageH; ++y)
        for (int x = 0; x < Area::kStageW; ++x)
            if (y >= 6 && x < 20)
                a.put(Area::kWall,
                      y == 7        ? "backwall_shadow"
                      : y == 6      ? "backwall_girder"
                      : y >= 17     ? "backwall_plinth"
                      : x % 12 == 0 ? "backwall_brace"
                                    : "backwall",
                      x, y);
    // The windows are 2 tiles wide, so columns 5 and 7, and 14 and 16, make touching pairs.
    for (int x : {5, 7, 14, 16}) a.prop(Area::kWall, "high_window", x, 7);
    a.prop(Area::kBehind, "sign_storage", 9, 11);
    a.prop(Area::kBehind, "sign_aisle", 29, 9);
    a.prop(Area::kBehind, "shutter_door", 16, 16);
    a.prop(Area::kBehind, "rack", 1, 15);
    a.prop(Area::kBehind, "rack_empty", 20, 15);
    a.prop(Area::kBehind, "hanging_lamp", 14, 0);
    a.prop(Area::kBehind, "hanging_lamp", 32, 0);
    a.fill(Area::kBehind, "chain", 18, 0, 1, 5);
    // The floor surface is row 19: the racks, 4 tiles high, start at 15 and the door, 3 high, at
    // 16. The wall block fills rows 11 to 18 above the floor, and its top carries the drum at row
    // 10.
    a.slab("floor", 0, 19, 40, 4);
    a.slab("wall", 24, 11, 4, 8);
    a.platformRun(0, 13, 12);
    a.ladderRun(12, 13, 6);
    a.prop(Area::kLevel, "crate_stack", 15, 17);
    a.prop(Area::kLevel, "box_stack", 3, 11);
    a.prop(Area::kLevel, "box", 7, 12);
    a.prop(Area::kLevel, "drum", 25, 10);
    a.prop(Area::kLevel, "trolley", 32, 18);
    a.row(Area::kFront, "floor_lane_mark", 0, 19, 40);
    a.row(Area::kBehind, "pipe_horizontal", 0, 8, 20);
    // The tee takes a cell of the pipe run laid just before, so it has to come after it.
    a.put(Area::kBehind, "pipe_tee_down", 10, 8);
    a.put(Area::kBehind, "pipe_end_right", 10, 9);
    a.prop(Area::kFront, "forklift", 28, 17);
    a.prop(Area::kFront, "pallet_sacks", 8, 18);
    a.prop(Area::kFront, "drum", 38, 18);
    a.prop(Area::kFront, "front_crate_stack", 0, 17);
    a.prop(Area::kFront, "front_box_stack", 38, 17);
    a.write(sprites);
}

// The unnamed namespace lets this object, floor, wall and backWall share their names with those of
// another area without clashing at link time.
const RegisterSheet reg("Lab_Storage", writeStorage);

}  // namespace
