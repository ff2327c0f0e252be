#pragma once
// The laboratory areas' kit: a tileset built from named pieces, terrain blocks drawn from a
// material, parallax backdrops that wrap horizontally, and a preview that stages a stretch of
// level in front of the backdrops. Each area is one source file that registers itself:
//
//     static artgen::RegisterSheet reg("Lab_Storage", [](const std::filesystem::path& sprites) {
//         artgen::area::Area a("Lab_Storage"); ...; a.write(sprites);
//     });
//
// Tiles are named with a "name" string property: a one-tile piece by its own name, the tiles of
// a larger piece as <name>_<column>_<row> (from its top left), so level designers find them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ArtKit.h"

namespace artgen::area {

constexpr int kTile = kPixelsPerUnit;
constexpr int kColumns = 16;
// The game's view in art pixels: backdrops are this tall and a whole number of views wide.
constexpr int kViewWidth = 640, kViewHeight = 360;

// A repeatable per-pixel hash (0..255) for speckles and wear.
inline int hash(int x, int y, int seed = 0) {
    std::uint32_t h =
        std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 255u);
}

inline Rgba mix(Rgba a, Rgba b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Draws `src` over `dst` with alpha blending.
inline Rgba over(Rgba dst, Rgba src) {
    if (src.a == 255 || dst.a == 0) return src;
    if (src.a == 0) return dst;
    const float a = src.a / 255.0f, b = dst.a / 255.0f * (1 - a), out = a + b;
    auto ch = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(std::lround((s * a + d * b) / out));
    };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), std::uint8_t(std::lround(out * 255))};
}

// The 4 × 4 ordered-dither threshold (0..1) used to blend bands of colour the pixel-art way.
inline float bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

// A 3 × 5 pixel font for the lettering of signs.
inline const char* glyph(char ch) {
    static const std::map<char, const char*> glyphs = {
        {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"},
        {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
        {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"},
        {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
        {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"},
        {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
        {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"},
        {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
        {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"},
        {'1', "010110010010111"}, {'2', "110001010100111"}, {'3', "110001010001110"},
        {'4', "101101111001001"}, {'5', "111100110001110"}, {'6', "011100111101111"},
        {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
        {'-', "000000111000000"}, {'+', "000010111010000"}, {'!', "010010010000010"},
        {'>', "100010001010100"}, {'<', "001010100010001"}, {' ', "000000000000000"}};
    auto it = glyphs.find(ch);
    return it == glyphs.end() ? glyphs.at(' ') : it->second;
}
// Letters `text` with its top left at (x, y); returns the width drawn.
inline int letter(Canvas& c, int x, int y, const std::string& text, Rgba col) {
    int at = x;
    for (char ch : text) {
        const char* g = glyph(ch);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 3; ++i)
                if (g[j * 3 + i] == '1') c.set(at + i, y + j, col);
        at += 4;
    }
    return at - x - 1;
}
inline int textWidth(const std::string& text) {
    return int(text.size()) * 4 - 1;
}

// A sign plate of w × h pixels at (x, y) with centred lettering.
inline void signPlate(Canvas& c, int x, int y, int w, int h, const std::string& text, Rgba plate, Rgba ink,
                      Rgba rim = kOutline) {
    c.rect(x, y, w, h, plate);
    c.frame(x, y, w, h, rim);
    letter(c, x + (w - textWidth(text)) / 2, y + (h - 5) / 2, text, ink);
}

// A box with a lit top-left, a shaded bottom-right and an outline: most props start as one.
inline void shadedBox(Canvas& c, int x, int y, int w, int h, Rgba fill, Rgba light, Rgba shade,
                      Rgba rim = kOutline) {
    c.rect(x, y, w, h, fill);
    c.rect(x + 1, y + 1, w - 2, 1, light);
    c.rect(x + 1, y + 1, 1, h - 2, light);
    c.rect(x + 1, y + h - 2, w - 2, 1, shade);
    c.rect(x + w - 2, y + 1, 1, h - 2, shade);
    c.frame(x, y, w, h, rim);
}

// A light cone under a lamp, dithered so that it reads as light over whatever is behind.
inline void lightCone(Canvas& c, int cx, int top, int halfTop, int halfBottom, int bottom, Rgba light) {
    for (int y = top; y < bottom; ++y) {
        const float t = float(y - top) / float(bottom - top);
        const int half = int(halfTop + (halfBottom - halfTop) * t);
        for (int x = cx - half; x <= cx + half; ++x)
            if ((1 - t) * 0.6f > bayer(x, y)) c.set(x, y, light);
    }
}

// A one-way platform tile: a thin deck on brackets; part is 0 left end, 1 middle, 2 right end.
inline void drawThinPlatform(Canvas& c, int part, Rgba deck, Rgba deckLight, Rgba deckShade, Rgba bracket) {
    c.rect(0, 0, 16, 5, deck);
    c.rect(0, 0, 16, 1, deckLight);
    c.rect(0, 4, 16, 1, deckShade);
    for (int x = 3; x < 16; x += 6) c.set(x, 2, deckShade);
    if (part == 0) c.rect(0, 0, 1, 5, kOutline);
    if (part == 2) c.rect(15, 0, 1, 5, kOutline);
    c.rect(0, 5, 16, 1, kOutline);
    // brackets under the ends hold it to the wall
    if (part != 1) {
        const int bx = part == 0 ? 2 : 10;
        for (int i = 0; i < 4; ++i) c.rect(bx + (part == 0 ? 0 : i), 6 + i, 4 - i, 1, bracket);
    }
}

// A ladder tile: two rails with rungs; the top tile has the rails ending in hooks.
inline void drawLadder(Canvas& c, bool top, Rgba rail, Rgba railShade, Rgba rung) {
    for (int y = top ? 2 : 0; y < 16; ++y) {
        c.set(2, y, kOutline), c.set(3, y, rail), c.set(4, y, railShade), c.set(5, y, kOutline);
        c.set(10, y, kOutline), c.set(11, y, rail), c.set(12, y, railShade), c.set(13, y, kOutline);
    }
    if (top) c.rect(2, 1, 4, 1, kOutline), c.rect(10, 1, 4, 1, kOutline);
    for (int y = 3; y < 16; y += 5) {
        c.rect(6, y, 4, 2, rung);
        c.rect(6, y + 2, 4, 1, kOutline);
    }
}

// A window onto the backdrop: a frame, mullions and tinted glass that lets the parallax show.
inline void drawWindow(Canvas& c, int panesX, int panesY, Rgba frame, Rgba frameShade, Rgba glass,
                       Rgba glint) {
    const int w = c.width(), h = c.height();
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) c.set(x, y, glass);
    for (int i = 0; i <= panesX; ++i) {
        const int x = i == panesX ? w - 3 : i * (w - 3) / panesX;
        c.rect(x, 0, 3, h, frame);
        c.rect(x + 2, 0, 1, h, frameShade);
    }
    for (int j = 0; j <= panesY; ++j) {
        const int y = j == panesY ? h - 3 : j * (h - 3) / panesY;
        c.rect(0, y, w, 3, frame);
        c.rect(0, y + 2, w, 1, frameShade);
    }
    for (int k = 0; k < std::min(w, h) / 2; ++k)
        c.set(6 + k, h - 7 - k, glint), c.set(9 + k, h - 7 - k, glint);
    c.frame(0, 0, w, h, kOutline);
}

// A ground or wall material. `fill` and `top` get tile-local pixel coordinates; `fill` should
// repeat every tile so that blocks of any size join without seams.
struct Material {
    std::function<Rgba(int x, int y)> fill;
    std::function<Rgba(int x, int y)> top;  // the walkable surface band, rows 1..topDepth
    int topDepth = 4;
    Rgba light, shade, outline;  // lit left edge, shaded right and bottom edges, the outline
};

enum Side : int { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };

// Pipe pieces: `ends` says which sides of the tile the pipe leaves by (kTop | kLeft, ...).
inline void drawPipe(Canvas& c, int ends, Rgba body, Rgba light, Rgba dark) {
    const int a = 5, b = 10;  // the pipe is 6 pixels thick through the tile's middle
    auto span = [&](int x0, int y0, int x1, int y1, bool horizontal) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int across = horizontal ? y : x;
                c.set(x, y,
                      across == a || across == b ? kOutline
                      : across == a + 1          ? light
                      : across == b - 1          ? dark
                                                 : body);
            }
    };
    if (ends & kLeft) span(0, a, 7, b, true);
    if (ends & kRight) span(8, a, 15, b, true);
    if (ends & kTop) span(a, 0, b, 7, false);
    if (ends & kBottom) span(a, 8, b, 15, false);
    const int n = __builtin_popcount(unsigned(ends));
    if (n != 2 || ends == (kLeft | kRight) || ends == (kTop | kBottom)) {
        if (n > 2 || n == 1) {  // a junction box or a cap
            c.rect(a - 1, a - 1, 8, 8, dark), c.rect(a, a, 6, 6, body), c.rect(a, a, 6, 1, light);
            c.frame(a - 1, a - 1, 8, 8, kOutline);
        }
    } else {
        c.rect(a + 1, a + 1, 4, 4, body), c.set(a + 1, a + 1, light);
        c.frame(a, a, 6, 6, kOutline);
        for (int s : {kLeft, kRight, kTop, kBottom})
            if (ends & s) {
                if (s == kLeft || s == kRight)
                    c.rect(s == kLeft ? a : b, a + 1, 1, 4, body);
                else
                    c.rect(a + 1, s == kTop ? a : b, 4, 1, body);
            }
    }
}

// One tile of a block; `open` lists its sides that face open space, `corner` the open diagonal of
// an inner corner (kTop | kLeft: open above-left).
inline void drawBlockTile(Canvas& c, const Material& m, int open, int corner = 0) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) c.set(x, y, m.fill(x, y));
    if (open & kTop)
        for (int y = 1; y <= m.topDepth; ++y)
            for (int x = 0; x < kTile; ++x) c.set(x, y, m.top(x, y));
    const int from = (open & kTop) ? m.topDepth + 1 : 0;
    for (int y = from; y < kTile; ++y) {
        if (open & kLeft) c.set(1, y, m.light), c.set(0, y, m.outline);
        if (open & kRight) c.set(14, y, m.shade), c.set(15, y, m.outline);
    }
    if (open & kBottom)
        for (int x = 0; x < kTile; ++x) c.set(x, 14, m.shade), c.set(x, 15, m.outline);
    if (open & kTop) {
        for (int x = 0; x < kTile; ++x) c.set(x, 0, m.outline);
        if (open & kLeft)
            for (int y = 0; y <= m.topDepth; ++y) c.set(0, y, m.outline);
        if (open & kRight)
            for (int y = 0; y <= m.topDepth; ++y) c.set(15, y, m.outline);
    }
    // Inner corners: the end of the neighbours' surface band and edge meeting in one corner.
    if (corner) {
        const int x0 = (corner & kLeft) ? 0 : kTile - 2, dx = (corner & kLeft) ? 1 : -1;
        const int ex = (corner & kLeft) ? 0 : kTile - 1;
        if (corner & kTop) {
            for (int y = 0; y <= m.topDepth; ++y)
                c.set(ex, y, m.outline), c.set(ex + dx, y, y ? m.top(x0, y) : m.outline);
        } else {
            for (int y = kTile - 2; y < kTile; ++y) c.set(ex, y, m.outline), c.set(ex + dx, y, m.shade);
        }
    }
}

// Wear on a block tile below row `from`: 1 chips, 2 a crack, 3 a stain, in the material's shade.
inline void wear(Canvas& c, const Material& m, int kind, int from) {
    if (kind == 1) {
        for (int x = 2; x < kTile - 2; x += 5)
            c.set(x + hash(x, 0, 7) % 3, from, m.shade), c.set(x + 1, from, m.shade);
        c.set(9, from + 1, m.light);
    } else if (kind == 2) {
        int x = 4 + hash(1, 2, 3) % 4;
        for (int y = std::max(from, 2); y < kTile - 3; ++y) {
            c.set(x, y, m.shade);
            if (hash(x, y, 5) > 150) x += hash(x, y, 6) > 128 ? 1 : -1;
            x = std::clamp(x, 2, kTile - 3);
        }
        c.set(x + 1, kTile - 4, m.shade), c.set(x + 2, kTile - 5, m.shade);
    } else {
        for (int y = from + 3; y < kTile - 2; ++y)
            for (int x = 3; x < kTile - 3; ++x) {
                const float dx = (float(x) - 8) / 5, dy = (float(y) - 9) / 4;
                if (dx * dx + dy * dy < 1 && bayer(x, y) < 0.5f) c.set(x, y, m.shade);
            }
    }
}

// An image that wraps horizontally: everything drawn past one side comes back in at the other,
// so a backdrop repeats without a seam.
class Backdrop {
  public:
    Backdrop(int width, int height) : c_(width, height) {}
    Canvas& canvas() { return c_; }
    const Canvas& canvas() const { return c_; }
    int width() const { return c_.width(); }
    int height() const { return c_.height(); }
    int wrap(int x) const { return ((x % width()) + width()) % width(); }
    void set(int x, int y, Rgba col) { c_.set(wrap(x), y, over(c_.get(wrap(x), y), col)); }
    Rgba get(int x, int y) const { return c_.get(wrap(x), y); }
    void rect(int x, int y, int w, int h, Rgba col) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, col);
    }
    void disc(float cx, float cy, float r, Rgba col) {
        for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
            for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
                if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r)
                    set(x, y, col);
    }
    void line(int x0, int y0, int x1, int y1, Rgba col) {
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            set(x0, y0, col);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Bands of colour from y0 to y1, dithered into each other.
    void gradient(int y0, int y1, const std::vector<Rgba>& bands) {
        const int n = int(bands.size());
        for (int y = y0; y < y1; ++y) {
            const float t = float(y - y0) / float(std::max(1, y1 - y0 - 1)) * float(n - 1);
            const int i = std::min(n - 2, int(t));
            const float f = t - float(i);
            for (int x = 0; x < width(); ++x) set(x, y, f > bayer(x, y) ? bands[i + 1] : bands[i]);
        }
    }
    // A soft light: dithered disc of `col` fading out over `r`.
    void glow(float cx, float cy, float r, Rgba col) {
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x) {
                const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
                if (d < 1 && (1 - d) * (1 - d) > bayer(x, y)) set(x, y, col);
            }
    }
    // A filled skyline: column x is filled from heightAt(x) down to `bottom`.
    void skyline(int bottom, const std::function<int(int x)>& heightAt, Rgba col) {
        for (int x = 0; x < width(); ++x)
            for (int y = std::max(0, heightAt(x)); y < bottom; ++y) set(x, y, col);
    }
    bool save(const std::filesystem::path& file) const { return c_.save(file); }

  private:
    Canvas c_;
};

// One area: its tileset under construction, its backdrops and its preview stage.
class Area {
  public:
    explicit Area(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Adds a piece of w × h tiles drawn on one canvas, at the first free place of the grid.
    void piece(const std::string& name, int w, int h, const std::function<void(Canvas&)>& draw,
               const nlohmann::json& properties = {}) {
        if (has(name) || has(name + "_0_0")) {
            std::fprintf(stderr, "%s: two pieces are named %s\n", name_.c_str(), name.c_str());
            std::exit(1);
        }
        Canvas big(w * kTile, h * kTile);
        draw(big);
        const auto [col, row] = place(w, h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                Tile t{(row + j) * kColumns + col + i,
                       w * h == 1 ? name : name + "_" + std::to_string(i) + "_" + std::to_string(j),
                       Canvas(kTile, kTile), properties};
                for (int y = 0; y < kTile; ++y)
                    for (int x = 0; x < kTile; ++x) t.image.set(x, y, big.get(i * kTile + x, j * kTile + y));
                index_[t.name] = tiles_.size();
                tiles_.push_back(std::move(t));
            }
    }
    void tile(const std::string& name, const std::function<void(Canvas&)>& draw,
              const nlohmann::json& properties = {}) {
        piece(name, 1, 1, draw, properties);
    }
    // A solid block of a material: <name>_top_left ... <name>_bottom_right, <name>_fill, the four
    // inner corners <name>_inner_top_left ..., a one-tile-high run <name>_ledge_left/_mid/_right,
    // and worn variants <name>_fill_2, <name>_fill_3 and <name>_top_2.
    void block(const std::string& name, const Material& m) {
        const std::pair<const char*, int> parts[] = {{"top_left", kTop | kLeft},
                                                     {"top", kTop},
                                                     {"top_right", kTop | kRight},
                                                     {"left", kLeft},
                                                     {"fill", 0},
                                                     {"right", kRight},
                                                     {"bottom_left", kBottom | kLeft},
                                                     {"bottom", kBottom},
                                                     {"bottom_right", kBottom | kRight}};
        for (const auto& [part, open] : parts)
            tile(
                name + "_" + part, [&m, open = open](Canvas& c) { drawBlockTile(c, m, open); },
                Tileset::solid());
        const std::pair<const char*, int> inner[] = {{"inner_top_left", kTop | kLeft},
                                                     {"inner_top_right", kTop | kRight},
                                                     {"inner_bottom_left", kBottom | kLeft},
                                                     {"inner_bottom_right", kBottom | kRight}};
        for (const auto& [part, corner] : inner)
            tile(
                name + "_" + part, [&m, corner = corner](Canvas& c) { drawBlockTile(c, m, 0, corner); },
                Tileset::solid());
        const std::pair<const char*, int> ledge[] = {{"ledge_left", kTop | kBottom | kLeft},
                                                     {"ledge_mid", kTop | kBottom},
                                                     {"ledge_right", kTop | kBottom | kRight}};
        for (const auto& [part, open] : ledge)
            tile(
                name + "_" + part, [&m, open = open](Canvas& c) { drawBlockTile(c, m, open); },
                Tileset::solid());
        // Worn variants to break up large runs: a cracked and a stained fill, a chipped top.
        for (int variant = 2; variant <= 3; ++variant)
            tile(
                name + "_fill_" + std::to_string(variant),
                [&m, variant](Canvas& c) {
                    drawBlockTile(c, m, 0);
                    wear(c, m, variant, 0);
                },
                Tileset::solid());
        tile(
            name + "_top_2",
            [&m](Canvas& c) {
                drawBlockTile(c, m, kTop);
                wear(c, m, 1, m.topDepth + 1);
            },
            Tileset::solid());
    }
    // The one-way platform: <prefix>left, <prefix>mid, <prefix>right (part 0, 1, 2 of `draw`).
    void platforms(const std::function<void(Canvas&, int part)>& draw,
                   const std::string& prefix = "platform_") {
        const char* parts[] = {"left", "mid", "right"};
        for (int part = 0; part < 3; ++part)
            tile(
                prefix + parts[part], [&draw, part](Canvas& c) { draw(c, part); }, Tileset::oneWay());
    }
    void ladders(Rgba rail, Rgba railShade, Rgba rung) {
        tile("ladder_top", [=](Canvas& c) { drawLadder(c, true, rail, railShade, rung); });
        tile("ladder", [=](Canvas& c) { drawLadder(c, false, rail, railShade, rung); });
    }
    // Tiles drawn by one function, told each tile's place in `names`.
    void tiles(const std::vector<std::string>& names, const std::function<void(Canvas&, int k)>& draw) {
        for (std::size_t k = 0; k < names.size(); ++k)
            tile(names[k], [&draw, k](Canvas& c) { draw(c, int(k)); });
    }
    // A dark copy of a piece for the layer in front of the player, lit along its top edges:
    // front_<piece>, its tiles named as the piece's are.
    void silhouette(const std::string& pieceName, Rgba dark, Rgba rim) {
        int w = 0, h = 0;
        const bool single = has(pieceName);
        if (!single)
            while (has(pieceName + "_" + std::to_string(w) + "_0")) ++w;
        if (!single)
            while (has(pieceName + "_0_" + std::to_string(h))) ++h;
        if (single) w = h = 1;
        if (w == 0 || h == 0) {
            std::fprintf(stderr, "%s: no piece named %s\n", name_.c_str(), pieceName.c_str());
            std::exit(1);
        }
        piece("front_" + pieceName, w, h, [&](Canvas& c) {
            auto at = [&](int x, int y) {
                if (x < 0 || y < 0 || x >= w * kTile || y >= h * kTile) return kClear;
                const std::string tileName =
                    single ? pieceName
                           : pieceName + "_" + std::to_string(x / kTile) + "_" + std::to_string(y / kTile);
                return image(tileName).get(x % kTile, y % kTile);
            };
            for (int y = 0; y < h * kTile; ++y)
                for (int x = 0; x < w * kTile; ++x)
                    if (at(x, y).a > 100) c.set(x, y, at(x, y - 1).a > 100 ? dark : rim);
        });
    }
    // A pipe set: <prefix>horizontal, _vertical, the four corners, four tees, a cross and two ends.
    void pipes(const std::string& prefix, Rgba body, Rgba light, Rgba dark) {
        const std::pair<const char*, int> parts[] = {{"horizontal", kLeft | kRight},
                                                     {"vertical", kTop | kBottom},
                                                     {"corner_down_right", kBottom | kRight},
                                                     {"corner_down_left", kBottom | kLeft},
                                                     {"corner_up_right", kTop | kRight},
                                                     {"corner_up_left", kTop | kLeft},
                                                     {"tee_down", kLeft | kRight | kBottom},
                                                     {"tee_up", kLeft | kRight | kTop},
                                                     {"tee_left", kTop | kBottom | kLeft},
                                                     {"tee_right", kTop | kBottom | kRight},
                                                     {"cross", kLeft | kRight | kTop | kBottom},
                                                     {"end_left", kRight},
                                                     {"end_right", kLeft}};
        for (const auto& [part, ends] : parts)
            tile(prefix + part, [=, ends = ends](Canvas& c) { drawPipe(c, ends, body, light, dark); });
    }
    // An animated tile: `name` shows frame 0 and plays every frame in turn, `ms` each; the further
    // frames are named <name>_2, <name>_3, ... (a designer places only `name`).
    void animated(const std::string& name, int frames, int ms,
                  const std::function<void(Canvas&, int frame)>& draw,
                  const nlohmann::json& properties = {}) {
        for (int f = 0; f < frames; ++f)
            tile(
                f == 0 ? name : name + "_" + std::to_string(f + 1), [&draw, f](Canvas& c) { draw(c, f); },
                properties);
        animations_.push_back({name, frames, ms});
    }
    bool has(const std::string& name) const { return index_.count(name) != 0; }
    const Canvas& image(const std::string& name) const {
        auto it = index_.find(name);
        if (it == index_.end()) {
            std::fprintf(stderr, "%s: no tile named %s\n", name_.c_str(), name.c_str());
            std::exit(1);
        }
        return tiles_[it->second].image;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Tile& t : tiles_) out.push_back(t.name);
        return out;
    }

    // The parallax layers, far to near; each is written as <backgrounds>/<area>_<suffix>.png.
    Backdrop& backdrop(const std::string& suffix, int width = 2 * kViewWidth) {
        layers_.push_back({suffix, Backdrop(width, kViewHeight)});
        return layers_.back().second;
    }

    // The preview stage: four tile layers of a view-sized stretch, as a level would stack them: the
    // back wall (windows in it show the backdrops), decoration behind, the level, props in front.
    static constexpr int kStageW = kViewWidth / kTile, kStageH = (kViewHeight + kTile - 1) / kTile;
    enum Layer { kWall, kBehind, kLevel, kFront };
    void put(Layer l, const std::string& name, int x, int y) {
        image(name);
        if (x >= 0 && y >= 0 && x < kStageW && y < kStageH) stage_[l][y][x] = name;
    }
    void row(Layer l, const std::string& name, int x, int y, int n) {
        for (int i = 0; i < n; ++i) put(l, name, x + i, y);
    }
    void fill(Layer l, const std::string& name, int x, int y, int w, int h) {
        for (int j = 0; j < h; ++j) row(l, name, x, y + j, w);
    }
    // A one-way platform n tiles long from (x, y), and a ladder with its top at (x, y), n long.
    void platformRun(int x, int y, int n, const std::string& prefix = "platform_") {
        put(kLevel, prefix + "left", x, y);
        row(kLevel, prefix + "mid", x + 1, y, n - 2);
        put(kLevel, prefix + "right", x + n - 1, y);
    }
    void ladderRun(int x, int y, int n) {
        put(kLevel, "ladder_top", x, y);
        fill(kLevel, "ladder", x, y + 1, 1, n - 1);
    }
    // Places every tile of a piece with its top left at (x, y).
    void prop(Layer l, const std::string& name, int x, int y) {
        if (has(name)) return put(l, name, x, y);
        for (int j = 0; has(name + "_0_" + std::to_string(j)); ++j)
            for (int i = 0; has(name + "_" + std::to_string(i) + "_" + std::to_string(j)); ++i)
                put(l, name + "_" + std::to_string(i) + "_" + std::to_string(j), x + i, y + j);
    }
    // A rectangle of a block material with its edges and corners (a one-high run uses the ledge).
    void slab(const std::string& block, int x, int y, int w, int h) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                std::string part;
                if (h == 1)
                    part = w == 1       ? "ledge_mid"
                           : i == 0     ? "ledge_left"
                           : i == w - 1 ? "ledge_right"
                                        : "ledge_mid";
                else {
                    const char* v = j == 0 ? "top" : j == h - 1 ? "bottom" : "";
                    const char* s = i == 0 ? "left" : i == w - 1 ? "right" : "";
                    part = std::string(v) + (*v && *s ? "_" : "") + s;
                    // now and then a worn tile, as a designer would scatter them
                    const int roll = hash(x + i, y + j, 99);
                    if (part.empty()) part = roll < 10 ? "fill_2" : roll < 22 ? "fill_3" : "fill";
                    if (part == "top" && roll < 40) part = "top_2";
                }
                put(kLevel, block + "_" + part, x + i, y + j);
            }
    }

    // Writes the tileset to <assets>/tilesets, the backdrops to <assets>/backgrounds and, when the
    // assets sit in the repository, the preview to <repository>/docs/areas/<area>.png.
    void write(const std::filesystem::path& spritesDir) const {
        for (const Tile& t : tiles_) keepAwayFromAccent(t.image, t.name);
        for (const auto& [suffix, b] : layers_) keepAwayFromAccent(b.canvas(), suffix + " backdrop");
        const auto assets = spritesDir.parent_path();
        int rows = 0;
        for (const Tile& t : tiles_) rows = std::max(rows, t.id / kColumns + 1);
        Tileset set(name_, kColumns, rows);
        for (const Tile& t : tiles_) {
            nlohmann::json props = t.properties.is_array() ? t.properties : nlohmann::json::array();
            props.push_back({{"name", "name"}, {"type", "string"}, {"value", t.name}});
            set.add(
                t.id, [&t](Canvas& c) { c.blit(t.image, 0, 0); }, props);
        }
        for (const Animation& an : animations_) {
            std::vector<int> ids;
            for (int f = 0; f < an.frames; ++f)
                ids.push_back(tiles_[index_.at(f == 0 ? an.name : an.name + "_" + std::to_string(f + 1))].id);
            set.animate(ids.front(), ids, an.ms);
        }
        set.write(assets / "tilesets");
        std::filesystem::create_directories(assets / "backgrounds");
        for (const auto& [suffix, b] : layers_)
            if (!b.save(assets / "backgrounds" / (name_ + "_" + suffix + ".png")))
                std::fprintf(stderr, "cannot write %s_%s.png\n", name_.c_str(), suffix.c_str());
        const auto docs = assets.parent_path() / "docs";
        if (std::filesystem::is_directory(docs)) {
            std::filesystem::create_directories(docs / "areas");
            if (!preview().save(docs / "areas" / (name_ + ".png")))
                std::fprintf(stderr, "cannot write docs/areas/%s.png\n", name_.c_str());
        }
    }

    // Above: the backdrops alone over their whole width, their wrap seam in the middle. Below: the
    // staged layers over the backdrops (each shifted as parallax would), at twice the size.
    Canvas preview() const {
        Canvas view(kViewWidth, kViewHeight);
        const int stripW = 2 * kViewWidth;
        Canvas strip(stripW, kViewHeight);
        for (std::size_t i = 0; i < layers_.size(); ++i) {
            const Backdrop& b = layers_[i].second;
            const int shift = int(i) * 97;
            for (int y = 0; y < kViewHeight; ++y) {
                for (int x = 0; x < kViewWidth; ++x)
                    view.set(x, y, over(view.get(x, y), b.get(x + shift, y)));
                for (int x = 0; x < stripW; ++x)
                    strip.set(x, y, over(strip.get(x, y), b.get(x + b.width() / 2, y)));
            }
        }
        for (const auto& layer : stage_)
            for (int ty = 0; ty < kStageH; ++ty)
                for (int tx = 0; tx < kStageW; ++tx) {
                    if (layer[ty][tx].empty()) continue;
                    const Canvas& t = image(layer[ty][tx]);
                    for (int y = 0; y < kTile; ++y)
                        for (int x = 0; x < kTile; ++x) {
                            const int vx = tx * kTile + x, vy = ty * kTile + y;
                            view.set(vx, vy, over(view.get(vx, vy), t.get(x, y)));
                        }
                }
        // Last, the whole tileset at three times its size on a checkerboard, as a designer sees it.
        int rows = 0;
        for (const Tile& t : tiles_) rows = std::max(rows, t.id / kColumns + 1);
        const int sheetY = kViewHeight * 3 + 8, zoom = 3;
        Canvas out(stripW, sheetY + rows * kTile * zoom);
        out.rect(0, 0, out.width(), out.height(), hex(0x14151C));
        out.blit(strip, 0, 0);
        for (int y = 0; y < kViewHeight * 2; ++y)
            for (int x = 0; x < kViewWidth * 2; ++x) out.set(x, kViewHeight + y, view.get(x / 2, y / 2));
        for (int y = 0; y < rows * kTile * zoom; ++y)
            for (int x = 0; x < kColumns * kTile * zoom; ++x)
                out.set(x, sheetY + y, ((x / 12 + y / 12) % 2) ? hex(0x9A9AA8) : hex(0x70707E));
        for (const Tile& t : tiles_)
            for (int y = 0; y < kTile * zoom; ++y)
                for (int x = 0; x < kTile * zoom; ++x) {
                    const int ox = (t.id % kColumns) * kTile * zoom + x,
                              oy = sheetY + (t.id / kColumns) * kTile * zoom + y;
                    out.set(ox, oy, over(out.get(ox, oy), t.image.get(x / zoom, y / zoom)));
                }
        return out;
    }

  private:
    // Scenery never wears the interactables' colour: a pixel near it is a fault in the art.
    void keepAwayFromAccent(const Canvas& c, const std::string& what) const {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const Rgba p = c.get(x, y);
                const int dr = p.r - kAccent.r, dg = p.g - kAccent.g, db = p.b - kAccent.b;
                if (p.a > 64 && dr * dr + dg * dg + db * db < 110 * 110) {
                    std::fprintf(stderr, "%s: %s uses the accent colour at pixel %d,%d\n", name_.c_str(),
                                 what.c_str(), x, y);
                    std::exit(1);
                }
            }
    }
    struct Tile {
        int id;
        std::string name;
        Canvas image;
        nlohmann::json properties;
    };
    std::pair<int, int> place(int w, int h) {
        for (int row = 0;; ++row)
            for (int col = 0; col + w <= kColumns; ++col) {
                bool free = true;
                for (int j = 0; j < h && free; ++j)
                    for (int i = 0; i < w && free; ++i) free = !used_.count({col + i, row + j});
                if (!free) continue;
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i) used_.insert({col + i, row + j});
                return {col, row};
            }
    }
    struct Animation {
        std::string name;
        int frames, ms;
    };
    std::string name_;
    std::vector<Tile> tiles_;
    std::vector<Animation> animations_;
    std::map<std::string, std::size_t> index_;
    std::set<std::pair<int, int>> used_;
    std::deque<std::pair<std::string, Backdrop>> layers_;  // stable references
    std::string stage_[4][kStageH][kStageW];
};

}  // namespace artgen::area
