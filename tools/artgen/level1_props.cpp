// Lab 1's own props: the security keycard that opens the exit gate (in the accent colour, on a
// pickup's glow) and the bezel of the reception's security monitor on the screen, which shows the press hall.
#include "ArtKit.h"

namespace {

using namespace artgen;

constexpr Rgba kGlow = hex(0xFFF6B0, 120);
constexpr Rgba kBezel = hex(0x2A2E44), kBezelLight = hex(0x4A5070);

void drawKeycard(Canvas& c) {
    c.disc(8, 8, 7.5f, kGlow);
    c.rect(3, 5, 10, 7, kAccent);
    c.rect(3, 10, 10, 2, kAccentDark);
    c.rect(3, 6, 10, 1, kOutline);  // the magnetic stripe
    c.rect(5, 8, 3, 2, kGold);      // the chip
    c.rect(9, 8, 3, 1, kWhite);
    c.outline(0, 0, 16, 16);
}

// 68 x 43: a 2-pixel bezel around an open 64 x 36 screen, a stand below it.
void drawMonitor(Canvas& c) {
    c.rect(0, 0, 68, 40, kBezel);
    c.frame(0, 0, 68, 40, kOutline);
    c.rect(1, 1, 66, 1, kBezelLight);
    c.rect(2, 2, 64, 36, kClear);
    c.rect(62, 38, 3, 1, kRed);  // the recording lamp
    c.rect(30, 40, 8, 3, kBezel);
    c.frame(30, 40, 8, 3, kOutline);
}

void writeLevel1(const std::filesystem::path& dir) {
    Sheet s("level1", 128, 64);
    s.add("keycard", 0, 0, 16, 16, 0.5f, 0.5f, drawKeycard);
    s.add("monitor", 16, 0, 68, 43, 0.5f, 0.5f, drawMonitor);
    s.write(dir);
}

const artgen::RegisterSheet reg("level1", writeLevel1);

}  // namespace
