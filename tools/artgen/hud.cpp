// The level screen's panels: the vaccine counter, the held-item slot and the banner that names the
// level. Dark glass with a light rim, like the health bar's frame, so that they read as one set.
#include "ArtKit.h"

namespace {

using namespace artgen;

// A rounded panel: outline, a lighter rim along the top, a darker one along the bottom.
void drawPanel(Canvas& c, int w, int h) {
    c.rect(1, 1, w - 2, h - 2, kUiDark);
    c.rect(2, 1, w - 4, 1, kUiMid);
    c.rect(2, h - 2, w - 4, 1, hex(0x12142A, 230));
    c.frame(0, 0, w, h, kOutline);
    c.set(0, 0, kClear), c.set(w - 1, 0, kClear), c.set(0, h - 1, kClear), c.set(w - 1, h - 1, kClear);
}

// The held item sits in a framed slot on the left; the key that uses it is written beside it.
void drawItemPanel(Canvas& c) {
    drawPanel(c, 54, 20);
    c.frame(1, 1, 18, 18, kAccentDark);
    c.rect(2, 2, 16, 16, hex(0x2C3152, 230));
}

// The level's name: a wide band with accent corners.
void drawBanner(Canvas& c) {
    const int w = 272, h = 28;
    drawPanel(c, w, h);
    for (int i = 0; i < 6; ++i) {
        c.set(3 + i, 3, kAccent), c.set(3, 3 + i, kAccent);
        c.set(w - 4 - i, 3, kAccent), c.set(w - 4, 3 + i, kAccent);
        c.set(3 + i, h - 4, kAccent), c.set(3, h - 4 - i, kAccent);
        c.set(w - 4 - i, h - 4, kAccent), c.set(w - 4, h - 4 - i, kAccent);
    }
}

const artgen::RegisterSheet reg("hud", [](const std::filesystem::path& sprites) {
    Sheet s("hud", 272, 56);
    // Wide enough for "99 / 99" beside the vial.
    s.add("panel_counter", 0, 0, 64, 16, 0.5f, 0.5f, [](Canvas& c) { drawPanel(c, 64, 16); });
    s.add("panel_item", 66, 0, 54, 20, 0.5f, 0.5f, drawItemPanel);
    s.add("banner", 0, 24, 272, 28, 0.5f, 0.5f, drawBanner);
    s.write(sprites);
});

}  // namespace
