// The player's held items (pick axe with its swing, syringe with its jab, mask box, sanitizer
// bottle, hazmat sprayer) and the pickups that give them, the suits among them. 16x16 cells,
// items drawn for a player facing right, held at the left edge of the cell.
#include "ArtKit.h"

#include <string>

namespace {

using namespace artgen;

constexpr Rgba kSteel = hex(0xC9D1E0), kSteelDark = hex(0x7E879C);
constexpr Rgba kHazmat = hex(0xF2D027), kHazmatShade = hex(0xC2A01A), kVisor = hex(0x6FD0F0);
constexpr Rgba kRubber = hex(0x2F3550), kRubberLight = hex(0x4E577E);
constexpr Rgba kGlow = hex(0xFFF6B0, 120);

// The axe's handle from the grip outwards at one of three angles: raised, level, struck down.
void drawAxe(Canvas& c, int pose) {
    const int ex = pose == 1 ? 14 : 11, ey = pose == 0 ? 2 : (pose == 1 ? 9 : 14);
    c.line(2, 10, ex, ey, kWoodDark);
    c.line(2, 11, ex, ey + 1, kWood);
    if (pose == 0) c.rect(ex - 3, ey - 1, 5, 3, kSteel), c.rect(ex - 3, ey + 1, 5, 1, kSteelDark);
    if (pose == 1) c.rect(ex - 1, ey - 3, 2, 5, kSteel), c.rect(ex, ey - 3, 1, 5, kSteelDark);
    if (pose == 2) c.rect(ex - 3, ey - 1, 5, 2, kSteel), c.rect(ex - 3, ey, 5, 1, kSteelDark);
    c.outline(0, 0, 16, 16);
}

// The needle forward by `reach` pixels: 0 held, 3 jabbing.
void drawSyringe(Canvas& c, int reach) {
    c.rect(1 + reach, 7, 3, 3, kCapShade);  // plunger
    c.rect(4 + reach, 6, 7, 5, kGlass);
    c.rect(5 + reach, 7, 5, 3, kLiquid);
    c.rect(11 + reach, 8, 3, 1, kSteelDark);  // needle
    c.outline(0, 0, 16, 16);
}

void drawMaskBox(Canvas& c) {
    c.rect(3, 5, 10, 7, kMask);
    c.rect(3, 10, 10, 2, kMaskShade);
    c.rect(5, 7, 6, 2, kShirt);
    c.outline(0, 0, 16, 16);
}

void drawSanitizer(Canvas& c) {
    c.rect(5, 6, 6, 8, kGlass);
    c.rect(6, 9, 4, 4, kLiquid);
    c.rect(7, 3, 2, 3, kCap);
    c.rect(9, 3, 3, 1, kCapShade);  // the pump's spout, facing forward
    c.outline(0, 0, 16, 16);
}

void drawSprayer(Canvas& c) {
    c.rect(1, 6, 5, 7, kHazmat);  // tank
    c.rect(1, 11, 5, 2, kHazmatShade);
    c.rect(6, 8, 6, 2, kSteelDark);  // lance
    c.rect(12, 7, 2, 4, kRed);       // nozzle
    c.outline(0, 0, 16, 16);
}

void drawSuit(Canvas& c, Rgba body, Rgba shade, Rgba visor) {
    c.rect(4, 2, 8, 6, body);
    c.rect(5, 3, 6, 3, visor);
    c.rect(3, 8, 10, 6, body);
    c.rect(3, 12, 10, 2, shade);
    c.rect(5, 14, 2, 1, shade), c.rect(9, 14, 2, 1, shade);
    c.outline(0, 0, 16, 16);
}

// A pickup is its item on a soft glow, so it reads as something to take.
void drawPickup(Canvas& c, void (*draw)(Canvas&)) {
    c.disc(8, 8, 7.5f, kGlow);
    Canvas item(16, 16);
    draw(item);
    c.blit(item, 0, 0);
}

void drawAxeHeld(Canvas& c) {
    drawAxe(c, 1);
}
void drawSyringeHeld(Canvas& c) {
    drawSyringe(c, 0);
}
void drawHazmatSuit(Canvas& c) {
    drawSuit(c, kHazmat, kHazmatShade, kVisor);
}
void drawDrysuit(Canvas& c) {
    drawSuit(c, kRubber, kOutline, kRubberLight);
}

void writeItems(const std::filesystem::path& dir) {
    Sheet s("items", 16 * 8, 16 * 2);
    for (int i = 0; i < 3; ++i)
        s.add("axe_" + std::to_string(i), i * 16, 0, 16, 16, 0.2f, 0.4f, [i](Canvas& c) { drawAxe(c, i); });
    s.add("syringe_0", 48, 0, 16, 16, 0.2f, 0.5f, [](Canvas& c) { drawSyringe(c, 0); });
    s.add("syringe_1", 64, 0, 16, 16, 0.2f, 0.5f, [](Canvas& c) { drawSyringe(c, 3); });
    s.add("mask_box", 80, 0, 16, 16, 0.5f, 0.5f, drawMaskBox);
    s.add("sanitizer", 96, 0, 16, 16, 0.5f, 0.5f, drawSanitizer);
    s.add("sprayer", 112, 0, 16, 16, 0.3f, 0.5f, drawSprayer);
    const struct {
        const char* name;
        void (*draw)(Canvas&);
    } pickups[] = {{"pickup_axe", drawAxeHeld},          {"pickup_syringe", drawSyringeHeld},
                   {"pickup_mask", drawMaskBox},         {"pickup_spray", drawSanitizer},
                   {"pickup_flamethrower", drawSprayer}, {"pickup_hazmat", drawHazmatSuit},
                   {"pickup_drysuit", drawDrysuit}};
    int x = 0;
    for (const auto& p : pickups) {
        s.add(p.name, x, 16, 16, 16, 0.5f, 0.5f, [&p](Canvas& c) { drawPickup(c, p.draw); });
        x += 16;
    }
    s.write(dir);
}

const artgen::RegisterSheet reg("items", writeItems);

}  // namespace
