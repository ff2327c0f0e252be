// Hazards that move and glow: the lava's surface, body and heat glow, the fireball's flame, the
// crusher's head, rod and housing; and the small sprites particles are drawn with.
#include <algorithm>
#include <array>

#include "ArtKit.h"

namespace {

using namespace artgen;

constexpr Rgba kLavaHot = hex(0xFFF1A0), kLavaYellow = hex(0xFFC93C), kLavaOrange = hex(0xFF7F1F),
               kLavaRed = hex(0xD9361A), kLavaDeep = hex(0x9A1D12), kLavaCrust = hex(0x5A120E);
constexpr Rgba kFlameWhite = hex(0xFFF8D0), kFlameEdge = hex(0x6A140C);
constexpr Rgba kSteel = hex(0x6F7787), kSteelLight = hex(0xAEB6C6), kSteelDark = hex(0x454C5C),
               kCasing = hex(0x3A3F4E), kCasingLight = hex(0x5A6072), kCasingDark = hex(0x262a36);
constexpr Rgba kWarnOrange = hex(0xFF9A1F), kWarnBlack = hex(0x22222A), kChrome = hex(0xDDE3EE);

constexpr float kTau = 6.2831853f;

// Colour of molten rock by heat 0..1.
Rgba lavaByHeat(float h) {
    if (h > 0.85f) return kLavaHot;
    if (h > 0.65f) return kLavaYellow;
    if (h > 0.42f) return kLavaOrange;
    if (h > 0.2f) return kLavaRed;
    return kLavaDeep;
}

// A heat field that repeats every 32 pixels across and down, so tiles of it join without seams.
float lavaHeat(int x, int y, float phase) {
    const float u = float(x) / 32.0f * kTau, v = float(y) / 32.0f * kTau;
    const float a = std::sin(u + std::sin(v + phase) * 0.9f);
    const float b = std::sin(2 * v + std::cos(u) * 1.3f - phase);
    const float c = std::sin(3 * u - 2 * v + 0.7f);
    return 0.35f + 0.2f * a + 0.14f * b + 0.07f * c;
}

// 2 × 0.5 units: the rolling top of the lava. Four frames; the long crest travels a quarter of
// the tile each frame and the short ripples against it, so the loop has no jump.
void drawLavaSurface(Canvas& c, int frame) {
    const float shift = float(frame) * 8;
    for (int x = 0; x < 32; ++x) {
        const float crest = 2.2f + 1.1f * std::sin((float(x) + shift) / 32.0f * kTau) +
                            0.6f * std::sin((float(x) * 3 - shift * 3) / 32.0f * kTau);
        const int top = std::clamp(int(std::lround(crest)), 0, 4);
        for (int y = top; y < 8; ++y) {
            const int depth = y - top;
            float h = depth == 0 ? 1.0f : depth == 1 ? 0.75f : depth <= 3 ? 0.5f : 0.3f;
            h += 0.15f * (lavaHeat(x, y, float(frame) * kTau / 4) - 0.35f);
            c.set(x, y, lavaByHeat(h));
        }
    }
    // Two bubbles rise and burst over the four frames, half a loop apart.
    const std::array<int, 4> bubbleY{6, 5, 4, 3};
    for (auto [bx, phase] : {std::pair{10, 0}, std::pair{25, 2}}) {
        const int f = (frame + phase) % 4;
        if (f < 3) {
            c.set(bx, bubbleY[std::size_t(f)], kLavaYellow);
            c.set(bx + 1, bubbleY[std::size_t(f)], kLavaHot);
        } else {
            c.set(bx - 1, 2, kLavaHot), c.set(bx + 2, 2, kLavaHot), c.set(bx, 1, kLavaYellow);
        }
    }
}

// 2 × 2 units of molten rock below the surface, with a dark crust over it.
void drawLavaBody(Canvas& c) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float h = lavaHeat(x, y, 0.0f) - 0.06f;
            c.set(x, y, h < 0.16f ? kLavaCrust : lavaByHeat(h));
        }
}

// 1 × 1 unit of heat haze above the lava: clear at the top, warm at the bottom.
void drawLavaGlow(Canvas& c) {
    for (int y = 0; y < 16; ++y) {
        const float t = float(y) / 15.0f;
        const auto a = std::uint8_t(std::lround(120 * t * t));
        for (int x = 0; x < 16; ++x) c.set(x, y, hex(0xFF8A2A, a));
    }
}

// 1 × 1 unit: a ball of fire trailing its flames below it, as it looks on its way up (the
// fireball mirrors itself once it falls); three frames of flicker.
void drawFireball(Canvas& c, int frame) {
    const float f = float(frame);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Drawn tip up, then turned over.
            const float px = float(x) + 0.5f, py = 16 - (float(y) + 0.5f);
            // The ball.
            const float dx = px - 8, dy = py - 10.5f;
            float heat = 1 - std::sqrt(dx * dx + dy * dy) / 5.2f;
            // The tongue above it: narrowing to a wavering tip.
            if (py < 11) {
                const float t = (11 - py) / 10.0f;  // 0 at the ball, 1 at the tip
                const float sway = std::sin(t * 5 + f * 2.1f) * 1.4f * t;
                const float half = 4.6f * (1 - t) + 0.4f;
                const float tongue = (1 - std::fabs(px - 8 - sway) / half) * (1 - t * 0.7f);
                heat = std::max(heat, tongue * 0.9f);
            }
            if (heat <= 0) continue;
            Rgba col = heat > 0.72f   ? kFlameWhite
                       : heat > 0.5f  ? kLavaYellow
                       : heat > 0.28f ? kLavaOrange
                                      : kLavaRed;
            c.set(x, y, col);
        }
    c.outline(0, 0, 16, 16, kFlameEdge);
}

// 2 × 1 units: the crusher's head, steel with a striped warning band and teeth below.
void drawCrusherHead(Canvas& c) {
    c.rect(1, 1, 30, 10, kSteel);
    c.rect(1, 1, 30, 1, kSteelLight);
    c.rect(1, 10, 30, 1, kSteelDark);
    for (int x : {4, 27}) c.disc(float(x) + 0.5f, 4.5f, 1.2f, kSteelDark), c.set(x, 4, kSteelLight);
    c.rect(9, 3, 14, 4, kSteelDark);
    c.rect(10, 4, 12, 2, kLavaOrange);  // a hot slot: the head is a press
    for (int x = 1; x < 31; ++x)
        for (int y = 11; y < 13; ++y) c.set(x, y, ((x + y) / 3) % 2 ? kWarnOrange : kWarnBlack);
    for (int t = 0; t < 7; ++t) {
        const int x0 = 2 + t * 4;
        c.rect(x0, 13, 3, 1, kSteelLight);
        c.set(x0 + 1, 14, kSteelLight);
    }
    c.outline(0, 0, 32, 16);
}

// 0.5 × 2.75 units: the polished rod between head and housing.
void drawCrusherRod(Canvas& c) {
    const int h = c.height();
    c.rect(2, 0, 4, h, kSteel);
    c.rect(2, 0, 1, h, kChrome);
    c.rect(5, 0, 1, h, kSteelDark);
    for (int y = 4; y < h; y += 12) c.rect(3, y, 1, 3, kSteelLight);
    c.outline(0, 0, 8, h);
}

// 2.5 × 4 units: the press's casing with its cylinder bolted up to the ceiling.
void drawCrusherHousing(Canvas& c) {
    // The cylinder and its ceiling bracket.
    c.rect(10, 0, 20, 3, kCasingDark);
    c.rect(13, 3, 14, 38, kCasingLight);
    c.rect(13, 3, 2, 38, kSteelLight);
    c.rect(25, 3, 2, 38, kCasingDark);
    for (int y = 8; y < 40; y += 10) c.rect(13, y, 14, 1, kCasingDark);
    c.line(16, 12, 16, 30, kChrome);
    // The casing.
    c.rect(1, 41, 38, 21, kCasing);
    c.rect(1, 41, 38, 1, kCasingLight);
    c.rect(1, 61, 38, 1, kCasingDark);
    for (int x : {4, 35})
        for (int y : {44, 57})
            c.disc(float(x) + 0.5f, float(y) + 0.5f, 1.2f, kCasingDark), c.set(x, y, kSteelLight);
    for (int y = 46; y < 55; y += 2) c.rect(9, y, 12, 1, kCasingDark);  // a vent
    c.rect(26, 46, 6, 6, kCasingDark);
    c.rect(27, 47, 4, 4, kWarnOrange);  // the warning lamp
    c.set(27, 47, kLavaHot);
    for (int x = 1; x < 39; ++x)
        for (int y = 58; y < 61; ++y) c.set(x, y, ((x + y) / 3) % 2 ? kWarnOrange : kWarnBlack);
    c.outline(0, 0, 40, 64);
}

// Small particle sprites, pale so that an emitter's colour tints them.
void drawSpark(Canvas& c) {
    c.set(1, 0, kWhite), c.set(0, 1, kWhite), c.set(1, 1, kWhite), c.set(2, 1, kWhite), c.set(1, 2, kWhite);
}
void drawPuff(Canvas& c) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const float dx = float(x) - 3.5f, dy = float(y) - 3.5f, d = std::sqrt(dx * dx + dy * dy);
            if (d < 3.8f)
                c.set(x, y, hex(0xFFFFFF, std::uint8_t(std::lround(255 * std::min(1.0f, (3.8f - d) / 2)))));
        }
}
void drawSnowflake(Canvas& c) {
    c.set(2, 0, kWhite), c.set(2, 4, kWhite), c.set(0, 2, kWhite), c.set(4, 2, kWhite);
    c.set(1, 1, kWhite), c.set(3, 1, kWhite), c.set(1, 3, kWhite), c.set(3, 3, kWhite);
    c.set(2, 2, hex(0xDCEBFF));
}
void drawMote(Canvas& c) {
    c.rect(0, 0, 2, 2, kWhite);
}

void writeFx(const std::filesystem::path& dir) {
    Sheet s("fx", 128, 96);
    for (int f = 0; f < 4; ++f)
        s.add("lava_surface_" + std::to_string(f), f * 32, 0, 32, 8, 0.5f, 0.5f,
              [f](Canvas& c) { drawLavaSurface(c, f); });
    s.add("lava_glow", 0, 8, 16, 16, 0.5f, 0.5f, drawLavaGlow);
    for (int f = 0; f < 3; ++f)
        s.add("fireball_" + std::to_string(f), 16 + f * 16, 8, 16, 16, 0.5f, 0.5f,
              [f](Canvas& c) { drawFireball(c, f); });
    s.add("spark", 64, 8, 3, 3, 0.5f, 0.5f, drawSpark);
    s.add("mote", 68, 8, 2, 2, 0.5f, 0.5f, drawMote);
    s.add("puff", 72, 8, 8, 8, 0.5f, 0.5f, drawPuff);
    s.add("snowflake", 80, 8, 5, 5, 0.5f, 0.5f, drawSnowflake);
    s.add("lava_body", 0, 24, 32, 32, 0.5f, 0.5f, drawLavaBody);
    s.add("crusher_head", 32, 24, 32, 16, 0.5f, 0.0f, drawCrusherHead);
    s.add("crusher_housing", 64, 24, 40, 64, 0.5f, 0.0f, drawCrusherHousing);
    s.add("crusher_rod", 104, 24, 8, 44, 0.5f, 0.0f, drawCrusherRod);
    s.write(dir);
}

}  // namespace

static artgen::RegisterSheet reg("fx", writeFx);
