// Draws the game's pixel art and writes it as sprite sheets (PNG + JSON of frames) under
// <assets>/sprites and the pixel font under <assets>/fonts. Everything is drawn from code so
// that the art can be regenerated and restyled in one place: 16 art pixels per world unit.
//
//     artgen <assets folder>
#include "ArtKit.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using namespace artgen;

// --- the player: 16x24, facing right, feet on the bottom row.
struct Pose {
    // The right shoe rests at column 9 and the left at column 5; a negative step moves a foot
    // left, which is backward for a figure facing right.
    int leftFoot = 0, rightFoot = 0;  // horizontal step of each foot
    // A lift shortens the leg from below, and a bob shortens it from above. Their sum must stay
    // under 5 or no trouser row is left.
    int leftLift = 0, rightLift = 0;  // how far each foot is raised
    int armFront = 0;                 // 0 down, 1 forward, 2 up
    int armBack = 0;
    // The shoes ignore this value, so the feet stay planted while everything above them sinks.
    int bob = 0;        // whole body one pixel down
    bool back = false;  // seen from behind (climbing)
};

// Parts are painted from back to front, each covering what came before: legs, body, back arm,
// head, front arm. Changing the order changes what hides what. The figure fills its cell closely,
// so a larger step or a longer arm can leave the 16 columns.
void drawPlayer(Canvas& c, const Pose& p) {
    const int b = p.bob;
    // legs
    auto leg = [&](int x, int step, int lift) {
        // The height is what remains between the lowered hip and the raised shoe. With b = 1 and
        // lift = 0 the leg covers rows 18 to 21 above a shoe on row 22; with b = 0 and lift = 2 it
        // covers rows 17 to 19 above a shoe on row 20.
        c.rect(x + step, 17 + b, 2, 5 - lift - b, kPants);
        c.rect(x + step, 22 - lift, 3, 1, kShoe);
    };
    leg(5, p.leftFoot, p.leftLift);
    leg(9, p.rightFoot, p.rightLift);
    // body
    c.rect(5, 11 + b, 6, 7, kShirt);
    c.rect(5, 16 + b, 6, 1, kShirtShade);
    // arms
    auto arm = [&](int x, int pose, Rgba sleeve) {
        // Any pose other than 0 or 1 falls through to the raised arm.
        if (pose == 0) {
            c.rect(x, 12 + b, 1, 4, sleeve);
            c.set(x, 16 + b, kSkin);
        } else if (pose == 1) {
            // For the front arm at x = 11 the sleeve covers columns 11 to 14 and the hand lands on
            // 15, the last column of the cell.
            c.rect(x, 12 + b, 4, 1, sleeve);
            c.set(x + 4, 12 + b, kSkin);
        } else {
            c.rect(x, 8 + b, 1, 4, sleeve);
            c.set(x, 7 + b, kSkin);
        }
    };
    // The back arm goes in before the head. When raised it spans rows 7 to 11 in column 4, and the
    // head then covers rows 7 to 10 of it.
    arm(4, p.armBack, kShirtShade);
    // head
    c.rect(4, 3 + b, 8, 8, kSkin);
    c.rect(4, 3 + b, 8, 2, kHair);
    // From behind, hair covers six of the head's eight rows and no face is drawn; the strap is
    // what still shows of the mask.
    if (p.back) {
        c.rect(4, 3 + b, 8, 6, kHair);
        c.rect(4, 9 + b, 8, 1, kMaskShade);  // the mask's strap
    } else {
        c.rect(4, 5 + b, 2, 2, kHair);
        // Both eyes sit in the right half of the head, which is what makes the figure look to the
        // right.
        c.set(8, 6 + b, kEye);
        c.set(10, 6 + b, kEye);
        c.set(8, 5 + b, kWhite);
        // the face mask over nose and mouth, with its strap to the ear
        c.rect(7, 7 + b, 5, 3, kMask);
        c.rect(7, 9 + b, 5, 1, kMaskShade);
        c.rect(5, 7 + b, 2, 1, kMaskShade);
        c.set(5, 8 + b, kSkinShade);
    }
    // Painted after the head so that a raised front arm passes in front of its last column.
    arm(11, p.armFront, kShirt);
    c.outline(0, 0, 16, 24);
}

// Uses the same 16x24 cell as the standing poses, with the body kept in rows 18 to 22 so that it
// lies at foot level.
void drawPlayerDead(Canvas& c) {
    // lying on its back across the cell
    c.rect(1, 18, 7, 5, kSkin);
    c.rect(1, 18, 2, 5, kHair);
    // Five pixels make an X centred on (5, 20), the crossed-out eye.
    c.set(4, 19, kEye), c.set(5, 20, kEye), c.set(6, 19, kEye), c.set(4, 21, kEye), c.set(6, 21, kEye);
    c.rect(5, 21, 3, 2, kMask);
    c.rect(8, 18, 5, 5, kShirt);
    c.rect(13, 19, 3, 3, kPants);
    c.rect(15, 18, 1, 5, kShoe);
    c.outline(0, 0, 16, 24);
}

// Between phase 0 and 1 the arms spread from rows 11 and 13 to rows 10 and 14, while the legs
// close from three rows (12 to 14) to two (13 and 14).
void drawPlayerSwim(Canvas& c, int phase) {
    // stretched out, arms forward, legs kicking
    c.rect(3, 10, 4, 5, kSkin);
    c.rect(3, 10, 4, 2, kHair);
    c.set(6, 12, kEye);
    c.rect(5, 13, 2, 2, kMask);
    c.rect(7, 11, 5, 4, kShirt);
    c.rect(12, 12 + phase, 3, 2, kPants);
    c.rect(12, 14 - phase, 3, 1, kPants);
    c.rect(0, 11 - phase, 3, 1, kSkin);
    c.rect(0, 13 + phase, 3, 1, kSkin);
    c.outline(0, 0, 16, 24);
}

// --- tiles, 16x16
void drawGrass(Canvas& c) {
    c.rect(0, 0, 16, 16, kDirt);
    // The flecks come from fixed multipliers, not random numbers, so each run gives the same
    // picture. Taking x modulo 15 keeps a two-pixel fleck inside the 16 columns, and y starts at 6
    // to stay below the turf: i = 1 gives (7, 11).
    for (int i = 0; i < 6; ++i) c.rect((i * 7) % 15, 6 + (i * 5) % 9, 2, 1, kDirtDark);
    c.rect(0, 0, 16, 4, kGrass);
    for (int x = 0; x < 16; x += 3) c.set(x, 4, kGrass), c.set(x + 1, 5, kGrassDark);
    // Painted after the turf and blades, this darkens the lowest of the four grass rows and so
    // separates grass from soil.
    c.rect(0, 3, 16, 1, kGrassDark);
}
void drawDirt(Canvas& c) {
    c.rect(0, 0, 16, 16, kDirt);
    // The same fixed scatter as in the grass tile, but over the whole cell: i = 3 gives (30 % 15,
    // 22 % 15) = (0, 7).
    for (int i = 0; i < 8; ++i) c.rect((i * 9 + 3) % 15, (i * 7 + 1) % 15, 2, 1, kDirtDark);
}
void drawStone(Canvas& c) {
    c.rect(0, 0, 16, 16, kStone);
    // Mortar lies on rows 7 and 15 and none on row 0, so stacked tiles show one line at their
    // joint instead of two. The upright joints at column 7 above and 3 and 12 below are staggered
    // like brickwork.
    c.rect(0, 7, 16, 1, kStoneDark);
    c.rect(0, 15, 16, 1, kStoneDark);
    c.rect(7, 0, 1, 7, kStoneDark);
    c.rect(3, 8, 1, 7, kStoneDark);
    c.rect(12, 8, 1, 7, kStoneDark);
}
void drawPlatform(Canvas& c) {
    // The planks take up the top six rows, so the walking surface meets the top edge of the cell;
    // the rows below are left unpainted.
    c.rect(0, 0, 16, 6, kWood);
    c.rect(0, 0, 16, 1, kWoodLight);
    c.rect(0, 5, 16, 1, kWoodDark);
    c.set(2, 2, kWoodDark), c.set(13, 2, kWoodDark);
}
void drawLadder(Canvas& c) {
    c.rect(2, 0, 2, 16, kWood);
    c.rect(12, 0, 2, 16, kWood);
    // Rungs start at rows 2, 7 and 12 and are two rows high, so none is cut by the tile's edge.
    // The second row of each is repainted dark as its shadow.
    for (int y = 2; y < 16; y += 5) c.rect(4, y, 8, 2, kWoodLight), c.rect(4, y + 1, 8, 1, kWoodDark);
    c.rect(3, 0, 1, 16, kWoodDark);
    c.rect(13, 0, 1, 16, kWoodDark);
}
void drawWaterTop(Canvas& c, int phase) {
    c.rect(0, 3, 16, 13, kWater);
    for (int x = 0; x < 16; ++x) {
        // The rounded sine keeps y between 1 and 3. The crest is two pixels thick, so even at y =
        // 1 it reaches row 2 and touches the water that begins on row 3. A phase step adds 4 * 0.8
        // = 3.2 radians, close to half a wave, so the two frames swap crests and troughs: column 2
        // has y = 3 in phase 0 and y = 1 in phase 1.
        int y = 2 + int(std::lround(std::sin((x + phase * 4) * 0.8) * 1.0));
        c.set(x, y, kWaterLight);
        c.set(x, y + 1, kWaterLight);
    }
}
void drawWater(Canvas& c) {
    c.rect(0, 0, 16, 16, kWater);
    c.rect(3, 5, 3, 1, kWaterDeep), c.rect(10, 11, 4, 1, kWaterDeep);
}
void drawQuicksand(Canvas& c, bool top) {
    c.rect(0, 0, 16, 16, kSand);
    // Neither 7 nor 5 shares a factor with 16, so the ten grains fall in ten different columns and
    // ten different rows. Odd ones are dark, even ones light.
    for (int i = 0; i < 10; ++i) c.set((i * 7 + 2) % 16, (i * 5 + 3) % 16, i % 2 ? kSandDark : kSandLight);
    // The surface markings go over the grains and belong to the uppermost tile of a pool; the
    // plain variant can be repeated beneath it.
    if (top) {
        c.rect(0, 0, 16, 2, kSandLight);
        c.rect(4, 5, 8, 1, kSandDark), c.rect(6, 6, 4, 1, kSandDark);  // a sinking swirl
    }
}

// --- props
void drawDoor(Canvas& c) {  // 16x32
    c.rect(1, 2, 14, 30, kWoodDark);
    c.rect(2, 3, 12, 29, kWood);
    // Plank seams fall at columns 5, 9 and 13, the last being the right edge of the panel.
    for (int x = 5; x < 14; x += 4) c.rect(x, 3, 1, 29, kWoodDark);
    c.rect(1, 0, 14, 3, kStoneDark);
    c.disc(11.5f, 18.5f, 1.2f, kGold);
    c.outline(0, 0, 16, 32);
}
void drawCrate(Canvas& c) {
    c.rect(1, 1, 14, 14, kWood);
    c.frame(1, 1, 14, 14, kWoodDark);
    c.frame(2, 2, 12, 12, kWoodLight);
    // The inner frame occupies columns and rows 2 and 13, so braces from 3 to 12 run exactly
    // corner to corner inside it.
    c.line(3, 3, 12, 12, kWoodDark);
    c.line(3, 12, 12, 3, kWoodDark);
    c.outline(0, 0, 16, 16);
}
void drawVaccine(Canvas& c) {
    c.rect(5, 2, 6, 3, kCap);
    c.rect(5, 4, 6, 1, kCapShade);
    c.rect(6, 5, 4, 1, kCapShade);
    c.rect(5, 6, 6, 8, kGlass);
    // The liquid covers the lower five of the eight glass rows, leaving rows 6 to 8 as the empty
    // part of the vial.
    c.rect(5, 9, 6, 5, kLiquid);
    // The shine is painted after the liquid so that it runs unbroken over both glass and contents.
    c.rect(6, 7, 1, 6, kWhite);
    c.rect(7, 10, 3, 2, kWhite);  // label
    c.set(8, 10, kRed), c.set(8, 11, kRed);
    c.outline(0, 0, 16, 16);
}
void drawHeart(Canvas& c) {
    c.disc(5.5f, 6.5f, 3.2f, kRed);
    c.disc(10.5f, 6.5f, 3.2f, kRed);
    // Each row loses one pixel on both sides, from 12 wide at row 7 to 2 wide at row 12; row 13
    // has width 0.
    for (int y = 7; y < 14; ++y) c.rect(2 + (y - 7), y, 12 - 2 * (y - 7), 1, kRed);
    // Row 12 is painted over with kClear, which cuts off the two-pixel tip. The shading loop below
    // then sets (8, 12), so the heart ends in a single dark pixel. Swapping these two steps would
    // lose that pixel.
    c.rect(3, 12, 10, 1, kClear);
    for (int y = 8; y < 13; ++y) c.set(13 - (y - 7), y, kRedDark);
    c.set(4, 5, kPink), c.set(5, 4, kPink), c.set(4, 6, kWhite);
    c.outline(0, 0, 16, 16);
}
void drawVirus(Canvas& c, int phase) {
    const float cx = 8, cy = 8;
    for (int k = 0; k < 8; ++k) {
        // Eight spikes stand 0.785 radians (45 degrees) apart. Phase 1 turns them by 0.39, half
        // that gap, so alternating two frames reads as steady spinning.
        float a = float(k) * 0.785f + float(phase) * 0.39f;
        // Subtracting 0.5 turns a position measured on pixel edges into a pixel index. The spike k
        // = 0 in phase 0 gives 8 + 6.2 - 0.5 = 13.7, so x = 14, and its knob covers columns 13 and
        // 14.
        int x = int(std::lround(cx + std::cos(a) * 6.2f - 0.5f)),
            y = int(std::lround(cy + std::sin(a) * 6.2f - 0.5f));
        // Spikes start at the centre and the body disc is painted later, hiding their inner ends.
        c.line(int(cx), int(cy), x, y, kGreenVirusDark);
        c.rect(x - 1, y - 1, 2, 2, kRed);
    }
    c.disc(cx, cy, 4.6f, kGreenVirus);
    c.disc(cx - 1.2f, cy - 1.4f, 1.3f, kVirusSpot);
    c.set(9, 9, kGreenVirusDark), c.set(6, 10, kGreenVirusDark);
    c.set(6, 7, kEye), c.set(10, 7, kEye);  // angry little eyes
    c.rect(7, 10, 3, 1, kEye);
    c.outline(0, 0, 16, 16);
}
void drawSign(Canvas& c) {
    c.rect(7, 9, 2, 7, kWoodDark);
    c.rect(1, 2, 14, 8, kWood);
    c.frame(1, 2, 14, 8, kWoodDark);
    // Rows 4, 6 and 8 get widths 10, 8 and 10, as the remainder of y by 4 alternates between 0 and
    // 2; uneven lengths suggest lines of writing.
    for (int y = 4; y < 9; y += 2) c.rect(3, y, 10 - (y % 4), 1, kWoodDark);
    c.outline(0, 0, 16, 16);
}
void drawFlag(Canvas& c, int phase) {  // 16x32
    c.rect(2, 2, 2, 30, kStone);
    c.rect(2, 2, 1, 30, kWhite);
    c.disc(3, 2, 1.6f, kGold);
    for (int x = 4; x < 15; ++x) {
        // Each column is shifted by -1, 0 or 1 rows to ripple the cloth. One phase adds 2.1
        // radians, a third of a wave.
        int wave = int(std::lround(std::sin((x + phase * 3) * 0.7) * 1.0));
        // Stripes are two columns wide: 4 and 5 in one green, 6 and 7 in the other.
        c.rect(x, 4 + wave, 1, 8, x % 4 < 2 ? kGreenVirus : kGrass);
    }
    // The cross does not ripple. It spans rows 6 to 9, and the cloth covers rows 5 to 10 at any
    // wave offset, so it stays on the flag.
    c.rect(8, 7, 3, 2, kWhite);  // a white cross: the cure
    c.rect(9, 6, 1, 4, kWhite);
    c.outline(0, 0, 16, 32);
}

// --- interface
void drawBarFrame(Canvas& c) {  // 64x10
    // The two nested frames take two pixels on each side, leaving an opening of 60x6, the size of
    // the bar fill. Change either size and the other must follow.
    c.rect(0, 0, 64, 10, kUiDark);
    c.frame(0, 0, 64, 10, kOutline);
    c.frame(1, 1, 62, 8, kUiMid);
}
void drawBarFill(Canvas& c) {  // 60x6
    c.rect(0, 0, 60, 6, kRed);
    c.rect(0, 0, 60, 2, kPink);
    c.rect(0, 5, 60, 1, kRedDark);
}
// The letter picks both colour and glyph. Anything but 'A' gives the red button with a B.
void drawButton(Canvas& c, char letter) {  // 24x24
    c.disc(12, 12, 11.5f, kUiDark);
    c.disc(12, 12, 10, letter == 'A' ? hex(0x3FB950, 230) : hex(0xE0393E, 230));
    c.disc(11, 10, 7, letter == 'A' ? hex(0x62D873, 230) : hex(0xFF6B6B, 230));
    const char* a[] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    const char* b[] = {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
    // The 5x7 letter starts at (10, 9), which puts its middle pixel at (12, 12), the centre of the
    // discs.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            if ((letter == 'A' ? a : b)[y][x] == '#') c.set(10 + x, 9 + y, kWhite);
}
void drawJoystickBase(Canvas& c) {  // 32x32
    // Three discs of shrinking radius leave a lighter ring between radius 11 and 13.
    c.disc(16, 16, 15.5f, kUiDark);
    c.disc(16, 16, 13, kUiMid);
    c.disc(16, 16, 11, kUiDark);
    // Naming std::pair in the first entry lets the compiler settle the element type; the bare
    // braces after it could not do so alone.
    for (auto [x, y] : {std::pair{16, 4}, {16, 27}, {4, 16}, {27, 16}}) c.rect(x - 1, y - 1, 2, 2, kUiLight);
}
void drawJoystickHandle(Canvas& c) {  // 16x16
    c.disc(8, 8, 7.5f, kUiLight);
    c.disc(8, 8, 5.5f, hex(0xC9CBDA, 240));
    c.disc(6.5f, 6.5f, 2, kWhite);
}

// --- enemies: a walking germ and a flying one, 16x16, facing right, the germ's feet on the
// bottom row. Kept apart from the rest so that the enemy art can be restyled on its own.
constexpr Rgba kGerm = hex(0x9B5DE5), kGermDark = hex(0x6537B0), kGermLight = hex(0xC9A2F2);
constexpr Rgba kTooth = hex(0xFFF6D8);
constexpr Rgba kFly = hex(0xF28C28), kFlyDark = hex(0xB35A12), kFlyLight = hex(0xFFC070);
constexpr Rgba kWing = hex(0xDDF4FF, 210), kWingEdge = hex(0x8FB8D8, 230);

// A pixel is filled when its centre, at x + 0.5 and y + 0.5, lies inside the ellipse. With cx = 8
// and rx = 6 the middle row covers columns 2 to 13, evenly on both sides. The loops reach one
// pixel beyond the radii so that truncation to int cannot drop an edge. Both radii must be
// non-zero, as they are divisors.
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba col) {
    for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
        for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1) c.set(x, y, col);
        }
}

// An X for a dead eye.
void deadEye(Canvas& c, int x, int y) {
    // (x, y) is the top left corner of a 3x3 white block; the X leaves its four edge middles
    // white.
    c.rect(x, y, 3, 3, kWhite);
    c.set(x, y, kEye), c.set(x + 2, y, kEye), c.set(x + 1, y + 1, kEye);
    c.set(x, y + 2, kEye), c.set(x + 2, y + 2, kEye);
}

// phase 0..3: the legs step in turn and the body bobs on the passing steps.
void drawGerm(Canvas& c, int phase) {
    // Phases 1 and 3 are the passing steps, when the body sits one pixel lower.
    const int bob = phase % 2;
    // The left leg goes -1, 0, 1, 0 through the four phases and the right one mirrors it, so phase
    // 3 leads back into phase 0 without a jump.
    const int stepL = phase == 0 ? -1 : (phase == 2 ? 1 : 0), stepR = -stepL;
    // Legs first, so that the body overlaps their tops.
    c.rect(4 + stepL, 13, 2, 3 - (phase == 3), kGermDark);
    // The comparison counts as 0 or 1 and takes one row off the foot: in phase 1 the right leg
    // ends on row 14, off the ground, as the left one does in phase 3.
    c.rect(10 + stepR, 13, 2, 3 - (phase == 1), kGermDark);
    const float cy = 8.5f + float(bob);
    // Cilia: short hairs around the top half, swaying with the walk.
    for (int k = 0; k < 5; ++k) {
        // Angles run from 3.6 to 5.8 radians. Since y grows downward, the range between pi and two
        // pi is the upper half, and the fan is centred on 4.7, straight up.
        const float a = 3.6f + float(k) * 0.55f + (phase % 2 ? 0.12f : -0.12f);
        const int x0 = int(std::lround(8 + std::cos(a) * 5.0f)),
                  y0 = int(std::lround(cy + std::sin(a) * 5.0f));
        const int x1 = int(std::lround(8 + std::cos(a) * 7.0f)),
                  y1 = int(std::lround(cy + std::sin(a) * 7.0f));
        c.line(x0, y0, x1, y1, kGermDark);
    }
    fillEllipse(c, 8, cy, 6.0f, 5.2f, kGerm);
    // The shadow is made by overlap: an ellipse of the same size in the body colour follows 0.7
    // pixels higher and leaves a thin dark crescent below.
    fillEllipse(c, 8.5f, cy + 2.5f, 4.5f, 2.2f, kGermDark);  // shaded belly
    fillEllipse(c, 8.5f, cy + 1.8f, 4.5f, 2.2f, kGerm);
    // Truncating cy gives 8 or 9, so the highlights and face move a whole pixel with the bob and
    // stay fixed to the body.
    c.set(4, int(cy) - 2, kGermLight), c.set(5, int(cy) - 3, kGermLight), c.set(4, int(cy) - 1, kGermLight);
    c.set(6, int(cy) + 2, kGermLight);
    // Two eyes looking ahead, and a toothy grin.
    const int ey = int(cy) - 2;
    c.rect(7, ey, 3, 3, kWhite), c.rect(11, ey, 3, 3, kWhite);
    // Each pupil fills the rightmost column of its three-pixel eye, which turns the gaze to the
    // right.
    c.rect(9, ey + 1, 1, 2, kEye), c.rect(13, ey + 1, 1, 2, kEye);
    c.rect(8, ey + 4, 6, 2, kEye);
    c.set(9, ey + 4, kTooth), c.set(11, ey + 4, kTooth), c.set(13, ey + 4, kTooth);
    c.outline(0, 0, 16, 16);
}

// Flattened where it was stomped: a wide puddle of a germ with crossed-out eyes.
void drawGermSquashed(Canvas& c) {
    // The ellipses are centred near row 14 and a flat strip follows on row 15, so the remains lie
    // on the ground line where the walking feet were.
    fillEllipse(c, 8, 13.5f, 7.4f, 2.6f, kGerm);
    fillEllipse(c, 8, 14.6f, 6.4f, 1.2f, kGermDark);
    c.rect(1, 15, 14, 1, kGermDark);
    for (int x : {3, 7, 11}) c.line(x, 10, x - 1, 9, kGermDark);  // flattened cilia
    c.set(4, 12, kGermLight), c.set(5, 12, kGermLight);
    deadEye(c, 5, 11), deadEye(c, 10, 11);
    c.outline(0, 0, 16, 16);
}

// phase 0..2: wings up, level, down.
void drawFlyer(Canvas& c, int phase) {
    const float cy = 10;
    const float wingY = phase == 0 ? 3.5f : (phase == 1 ? 6.0f : 8.5f);
    // Level wings are drawn thinner, as if seen edge-on halfway through the beat.
    const float wingRy = phase == 1 ? 1.6f : 2.6f;
    for (float wx : {4.0f, 12.0f}) {
        // The larger edge ellipse comes first and the smaller one covers its middle, leaving a
        // rim. Both precede the body, which hides the wing roots.
        fillEllipse(c, wx, wingY, 3.6f, wingRy + 0.9f, kWingEdge);
        fillEllipse(c, wx, wingY, 2.8f, wingRy, kWing);
    }
    fillEllipse(c, 8, cy, 4.6f, 4.2f, kFly);
    fillEllipse(c, 8.6f, cy + 2.2f, 3.2f, 1.6f, kFlyDark);  // striped belly
    c.rect(5, int(cy) + 1, 7, 1, kFlyDark);
    c.set(5, int(cy) - 3, kFlyLight), c.set(6, int(cy) - 3, kFlyLight), c.set(5, int(cy) - 2, kFlyLight);
    // One big eye looking ahead, and a little stinger behind.
    c.disc(10, cy - 1, 2.1f, kWhite);
    c.rect(11, int(cy) - 2, 1, 2, kEye);
    c.line(3, int(cy) + 2, 1, int(cy) + 3, kFlyDark);
    c.outline(0, 0, 16, 16);
}

void drawFlyerDead(Canvas& c) {
    const float cy = 9;
    for (float wx : {4.5f, 11.5f}) {  // wings hanging limp
        // Wings centred on row 13 hang lower than in any flying frame, where the lowest centre is
        // 8.5.
        fillEllipse(c, wx, cy + 4, 2.4f, 2.0f, kWingEdge);
        fillEllipse(c, wx, cy + 4, 1.6f, 1.2f, kWing);
    }
    fillEllipse(c, 8, cy, 4.6f, 4.2f, kFly);
    fillEllipse(c, 8.6f, cy + 2.2f, 3.2f, 1.6f, kFlyDark);
    c.rect(5, int(cy) + 1, 7, 1, kFlyDark);
    deadEye(c, 9, int(cy) - 2);
    c.line(3, int(cy) + 2, 1, int(cy) + 3, kFlyDark);
    c.outline(0, 0, 16, 16);
}

// Germ frames fill the first row of the sheet and flyer frames the second, in cells of 16x16 with
// room for eight per row.
void writeEnemies(const std::filesystem::path& dir) {
    Sheet s("enemies", 16 * 8, 16 * 2);
    auto cell = [&](const std::string& name, int col, int row, const std::function<void(Canvas&)>& draw) {
        s.add(name, col * 16, row * 16, 16, 16, 0.5f, 0.5f, draw);
    };
    // The index is captured by value, so each drawing function keeps its own phase however late it
    // is called.
    for (int i = 0; i < 4; ++i)
        cell("germ_walk_" + std::to_string(i), i, 0, [i](Canvas& c) { drawGerm(c, i); });
    cell("germ_dead", 4, 0, drawGermSquashed);
    for (int i = 0; i < 3; ++i)
        cell("flyer_fly_" + std::to_string(i), i, 1, [i](Canvas& c) { drawFlyer(c, i); });
    cell("flyer_dead", 3, 1, drawFlyerDead);
    s.write(dir);
}

// --- the pixel font: 5x7 glyphs (and one row below for descenders) on a 6x8 grid, ASCII 32-126.
// Each glyph is eight rows of five bits, the leftmost pixel in bit 4.
const std::uint8_t kGlyphs[95][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04, 0x00},
    {0x0A, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A, 0x00},
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04, 0x00}, {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03, 0x00},
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D, 0x00}, {0x0C, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02, 0x00}, {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08, 0x00},
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00, 0x00}, {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08, 0x00}, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C, 0x00}, {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00, 0x00},
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E, 0x00}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E, 0x00},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F, 0x00}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E, 0x00},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02, 0x00}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E, 0x00},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E, 0x00}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08, 0x00},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E, 0x00}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C, 0x00},
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00, 0x00}, {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08, 0x00},
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02, 0x00}, {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00, 0x00},
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08, 0x00}, {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04, 0x00},
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E, 0x00}, {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00},
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E, 0x00}, {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E, 0x00},
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C, 0x00}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F, 0x00},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10, 0x00}, {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F, 0x00},
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x00}, {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E, 0x00},
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C, 0x00}, {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11, 0x00},
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F, 0x00}, {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11, 0x00},
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x00}, {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E, 0x00},
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10, 0x00}, {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D, 0x00},
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11, 0x00}, {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E, 0x00},
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x00}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E, 0x00},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04, 0x00}, {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A, 0x00},
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11, 0x00}, {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x00},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F, 0x00}, {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E, 0x00},
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x00}, {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E, 0x00},
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x00},
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F, 0x00},
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E, 0x00}, {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E, 0x00},
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F, 0x00}, {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E, 0x00},
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08, 0x00}, {0x00, 0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11, 0x00}, {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E, 0x00},
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x02, 0x12, 0x0C}, {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12, 0x00},
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E, 0x00}, {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11, 0x00},
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11, 0x00}, {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E, 0x00},
    {0x00, 0x00, 0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10}, {0x00, 0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x01},
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10, 0x00}, {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E, 0x00},
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06, 0x00}, {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D, 0x00},
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04, 0x00}, {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A, 0x00},
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x00}, {0x00, 0x00, 0x11, 0x11, 0x11, 0x0F, 0x01, 0x0E},
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F, 0x00}, {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02, 0x00},
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x00}, {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08, 0x00},
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00, 0x00},
};

// The position in kGlyphs is the character code minus 32, so glyphs must stay in ASCII order;
// inserting one would shift every later character.
void writeFont(const std::filesystem::path& dir) {
    constexpr int cellW = 6, cellH = 8, cols = 16;
    // Six rows of 16 give 96 cells for 95 glyphs, a 96x48 image.
    Canvas c(cols * cellW, 6 * cellH);
    nlohmann::json glyphs = nlohmann::json::object();
    for (int i = 0; i < 95; ++i) {
        // 'A' is 65, so i = 33: column 1, row 2, and its cell starts at (6, 16).
        const int gx = (i % cols) * cellW, gy = (i / cols) * cellH;
        // The shift binds tighter than the bitwise and, so x = 0 tests bit 4 and x = 4 tests bit
        // 0. Column 5 of each cell is left empty and forms the gap between letters.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x)
                if (kGlyphs[i][y] >> (4 - x) & 1) c.set(gx + x, gy + y, kWhite);
        // The advance of 6 is the glyph's 5 columns plus that gap; it has to match the cell width
        // if letters are to keep their spacing.
        glyphs[std::string(1, char(32 + i))] = {{"x", gx}, {"y", gy}, {"w", 5}, {"h", 8}, {"advance", 6}};
    }
    // The folder must exist first, since opening an output stream does not create missing
    // directories.
    std::filesystem::create_directories(dir);
    c.save(dir / "pixel.png");
    nlohmann::json j{{"image", "pixel.png"}, {"lineHeight", cellH}, {"glyphs", glyphs}};
    std::ofstream(dir / "pixel.json") << j.dump(1) << "\n";
    std::printf("pixel font: 95 glyphs\n");
}

void writePlayer(const std::filesystem::path& dir) {
    Sheet s("player", 16 * 8, 24 * 2);
    int n = 0;
    auto add = [&](const std::string& name, const std::function<void(Canvas&)>& draw) {
        // Cells fill left to right, eight to a row. Frame 8, climb_1, lands at (0, 24). The sheet
        // has room for 16 frames, so going beyond that needs a taller one.
        s.add(name, (n % 8) * 16, (n / 8) * 24, 16, 24, 0.5f, 0.0f, draw);
        ++n;
    };
    add("idle_0", [](Canvas& c) { drawPlayer(c, {}); });
    // Fields that are not named keep the defaults of Pose. Designated initialisers must follow the
    // order in which the fields are declared.
    add("idle_1", [](Canvas& c) { drawPlayer(c, Pose{.bob = 1}); });
    // Shoes start at columns 3 and 11 in the first pose and both at column 7 in the third. The
    // poses between lift one foot each and lower the body, so the four form a loop.
    const Pose walk[4] = {{.leftFoot = -2, .rightFoot = 2, .armFront = 0},
                          {.leftFoot = 0, .rightFoot = 0, .rightLift = 1, .bob = 1},
                          {.leftFoot = 2, .rightFoot = -2, .armBack = 0},
                          {.leftFoot = 0, .rightFoot = 0, .leftLift = 1, .bob = 1}};
    // The array is captured by reference and the index by value: walk outlives the sheet's use of
    // it in this function, whereas i changes on each turn.
    for (int i = 0; i < 4; ++i)
        add("walk_" + std::to_string(i), [&, i](Canvas& c) { drawPlayer(c, walk[i]); });
    add("jump_0", [](Canvas& c) {
        drawPlayer(c, Pose{.leftFoot = -1, .rightFoot = 1, .leftLift = 2, .armFront = 2, .armBack = 2});
    });
    // The two climbing frames swap the lifted foot and the raised arm.
    add("climb_0", [](Canvas& c) { drawPlayer(c, Pose{.leftLift = 2, .armFront = 2, .back = true}); });
    add("climb_1", [](Canvas& c) { drawPlayer(c, Pose{.rightLift = 2, .armBack = 2, .back = true}); });
    add("swim_0", [](Canvas& c) { drawPlayerSwim(c, 0); });
    add("swim_1", [](Canvas& c) { drawPlayerSwim(c, 1); });
    add("attack_0", [](Canvas& c) { drawPlayer(c, Pose{.armFront = 2}); });
    add("attack_1", [](Canvas& c) { drawPlayer(c, Pose{.leftFoot = -1, .rightFoot = 1, .armFront = 1}); });
    add("dead_0", [](Canvas& c) { drawPlayerDead(c); });
    s.write(dir);
}

// The order of the add calls is a contract with the basic tileset, which cuts tiles from this
// sheet by frame index. Adding, removing or moving a tile here means changing its list of entries
// to match.
void writeTiles(const std::filesystem::path& dir) {
    Sheet s("tiles", 16 * 8, 16 * 2);
    int n = 0;
    auto add = [&](const std::string& name, const std::function<void(Canvas&)>& draw) {
        // Frame 8, quicksand_top, goes to (0, 16), the same cell the basic tileset computes for
        // index 8 from the sheet's width.
        s.add(name, (n % 8) * 16, (n / 8) * 16, 16, 16, 0.5f, 0.5f, draw);
        ++n;
    };
    add("grass", drawGrass);
    add("dirt", drawDirt);
    add("stone", drawStone);
    add("platform", drawPlatform);
    add("ladder", drawLadder);
    add("water_top_0", [](Canvas& c) { drawWaterTop(c, 0); });
    add("water_top_1", [](Canvas& c) { drawWaterTop(c, 1); });
    add("water", drawWater);
    add("quicksand_top", [](Canvas& c) { drawQuicksand(c, true); });
    add("quicksand", [](Canvas& c) { drawQuicksand(c, false); });
    s.write(dir);
}

void writeProps(const std::filesystem::path& dir) {
    // Two bands share the sheet: 16x16 props along the top and 16x32 ones from row 32 down.
    Sheet s("props", 16 * 8, 32 * 2);
    int x = 0;
    auto small = [&](const std::string& name, const std::function<void(Canvas&)>& draw) {
        s.add(name, x, 0, 16, 16, 0.5f, 0.5f, draw);
        // Small props are placed by this running offset; the 128-pixel width holds eight of them.
        x += 16;
    };
    small("crate", drawCrate);
    small("vaccine", drawVaccine);
    small("heart", drawHeart);
    small("virus_0", [](Canvas& c) { drawVirus(c, 0); });
    small("virus_1", [](Canvas& c) { drawVirus(c, 1); });
    small("sign", [](Canvas& c) { drawSign(c); });
    s.add("door", 0, 32, 16, 32, 0.5f, 0.0f, drawDoor);
    // 0.2 of 16 pixels is 3.2, which falls on the pole drawn at columns 2 and 3 rather than on the
    // middle of the cloth.
    s.add("flag_0", 16, 32, 16, 32, 0.2f, 0.0f, [](Canvas& c) { drawFlag(c, 0); });
    s.add("flag_1", 32, 32, 16, 32, 0.2f, 0.0f, [](Canvas& c) { drawFlag(c, 1); });
    s.write(dir);
}

void writeUi(const std::filesystem::path& dir) {
    // Sizes differ, so positions are set by hand. A new element needs a rectangle that overlaps
    // none of the others.
    Sheet s("ui", 128, 64);
    s.add("healthbar_frame", 0, 0, 64, 10, 0.5f, 0.5f, drawBarFrame);
    s.add("healthbar_fill", 64, 0, 60, 6, 0.0f, 0.5f, drawBarFill);
    s.add("button_a", 0, 16, 24, 24, 0.5f, 0.5f, [](Canvas& c) { drawButton(c, 'A'); });
    s.add("button_b", 24, 16, 24, 24, 0.5f, 0.5f, [](Canvas& c) { drawButton(c, 'B'); });
    s.add("joystick_base", 48, 16, 32, 32, 0.5f, 0.5f, drawJoystickBase);
    s.add("joystick_handle", 80, 16, 16, 16, 0.5f, 0.5f, drawJoystickHandle);
    s.add("white", 96, 16, 4, 4, 0.5f, 0.5f, [](Canvas& c) { c.rect(0, 0, 4, 4, kWhite); });
    s.write(dir);
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted; otherwise nothing is written and the exit code is 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <assets folder>\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    writePlayer(assets / "sprites");
    writeTiles(assets / "sprites");
    writeProps(assets / "sprites");
    writeUi(assets / "sprites");
    writeEnemies(assets / "sprites");
    // These sheets register themselves through static objects in their own source files. They run
    // after the built-in sheets because the basic tileset reads tiles.png back from disk. C++ does
    // not fix the order of static initialisation between source files, so one extra sheet should
    // not depend on the output of another.
    for (const artgen::NamedSheet& extra : artgen::extraSheets()) extra.write(assets / "sprites");
    writeFont(assets / "fonts");
    return 0;
}
