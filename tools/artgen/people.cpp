// People of the levels (healthy, infected, healed and masked, walking and sneezing), the small
// particles they and the player throw (droplets, alcohol drops, fire, a mask) and a spider with
// its thread. People are 16x24 like the player, feet on the bottom row, facing right.
#include "ArtKit.h"

#include <string>

namespace {

using namespace artgen;

constexpr Rgba kCoat = hex(0xE9A23B), kCoatShade = hex(0xB8741E);
constexpr Rgba kSickSkin = hex(0xB9D38A), kSickShade = hex(0x8FAE62);
constexpr Rgba kHealthyShirt = hex(0x58B368), kHealthyShade = hex(0x3B8A4A);
// Partly transparent fill with a slightly more solid dark, which also serves as the drop's
// outline.
constexpr Rgba kDroplet = hex(0x9BE36B, 220), kDropletDark = hex(0x5FA83A, 230);
constexpr Rgba kAlcohol = hex(0xBFF3FF, 220), kAlcoholDark = hex(0x6CC8E8, 230);
constexpr Rgba kFlame = hex(0xFF8A1F), kFlameCore = hex(0xFFE066), kFlameEdge = hex(0xD8381E);
// The spider's own stub and the separate thread sprite share kThread, so the two join without a
// change of colour.
constexpr Rgba kSpider = hex(0x3A2E4A), kSpiderLight = hex(0x66557A), kThread = hex(0xE8E8F0, 200);

// Only healthy wears the green shirt. The other three share the coat, so one person stays
// recognisable from infected to healed or masked, and only infected changes the skin.
enum class Look { healthy, infected, healed, masked };

// phase 0..3 walks; phase 4 is the sneeze, the head thrown forward.
void drawPerson(Canvas& c, Look look, int phase) {
    const bool sick = look == Look::infected;
    const Rgba skin = sick ? kSickSkin : kSkin, shade = sick ? kSickShade : kSkinShade;
    const Rgba shirt = look == Look::healthy ? kHealthyShirt : kCoat;
    const Rgba shirtShade = look == Look::healthy ? kHealthyShade : kCoatShade;
    const bool sneeze = phase == 4;
    // Odd phases lower the body by one pixel. The sneeze is an even phase, so it asks for the same
    // drop explicitly.
    const int bob = sneeze ? 1 : phase % 2;
    // The legs move in opposite directions: phase 0 puts them at x = 4 and 10, phase 2 at 6 and 8,
    // and the phases between at 5 and 9. Phases 1 and 3 therefore draw the same picture.
    const int step = phase == 0 ? -1 : (phase == 2 ? 1 : 0);
    // The leg loses at the top what the bob takes, so it ends on row 21 in every phase and the
    // shoes on row 22 never leave the ground.
    c.rect(5 + step, 17 + bob, 2, 5 - bob, kPants);
    c.rect(9 - step, 17 + bob, 2, 5 - bob, kPants);
    c.rect(5 + step, 22, 3, 1, kShoe);
    c.rect(9 - step, 22, 3, 1, kShoe);
    c.rect(5, 11 + bob, 6, 7, shirt);
    c.rect(5, 16 + bob, 6, 1, shirtShade);
    c.rect(4, 12 + bob, 1, 4, shirtShade);
    // The head is 8 pixels high and ends right above the shirt, whose top is row 11 + bob; both
    // must move by the same bob or a gap opens at the neck.
    const int hx = sneeze ? 5 : 4, hy = 3 + bob;
    c.rect(hx, hy, 8, 8, skin);
    c.rect(hx, hy, 8, 2, kHair);
    c.rect(hx, hy + 2, 2, 2, kHair);
    if (sneeze) {
        c.rect(hx + 4, hy + 4, 3, 1, kEye);  // eyes screwed shut
        c.rect(hx + 5, hy + 6, 3, 2, kEye);  // mouth wide open
    } else {
        c.set(hx + 4, hy + 3, kEye), c.set(hx + 6, hy + 3, kEye);
        if (look == Look::masked) {
            c.rect(hx + 3, hy + 4, 5, 3, kMask);
            c.rect(hx + 3, hy + 6, 5, 1, kMaskShade);
            c.rect(hx + 1, hy + 4, 2, 1, kMaskShade);
        } else if (look == Look::healed || look == Look::healthy) {
            c.rect(hx + 4, hy + 6, 3, 1, kEye);  // a smile
            // The corners sit one row above the mouth, which turns the flat line into a smile; the
            // infected face below keeps the line flat.
            c.set(hx + 3, hy + 5, kEye), c.set(hx + 7, hy + 5, kEye);
        } else {
            c.rect(hx + 4, hy + 6, 3, 1, kEye);
            c.set(hx + 6, hy + 5, kRed);    // a red nose
            c.set(hx + 2, hy + 2, kWhite);  // sweat
        }
    }
    if (sick) c.set(hx + 1, hy + 5, shade), c.set(hx + 2, hy + 6, shade);
    if (look == Look::healed) c.rect(12, 13 + bob, 2, 1, kCap);  // the plaster on the arm
    c.rect(11, 12 + bob, 1, 4, shirt);
    c.set(11, 16 + bob, skin);
    // Comes last because it works from the pixels already drawn; anything added after it would
    // have no rim.
    c.outline(0, 0, 16, 24);
}

void drawDroplet(Canvas& c, Rgba fill, Rgba dark) {  // 8x8
    c.disc(4, 4.5f, 2.4f, fill);
    c.set(4, 1, fill), c.set(3, 2, fill), c.set(4, 2, fill);
    c.set(5, 5, dark), c.set(4, 6, dark);
    c.set(3, 3, kWhite);
    c.outline(0, 0, 8, 8, dark);
}

void drawFire(Canvas& c, int phase) {  // 8x8
    // This widest disc is the flame's rim, so no outline call follows.
    c.disc(4, 5, 3, kFlameEdge);
    c.disc(4, 5, 2.2f, kFlame);
    c.disc(4, 5.5f, 1.2f, kFlameCore);
    // The tip flickers sideways. In phase 1 the last set lands on (4, 2) too and replaces the
    // flame colour just put there.
    c.set(3 + phase, 1, kFlame), c.set(4, 2, kFlame), c.set(5 - phase, 2, kFlameEdge);
}

void drawMaskItem(Canvas& c) {  // 8x8
    c.rect(1, 2, 6, 4, kMask);
    c.rect(1, 4, 6, 1, kMaskShade);
    c.rect(0, 3, 1, 1, kMaskShade), c.rect(7, 3, 1, 1, kMaskShade);
    c.outline(0, 0, 8, 8);
}

void drawSpider(Canvas& c, int phase) {  // 16x16, thread attached at the top middle
    c.rect(7, 0, 2, 3, kThread);
    for (int k = 0; k < 4; ++k) {
        // Only the odd legs move, one pixel down in phase 1: the feet go from rows 6, 8, 10, 12 to
        // 6, 9, 10, 13.
        const int y = 6 + k * 2 + (phase && k % 2 ? 1 : 0);
        c.line(6, 8 + k, 1, y, kSpider);
        c.line(9, 8 + k, 14, y, kSpider);
    }
    // Drawn after the legs, so the body hides their inner ends.
    c.disc(8, 9, 3.6f, kSpider);
    c.disc(8, 5, 2.2f, kSpider);
    c.set(6, 8, kSpiderLight), c.set(7, 7, kSpiderLight);
    c.set(7, 5, kRed), c.set(9, 5, kRed);
    c.outline(0, 0, 16, 16);
}

void writePeople(const std::filesystem::path& dir) {
    // Four rows of people, one of spiders and one of particles: 96 + 16 + 8 = 120 pixels high.
    // Another look would need its row counted here, in the loop below and in `y`.
    Sheet s("people", 16 * 8, 24 * 4 + 16 + 8);
    const struct {
        const char* name;
        Look look;
    } looks[] = {{"healthy", Look::healthy},
                 {"infected", Look::infected},
                 {"healed", Look::healed},
                 {"masked", Look::masked}};
    // The order of `looks` decides the row, so infected_walk_2 lies at (32, 24).
    for (int row = 0; row < 4; ++row) {
        const auto& l = looks[row];
        for (int i = 0; i < 4; ++i)
            s.add(std::string(l.name) + "_walk_" + std::to_string(i), i * 16, row * 24, 16, 24, 0.5f, 0.5f,
                  [&](Canvas& c) { drawPerson(c, l.look, i); });
        // The sneeze takes the fifth cell of the infected row, just right of the four walking
        // frames.
        if (l.look == Look::infected)
            s.add("infected_sneeze", 4 * 16, row * 24, 16, 24, 0.5f, 0.5f,
                  [](Canvas& c) { drawPerson(c, Look::infected, 4); });
    }
    const int y = 24 * 4;
    s.add("spider_0", 0, y, 16, 16, 0.5f, 0.5f, [](Canvas& c) { drawSpider(c, 0); });
    s.add("spider_1", 16, y, 16, 16, 0.5f, 0.5f, [](Canvas& c) { drawSpider(c, 1); });
    // Anchored at its bottom edge instead of its centre, so it is placed by its lower end.
    s.add("thread", 32, y, 2, 16, 0.5f, 0.f, [](Canvas& c) { c.rect(0, 0, 2, 16, kThread); });
    const int py = y + 16;
    s.add("droplet", 0, py, 8, 8, 0.5f, 0.5f, [](Canvas& c) { drawDroplet(c, kDroplet, kDropletDark); });
    s.add("alcohol_drop", 8, py, 8, 8, 0.5f, 0.5f, [](Canvas& c) { drawDroplet(c, kAlcohol, kAlcoholDark); });
    s.add("fire_0", 16, py, 8, 8, 0.5f, 0.5f, [](Canvas& c) { drawFire(c, 0); });
    s.add("fire_1", 24, py, 8, 8, 0.5f, 0.5f, [](Canvas& c) { drawFire(c, 1); });
    s.add("mask", 32, py, 8, 8, 0.5f, 0.5f, drawMaskItem);
    s.write(dir);
}

// Registered during static initialisation; nothing else here calls writePeople.
const artgen::RegisterSheet reg("people", writePeople);

}  // namespace
