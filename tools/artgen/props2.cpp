// Platforms that move and break, the debris of platforms, crates, mines and walls, a parachute
// drop, a sea mine, a tornado and a destructible wall.
#include <array>

#include "ArtKit.h"

namespace {

using namespace artgen;

constexpr Rgba kMetal = hex(0x9AA3B5), kMetalDark = hex(0x5C6479), kMetalLight = hex(0xD5DCE8);
constexpr Rgba kCrack = hex(0x4A3020);
constexpr Rgba kCloth = hex(0xF06A3C), kClothLight = hex(0xFFB070), kRope = hex(0xE8E0C8);
// The two wind colours carry their own alpha, 200 and 180, so the tornado stays partly
// see-through.
constexpr Rgba kMine = hex(0x3A3F52), kMineLight = hex(0x6E7690), kWind = hex(0xDCE6F0, 200),
               kWindDark = hex(0xA8B8CC, 180);
constexpr Rgba kBrick = hex(0xB0563C), kBrickDark = hex(0x7E3424), kMortar = hex(0xD8C8B0);

// 2 × 0.5 units: a steel girder for moving platforms.
void drawMovingPlatform(Canvas& c) {
    c.rect(0, 1, 32, 6, kMetal);
    c.rect(0, 1, 32, 1, kMetalLight);
    c.rect(0, 6, 32, 1, kMetalDark);
    // Rivets are centred on x = 3.5, 11.5, 19.5 and 27.5. The step of 8 divides the width of 32,
    // so the spacing carries on across girders laid end to end.
    for (int x = 3; x < 32; x += 8) c.disc(x + 0.5f, 4, 1, kMetalDark);
    c.outline(0, 0, 32, 8);
}

// 2 × 0.5 units of planks, with the cracks of a platform about to give way.
void drawBreakingPlatform(Canvas& c, bool cracked) {
    c.rect(0, 1, 32, 6, kWood);
    c.rect(0, 1, 32, 1, kWoodLight);
    c.rect(0, 6, 32, 1, kWoodDark);
    // Seams at x = 8, 16 and 24 make four planks. They come after the two edge rows so that they
    // cut through the light and dark edges as well.
    for (int x = 8; x < 32; x += 8) c.rect(x, 1, 1, 6, kWoodDark);
    // The cracks are the only difference between the two sprites, so switching from one to the
    // other leaves the planks in place.
    if (cracked) {
        c.line(5, 1, 7, 4, kCrack), c.line(7, 4, 6, 6, kCrack);
        c.line(19, 1, 17, 3, kCrack), c.line(17, 3, 19, 6, kCrack);
        c.line(27, 2, 29, 5, kCrack);
    }
    c.outline(0, 0, 32, 8);
}

void drawPlank(Canvas& c) {
    c.rect(1, 2, 6, 4, kWood);
    c.rect(1, 2, 6, 1, kWoodLight);
    c.line(2, 4, 5, 4, kWoodDark);
    c.outline(0, 0, 8, 8);
}

// Shard 0 is a flat piece with a diagonal grain; any other `n` gives the upright splinter.
void drawCrateShard(Canvas& c, int n) {
    if (n == 0) {
        c.rect(1, 1, 6, 3, kWood), c.line(1, 3, 6, 1, kWoodDark);
    } else {
        c.rect(2, 1, 3, 6, kWood), c.rect(2, 1, 1, 6, kWoodLight);
    }
    c.outline(0, 0, 8, 8);
}

void drawMineShard(Canvas& c) {
    c.rect(2, 2, 4, 4, kMine);
    c.set(3, 3, kMineLight);
    c.outline(0, 0, 8, 8);
}

void drawBrickShard(Canvas& c) {
    c.rect(1, 2, 6, 4, kBrick);
    c.rect(1, 5, 6, 1, kBrickDark);
    c.outline(0, 0, 8, 8);
}

// 1 × 2 units: a crate hanging under an open canopy.
void drawParachute(Canvas& c) {
    for (int x = 1; x < 15; ++x) {
        const float d = (x - 7.5f) / 7.0f;
        // The parabola rounds the canopy: x = 7 gives top 1, while x = 1 and x = 14 give 1 +
        // int(3.4) = 4. The height 8 - top ends each column at row 7, just above the ropes.
        const int top = 1 + int(4 * d * d);
        c.rect(x, top, 1, 8 - top, (x / 3) % 2 ? kCloth : kClothLight);
    }
    c.line(1, 8, 4, 18, kRope), c.line(14, 8, 11, 18, kRope), c.line(7, 8, 7, 18, kRope);
    // Painted after the ropes, whose last pixels at row 18 vanish under the crate's top edge.
    c.rect(3, 18, 10, 10, kWood);
    c.frame(3, 18, 10, 10, kWoodDark);
    c.line(4, 19, 11, 26, kWoodDark), c.line(4, 26, 11, 19, kWoodDark);
    c.outline(0, 0, 16, 32);
}

// 1 × 1 unit: a round mine with spikes.
void drawSeaMine(Canvas& c) {
    // Each spike pair is one line right through the middle; the disc drawn next must cover the
    // centre so that only the tips show.
    for (auto [x0, y0, x1, y1] : {std::array{8, 0, 8, 15}, std::array{0, 8, 15, 8}, std::array{2, 2, 13, 13},
                                  std::array{2, 13, 13, 2}})
        c.line(x0, y0, x1, y1, kMetalDark);
    c.disc(8, 8, 5, kMine);
    c.disc(6.5f, 6.5f, 1.5f, kMineLight);
    c.set(8, 8, kRed);
    c.outline(0, 0, 16, 16);
}

// 2 × 4 units: a funnel of wind, two frames that swirl.
void drawTornado(Canvas& c, int frame) {
    for (int y = 0; y < 64; y += 2) {
        const float half = 2 + 13.0f * float(64 - y) / 64.0f;
        // The frame shifts the wave by 1.6 radians, about a quarter turn, so the funnel bends
        // differently in each frame.
        const float sway = 2.5f * std::sin(float(y) * 0.25f + float(frame) * 1.6f);
        const int x0 = int(16 - half + sway), x1 = int(16 + half + sway);
        // Every third band is dark. Frame 0 darkens y = 0, 6, 12 and frame 1 darkens y = 4, 10,
        // 16, so the bands seem to climb.
        c.line(x0, y, x1, y, (y / 2 + frame) % 3 ? kWind : kWindDark);
    }
}

// 1 × 2 units of brick.
void drawWall(Canvas& c) {
    c.rect(0, 0, 16, 32, kMortar);
    for (int row = 0; row < 8; ++row)
        for (int col = -1; col < 2; ++col) {
            // Odd rows shift by half a brick. Column -1 then starts at x = -4 and fills the left
            // end with pixels 0 to 3; this relies on `rect` dropping what falls outside the
            // canvas.
            const int x = col * 8 + (row % 2) * 4;
            c.rect(x + 1, row * 4 + 1, 7, 3, kBrick);
            c.rect(x + 1, row * 4 + 3, 7, 1, kBrickDark);
        }
    c.outline(0, 0, 16, 32);
}

void writeProps2(const std::filesystem::path& dir) {
    // Cells are packed by hand and must not overlap or leave the 128 × 64 sheet; the drawing
    // functions count from 0, 0 of their own cell.
    Sheet s("props2", 128, 64);
    s.add("moving_platform", 0, 0, 32, 8, 0.5f, 0.5f, drawMovingPlatform);
    s.add("breaking_platform", 32, 0, 32, 8, 0.5f, 0.5f, [](Canvas& c) { drawBreakingPlatform(c, false); });
    s.add("breaking_platform_cracked", 64, 0, 32, 8, 0.5f, 0.5f,
          [](Canvas& c) { drawBreakingPlatform(c, true); });
    s.add("plank", 96, 0, 8, 8, 0.5f, 0.5f, drawPlank);
    s.add("crate_shard_0", 104, 0, 8, 8, 0.5f, 0.5f, [](Canvas& c) { drawCrateShard(c, 0); });
    s.add("crate_shard_1", 112, 0, 8, 8, 0.5f, 0.5f, [](Canvas& c) { drawCrateShard(c, 1); });
    s.add("mine_shard", 120, 0, 8, 8, 0.5f, 0.5f, drawMineShard);
    s.add("brick_shard", 96, 8, 8, 8, 0.5f, 0.5f, drawBrickShard);
    s.add("sea_mine", 104, 8, 16, 16, 0.5f, 0.5f, drawSeaMine);
    s.add("parachute", 0, 16, 16, 32, 0.5f, 0.5f, drawParachute);
    s.add("wall", 16, 16, 16, 32, 0.5f, 0.5f, drawWall);
    s.add("tornado_0", 32, 0 + 8, 32, 56, 0.5f, 0.5f, [](Canvas& c) { drawTornado(c, 0); });
    s.add("tornado_1", 64, 8, 32, 56, 0.5f, 0.5f, [](Canvas& c) { drawTornado(c, 1); });
    s.write(dir);
}

}  // namespace

// `writeProps2` is local to this source, so this object, built during static initialisation, is
// what makes it reachable.
static artgen::RegisterSheet reg("props2", writeProps2);
