// The rescue helicopter (four frames of its spinning rotors) and the rope ladder it lowers.
// The helicopter faces left; a mirrored sprite flies right.
#include "ArtKit.h"

namespace {

using namespace artgen;

constexpr Rgba kHull = hex(0x2FB5A8), kHullLight = hex(0x86E6DA), kHullDark = hex(0x1C7A72);
constexpr Rgba kBand = hex(0xF4F4F8), kBandShade = hex(0xC9CCD8);
constexpr Rgba kSkid = hex(0x3B4152), kBlade = hex(0x2A2E3C), kBlur = hex(0x9AA4B8, 110);
constexpr Rgba kBeacon = hex(0xFF5A3C), kRope = hex(0xE8E0C8);

// 5 × 2.5 units. The hull is an egg shape with the cockpit glass in front and a boom behind.
void drawChopper(Canvas& c, int frame) {
    // Tail boom and fin.
    for (int x = 50; x < 74; ++x) {
        const int half = 3 - (x - 50) / 10;
        c.rect(x, 17 - half, 1, 2 * half, kHull);
        c.set(x, 17 - half, kHullLight);
    }
    c.rect(70, 7, 5, 11, kHull);
    c.rect(70, 7, 1, 11, kHullLight);
    c.rect(74, 7, 1, 11, kHullDark);
    // Tail rotor: a blade that turns through four positions.
    const int tx = 72, ty = 9;
    switch (frame) {
        case 0:
            c.line(tx, ty - 4, tx, ty + 4, kBlade);
            break;
        case 1:
            c.line(tx - 3, ty - 3, tx + 3, ty + 3, kBlade);
            break;
        case 2:
            c.line(tx - 4, ty, tx + 4, ty, kBlade);
            break;
        default:
            c.line(tx - 3, ty + 3, tx + 3, ty - 3, kBlade);
            break;
    }
    // Hull.
    for (int y = 9; y < 30; ++y)
        for (int x = 12; x < 60; ++x) {
            const float dx = (float(x) + 0.5f - 35) / 24, dy = (float(y) + 0.5f - 20) / 10.5f;
            if (dx * dx + dy * dy > 1) continue;
            Rgba col = dy < -0.55f ? kHullLight : dy > 0.55f ? kHullDark : kHull;
            if (dy > 0.05f && dy < 0.35f) col = dy < 0.2f ? kBand : kBandShade;
            c.set(x, y, col);
        }
    // Cockpit glass, with a glint.
    for (int y = 11; y < 20; ++y)
        for (int x = 13; x < 30; ++x) {
            const float dx = (float(x) + 0.5f - 28) / 15, dy = (float(y) + 0.5f - 20) / 9;
            if (dx * dx + dy * dy <= 1 && x < 29) c.set(x, y, kGlass);
        }
    c.line(18, 13, 21, 13, kWhite);
    c.line(17, 14, 18, 14, kWhite);
    // Door with a white cross on it: the rescue service.
    c.frame(33, 12, 12, 10, kHullDark);
    c.rect(37, 14, 4, 6, kBand), c.rect(35, 16, 8, 2, kBand);
    // Mast, beacon and skids.
    c.rect(37, 5, 4, 4, kSkid);
    c.set(52, 9, kBeacon);
    c.rect(22, 30, 2, 4, kSkid), c.rect(46, 30, 2, 4, kSkid);
    c.rect(16, 34, 38, 2, kSkid);
    c.set(15, 33, kSkid), c.set(54, 33, kSkid);
    c.outline(0, 0, 80, 40);
    // The main rotor above the outline: a dark blade that sweeps round, foreshortened, over the
    // pale blur of its disc.
    c.rect(3, 3, 74, 1, kBlur);
    const int halfLength[4] = {37, 24, 6, 24};
    const int lean[4] = {0, 6, 0, -6};
    const int h = halfLength[frame], l = lean[frame];
    c.line(39 - h + l, 3, 39 + h + l, 3, kBlade);
    c.line(39 - h / 2 + l, 2, 39 + h / 2 + l, 2, kBlade);
    c.rect(37, 2, 4, 3, kSkid);
}

// 0.75 × 4 units of rope ladder: two ropes with wooden rungs, hanging from its top.
void drawRopeLadder(Canvas& c) {
    const int h = c.height();
    for (int y = 0; y < h; ++y) {
        c.set(1, y, y % 4 == 0 ? kWoodDark : kRope);
        c.set(10, y, y % 4 == 2 ? kWoodDark : kRope);
    }
    for (int y = 5; y < h; y += 6) {
        c.rect(2, y, 8, 2, kWood);
        c.rect(2, y, 8, 1, kWoodLight);
    }
    c.outline(0, 0, 12, h);
}

void writeVehicles(const std::filesystem::path& dir) {
    Sheet s("vehicles", 256, 128);
    for (int f = 0; f < 4; ++f)
        s.add("chopper_" + std::to_string(f), (f % 3) * 80, (f / 3) * 40, 80, 40, 0.5f, 4.0f / 40,
              [f](Canvas& c) { drawChopper(c, f); });
    s.add("rope_ladder", 80, 40, 12, 64, 0.5f, 1.0f, drawRopeLadder);
    s.write(dir);
}

}  // namespace

static artgen::RegisterSheet reg("vehicles", writeVehicles);
