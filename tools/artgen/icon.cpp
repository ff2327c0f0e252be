// The game's icon: a vaccine bottle beating a virus on a round badge. Drawn at 16 and 32 pixels
// (small icons need their own drawing to stay readable) and enlarged by whole numbers beyond, so
// it stays pixel art. Written to <assets>/icons/booster-<size>.png: the window icon and the
// desktop's hicolor icons.
#include <cmath>

#include "ArtKit.h"

namespace {

using namespace artgen;

constexpr Rgba kBadge = hex(0x2F8FD8), kBadgeDark = hex(0x1F63A8), kBadgeLight = hex(0x6FC0F5);

void badge(Canvas& c, int n) {
    const float r = float(n) / 2 - 0.5f;
    c.disc(float(n) / 2, float(n) / 2, r, kBadgeDark);
    c.disc(float(n) / 2, float(n) / 2, r - float(n) / 16, kBadge);
    c.disc(float(n) * 0.27f, float(n) * 0.25f, float(n) / 14, kBadgeLight);
}

void virus(Canvas& c, float cx, float cy, float r, int spikes) {
    for (int k = 0; k < spikes; ++k) {
        float a = float(k) * 6.2832f / float(spikes) + 0.3f;
        int x = int(std::lround(cx + std::cos(a) * r * 1.45f)),
            y = int(std::lround(cy + std::sin(a) * r * 1.45f));
        c.line(int(cx), int(cy), x, y, kGreenVirusDark);
        c.disc(float(x) + 0.5f, float(y) + 0.5f, std::max(0.8f, r * 0.28f), kRed);
    }
    c.disc(cx, cy, r, kGreenVirus);
    c.disc(cx - r * 0.3f, cy - r * 0.35f, r * 0.3f, kVirusSpot);
}

// A vaccine bottle, `s` art pixels to one of its 16-pixel units.
void bottle(Canvas& c, int x, int y, int s) {
    c.rect(x + 1 * s, y, 4 * s, 2 * s, kCap);
    c.rect(x + 1 * s, y + 2 * s - s / 2, 4 * s, std::max(1, s / 2), kCapShade);
    c.rect(x, y + 2 * s, 6 * s, 6 * s, kGlass);
    c.rect(x, y + 4 * s, 6 * s, 4 * s, kLiquid);
    c.rect(x + s, y + 3 * s, std::max(1, s / 2), 4 * s, kWhite);
    c.rect(x + 2 * s, y + 5 * s, 3 * s, 2 * s, kWhite);
    c.rect(x + 3 * s, y + 5 * s, std::max(1, s / 2) + (s > 1 ? 0 : 0), 2 * s, kRed);
}

Canvas draw(int n) {
    Canvas c(n, n);
    badge(c, n);
    if (n == 16) {
        virus(c, 5.5f, 10.5f, 2.2f, 6);
        bottle(c, 8, 3, 1);
    } else {
        virus(c, 10.5f, 21.5f, 4.6f, 8);
        bottle(c, 15, 5, 2);
    }
    c.outline(0, 0, n, n);
    return c;
}

Canvas enlarge(const Canvas& src, int k) {
    Canvas out(src.width() * k, src.height() * k);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, src.get(x / k, y / k));
    return out;
}

void writeIcons(const std::filesystem::path& sprites) {
    const auto dir = sprites.parent_path() / "icons";
    std::filesystem::create_directories(dir);
    const Canvas small = draw(16), large = draw(32);
    const std::pair<int, Canvas> icons[] = {{16, small},
                                            {32, large},
                                            {48, enlarge(small, 3)},
                                            {64, enlarge(large, 2)},
                                            {128, enlarge(large, 4)},
                                            {256, enlarge(large, 8)}};
    for (const auto& [size, canvas] : icons)
        if (!canvas.save(dir / ("booster-" + std::to_string(size) + ".png")))
            std::fprintf(stderr, "cannot write the %d px icon\n", size);
    std::printf("icons: 16 to 256 px\n");
}

artgen::RegisterSheet reg("icons", writeIcons);

}  // namespace
