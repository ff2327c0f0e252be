// The boss and its arena: the big virus rolling, charging, squashed by a landing and dying; its
// debris; the falling rocks; the explosive barrel on its shelf; the exit barrier.
#include <cmath>

#include "ArtKit.h"

namespace {

using namespace artgen;

constexpr Rgba kBody = hex(0x8E3FB8), kBodyDark = hex(0x5E2280), kBodyLight = hex(0xC27BE4),
               kSpot = hex(0xE2AEF6);
constexpr Rgba kHot = hex(0xE0405E), kHotDark = hex(0x9C1E3C), kHotLight = hex(0xFF8C8C);
constexpr Rgba kPale = hex(0xB48FC4), kPaleDark = hex(0x7A5C8C), kGlow = hex(0xFFB347),
               kGlowLight = hex(0xFFF0A0);
constexpr Rgba kRock = hex(0x7C6F66), kRockDark = hex(0x4F4540), kRockLight = hex(0xA89A8E);
constexpr Rgba kBarrel = hex(0xD8322E), kBarrelDark = hex(0x8E1A1E), kBarrelLight = hex(0xFF7060);
constexpr Rgba kSteel = hex(0x8A93A6), kSteelDark = hex(0x4E566A), kSteelLight = hex(0xC8D0DC);
constexpr Rgba kLaser = hex(0xFF4040, 230), kLaserLight = hex(0xFFB0B0, 230);
constexpr float kPi = 3.14159265f;

struct Look {
    Rgba body, dark, light, spot;
    float spikeLength;
    bool angry;  // open mouth and glowing eyes
    bool dying;
};

// The virus in a 48 × 48 cell, its centre at (24, 24): radius rx × ry, eight spikes turned by
// `turn` radians, its bottom kept on the cell's line y = 41 when squashed.
void drawBoss(Canvas& c, float turn, float rx, float ry, const Look& look) {
    const float cx = 24, cy = 41 - ry;
    for (int k = 0; k < 8; ++k) {
        const float a = turn + float(k) * kPi / 4;
        const float ex = cx + std::cos(a) * (rx + look.spikeLength),
                    ey = cy + std::sin(a) * (ry + look.spikeLength);
        c.line(int(cx + std::cos(a) * rx * 0.8f), int(cy + std::sin(a) * ry * 0.8f), int(ex), int(ey),
               look.dark);
        c.disc(ex, ey, 2.2f, look.light);
    }
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = dx * dx + dy * dy;
            if (d > 1) continue;
            // Lit from the upper left, darker at the rim.
            const float lit = -dx * 0.6f - dy * 0.8f;
            c.set(x, y, d > 0.8f ? look.dark : lit > 0.55f ? look.light : look.body);
        }
    // Spots that turn with the body, so that a roll reads as a roll.
    for (int k = 0; k < 3; ++k) {
        const float a = turn + float(k) * 2 * kPi / 3 + 0.5f;
        c.disc(cx + std::cos(a) * rx * 0.62f, cy + std::sin(a) * ry * 0.62f, 2.2f, look.spot);
    }
    // The face stays upright.
    const int ey = int(cy - ry * 0.15f);
    for (int side : {-1, 1}) {
        const int ex = int(cx) + side * 6;
        c.disc(float(ex), float(ey), 3.2f, look.angry ? kGlowLight : kWhite);
        if (look.dying) {
            c.line(ex - 2, ey - 2, ex + 2, ey + 2, kOutline),
                c.line(ex - 2, ey + 2, ex + 2, ey - 2, kOutline);
        } else {
            c.disc(float(ex - side), float(ey + 1), 1.5f, look.angry ? kHotDark : kEye);
        }
        // Brows slanted down to the middle: it is not friendly.
        c.line(ex - 4 * side, ey - 6, ex + 2 * side, ey - 3, kOutline);
    }
    const int my = int(cy + ry * 0.4f);
    if (look.angry || look.dying) {
        c.rect(int(cx) - 6, my - 2, 12, 5, kOutline);
        for (int x = int(cx) - 5; x < int(cx) + 6; x += 3)
            c.set(x, my - 2, kWhite), c.set(x + 1, my + 2, kWhite);
    } else {
        // A jagged sneer.
        for (int x = int(cx) - 6; x < int(cx) + 6; x += 2) {
            c.line(x, my + 1, x + 1, my - 1, kOutline);
            c.line(x + 1, my - 1, x + 2, my + 1, kOutline);
        }
    }
    if (look.dying) {
        // Cracks with the blast shining through.
        c.line(int(cx) - 12, int(cy) - 8, int(cx) - 4, int(cy) + 2, kGlow);
        c.line(int(cx) + 13, int(cy) - 4, int(cx) + 5, int(cy) + 9, kGlow);
        c.line(int(cx) - 2, int(cy) - ry + 2, int(cx) + 2, int(cy) - 8, kGlowLight);
    }
    c.outline(0, 0, 48, 48);
}

const Look kNormal{kBody, kBodyDark, kBodyLight, kSpot, 5, false, false};
const Look kCharge{kHot, kHotDark, kHotLight, kGlowLight, 7, true, false};
const Look kDying{kPale, kPaleDark, kGlowLight, kGlow, 6, false, true};

// 0.75 units of rock.
void drawRock(Canvas& c, int n) {
    const int pts[2][8] = {{2, 4, 6, 1, 10, 3, 10, 9}, {1, 7, 4, 2, 9, 1, 11, 7}};
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const float dx = (x + 0.5f - 6) / 5.2f, dy = (y + 0.5f - 6.5f) / (n ? 4.6f : 5);
            if (dx * dx + dy * dy <= 1) c.set(x, y, dy < -0.3f ? kRockLight : dy > 0.5f ? kRockDark : kRock);
        }
    c.line(pts[n][0], pts[n][1], pts[n][2], pts[n][3], kRockDark);
    c.line(pts[n][4], pts[n][5], pts[n][6], pts[n][7], kRockDark);
    c.outline(0, 0, 12, 12);
}

// 1 unit: a cracked, sagging patch of ceiling, where rocks come down after each landing.
void drawCeilingCrack(Canvas& c) {
    c.line(2, 1, 6, 5, kRockDark), c.line(6, 5, 9, 3, kRockDark), c.line(9, 3, 13, 7, kRockDark);
    c.line(6, 5, 7, 9, kRockDark), c.line(10, 4, 11, 1, kRockDark);
    c.disc(5, 11, 1.5f, kRock), c.disc(10, 12, 1.2f, kRockLight);
}

// 4 units: the burst of the boss, a starburst of fire around a white-hot core.
void drawBlast(Canvas& c) {
    for (int k = 0; k < 12; ++k) {
        const float a = float(k) * kPi / 6 + (k % 2 ? 0.2f : 0);
        const float r = k % 2 ? 22 : 30;
        c.line(32, 32, int(32 + std::cos(a) * r), int(32 + std::sin(a) * r), kGlow);
    }
    c.disc(32, 32, 20, kHot);
    c.disc(32, 32, 15, kGlow);
    c.disc(32, 32, 9, kGlowLight);
    c.disc(30, 30, 4, kWhite);
}

void drawChunk(Canvas& c, int n) {
    if (n == 0) {
        c.disc(5, 5, 3.5f, kBody), c.disc(4, 4, 1.3f, kBodyLight);
    } else if (n == 1) {
        c.rect(2, 3, 6, 4, kBodyDark), c.rect(3, 3, 3, 2, kBody);
    } else {
        c.line(2, 8, 7, 3, kBodyDark), c.disc(7, 3, 1.8f, kBodyLight);
    }
    c.outline(0, 0, 10, 10);
}

// 1.25 × 1.5 units: a red barrel with a flame mark, the arena's one look for explosives.
void drawBarrel(Canvas& c) {
    c.rect(2, 2, 16, 22, kBarrel);
    c.rect(3, 2, 3, 22, kBarrelLight);
    c.rect(15, 2, 3, 22, kBarrelDark);
    for (int y : {4, 19}) c.rect(2, y, 16, 2, kGold);
    c.disc(10, 13.5f, 4, kGold);
    c.disc(10, 14.5f, 2, kGlowLight);
    c.line(10, 7, 10, 10, kGold), c.line(7, 9, 8, 11, kGold), c.line(13, 9, 12, 11, kGold);
    // A short fuse on top.
    c.line(10, 0, 10, 1, kRockDark), c.set(11, 0, kGlow);
    c.outline(0, 0, 20, 24);
}

// 2 × 0.75 units: a plank on two brackets, what holds a barrel up. The brackets are what the axe
// cuts, so they carry the colour of everything the player can use.
void drawShelf(Canvas& c) {
    c.rect(0, 1, 32, 4, kWood);
    c.rect(0, 1, 32, 1, kWoodLight);
    c.rect(0, 4, 32, 1, kWoodDark);
    for (int x : {4, 26}) {
        c.rect(x, 5, 3, 6, kAccent);
        c.rect(x + 2, 5, 1, 6, kAccentDark);
    }
    c.outline(0, 0, 32, 12);
}

// 1 × 4 units: a steel frame with a wall of red light that bars the exit.
void drawBarrier(Canvas& c, int frame) {
    c.rect(0, 0, 16, 4, kSteel), c.rect(0, 60, 16, 4, kSteel);
    c.rect(0, 0, 16, 1, kSteelLight), c.rect(0, 63, 16, 1, kSteelDark);
    for (int x = 3; x < 14; x += 5)
        for (int y = 4; y < 60; ++y) c.set(x, y, ((y + frame * 3) / 4) % 2 ? kLaser : kLaserLight);
    c.outline(0, 0, 16, 64);
}

// The boss's frames are placed by the bottom of its body (row 41 of 48), where it stands.
constexpr float kFeet = 7.0f / 48.0f;

void writeBoss(const std::filesystem::path& dir) {
    Sheet s("boss", 320, 160);
    for (int i = 0; i < 6; ++i)
        s.add("boss_roll_" + std::to_string(i), i * 48, 0, 48, 48, 0.5f, kFeet,
              [i](Canvas& c) { drawBoss(c, float(i) * kPi / 24, 17, 17, kNormal); });
    s.add("boss_charge_0", 0, 48, 48, 48, 0.5f, kFeet,
          [](Canvas& c) { drawBoss(c, 0, 17.5f, 17.5f, kCharge); });
    s.add("boss_charge_1", 48, 48, 48, 48, 0.5f, kFeet,
          [](Canvas& c) { drawBoss(c, 0.1f, 18, 16, kCharge); });
    s.add("boss_land", 96, 48, 48, 48, 0.5f, kFeet, [](Canvas& c) { drawBoss(c, 0, 21, 12, kNormal); });
    s.add("boss_dying_0", 144, 48, 48, 48, 0.5f, kFeet, [](Canvas& c) { drawBoss(c, 0, 18, 18, kDying); });
    s.add("boss_dying_1", 192, 48, 48, 48, 0.5f, kFeet, [](Canvas& c) { drawBoss(c, 0.2f, 19, 17, kDying); });
    s.add("rock_0", 0, 96, 12, 12, 0.5f, 0.5f, [](Canvas& c) { drawRock(c, 0); });
    s.add("rock_1", 12, 96, 12, 12, 0.5f, 0.5f, [](Canvas& c) { drawRock(c, 1); });
    s.add("ceiling_crack", 140, 96, 16, 16, 0.5f, 0.5f, drawCeilingCrack);
    for (int i = 0; i < 3; ++i)
        s.add("boss_chunk_" + std::to_string(i), 24 + i * 10, 96, 10, 10, 0.5f, 0.5f,
              [i](Canvas& c) { drawChunk(c, i); });
    s.add("barrel", 56, 96, 20, 24, 0.5f, 0.5f, drawBarrel);
    s.add("shelf", 76, 96, 32, 12, 0.5f, 0.5f, drawShelf);
    s.add("barrier_0", 108, 96, 16, 64, 0.5f, 0.5f, [](Canvas& c) { drawBarrier(c, 0); });
    s.add("barrier_1", 124, 96, 16, 64, 0.5f, 0.5f, [](Canvas& c) { drawBarrier(c, 1); });
    s.add("blast", 256, 96, 64, 64, 0.5f, 0.5f, drawBlast);
    s.write(dir);
}

}  // namespace

static artgen::RegisterSheet reg("boss", writeBoss);
