// The player's death, in three beats before it lies still (player/dead_0): struck with arms flung
// up and a flash around it, then tumbling in the air. Crossed-out eyes from the first frame make a
// death read as one even on a phone.
#include <array>

#include "ArtKit.h"

namespace {

using namespace artgen;

void xEye(Canvas& c, int x, int y) {
    c.set(x, y, kEye), c.set(x + 1, y + 1, kEye), c.set(x + 1, y, kEye), c.set(x, y + 1, kEye);
}

// Standing, struck: head thrown back, both arms up, knees giving way.
void drawStruck(Canvas& c, bool flash) {
    if (flash)
        for (auto [x0, y0, x1, y1] : {std::array{1, 2, 3, 4},
                                      {14, 2, 12, 4},
                                      {0, 10, 2, 10},
                                      {15, 10, 13, 10},
                                      {2, 17, 4, 16},
                                      {13, 17, 11, 16}})
            c.line(x0, y0, x1, y1, kWhite);
    c.rect(5, 3, 6, 6, kSkin);  // head
    c.rect(5, 3, 6, 2, kHair);
    xEye(c, 6, 5), xEye(c, 9, 5);
    c.rect(6, 7, 4, 2, kMask);
    c.rect(5, 9, 6, 6, kShirt);  // body
    c.rect(5, 14, 6, 1, kShirtShade);
    c.line(4, 9, 2, 5, kSkin), c.line(11, 9, 13, 5, kSkin);  // arms up
    c.rect(5, 15, 3, 6, kPants), c.rect(8, 15, 3, 5, kPants);
    c.rect(4, 21, 3, 2, kShoe), c.rect(9, 20, 3, 2, kShoe);
    c.outline(0, 0, 16, 24);
}

// Tumbling: on its side in the air, limbs loose.
void drawTumble(Canvas& c) {
    c.rect(1, 9, 6, 6, kSkin);  // head on the left
    c.rect(1, 9, 2, 6, kHair);
    xEye(c, 3, 10), xEye(c, 3, 13);
    c.rect(5, 11, 2, 3, kMask);
    c.rect(7, 9, 5, 6, kShirt);
    c.line(8, 8, 9, 5, kSkin), c.line(10, 15, 11, 18, kSkin);  // arms flung
    c.rect(12, 10, 3, 2, kPants), c.rect(12, 13, 3, 2, kPants);
    c.rect(15, 9, 1, 3, kShoe), c.rect(15, 13, 1, 3, kShoe);
    c.outline(0, 0, 16, 24);
}

const RegisterSheet reg("player_death", [](const std::filesystem::path& sprites) {
    Sheet s("player_death", 16 * 3, 24);
    s.add("struck_0", 0, 0, 16, 24, 0.5f, 0.0f, [](Canvas& c) { drawStruck(c, true); });
    s.add("struck_1", 16, 0, 16, 24, 0.5f, 0.0f, [](Canvas& c) { drawStruck(c, false); });
    s.add("tumble_0", 32, 0, 16, 24, 0.5f, 0.0f, drawTumble);
    s.write(sprites);
});

}  // namespace
