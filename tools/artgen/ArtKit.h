#pragma once
// The art generator's drawing kit: colours, a canvas of art pixels and sprite sheets written as
// PNG + JSON. A sheet of its own goes in a new source file of this folder, registered with
//
//     static artgen::RegisterSheet reg("hazards", [](const std::filesystem::path& sprites) { ... });
//
// and is written by every run of the generator after the built-in sheets. Its argument is the
// sprites folder; tilesets go beside it, in `sprites.parent_path() / "tilesets"`.
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace artgen {

constexpr int kPixelsPerUnit = 16;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
constexpr Rgba hex(std::uint32_t v, std::uint8_t a = 255) {
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), a};
}

// The palette: a few saturated colours with dark outlines read well at small sizes.
constexpr Rgba kClear{};
constexpr Rgba kOutline = hex(0x1B1F33);
constexpr Rgba kSkin = hex(0xF2C18F), kSkinShade = hex(0xD49A6A);
constexpr Rgba kHair = hex(0x6B3E26);
constexpr Rgba kShirt = hex(0x2F8FD8), kShirtShade = hex(0x1F63A8);
constexpr Rgba kPants = hex(0x3B3F66), kShoe = hex(0x2A2230);
constexpr Rgba kMask = hex(0xE8F6FF), kMaskShade = hex(0x9CC9E6);
constexpr Rgba kEye = hex(0x1B1F33), kWhite = hex(0xFFFFFF);
constexpr Rgba kGrass = hex(0x5BC43B), kGrassDark = hex(0x3A8F2A), kDirt = hex(0x9A5B32),
               kDirtDark = hex(0x74401F);
constexpr Rgba kStone = hex(0x8C8FA3), kStoneDark = hex(0x5E6178);
constexpr Rgba kWood = hex(0xC07A3A), kWoodDark = hex(0x8A5224), kWoodLight = hex(0xE09A55);
constexpr Rgba kWater = hex(0x3CA0E8, 170), kWaterLight = hex(0x9BD8FF, 200), kWaterDeep = hex(0x2A78C0, 190);
constexpr Rgba kSand = hex(0xD9B866), kSandDark = hex(0xB08C45), kSandLight = hex(0xEED58F);
constexpr Rgba kRed = hex(0xE0393E), kRedDark = hex(0xA31F2B), kPink = hex(0xFF8A8A);
constexpr Rgba kGreenVirus = hex(0x7BD84A), kGreenVirusDark = hex(0x3F8F2A), kVirusSpot = hex(0xC6F27A);
constexpr Rgba kGlass = hex(0xBFE8FF, 220), kLiquid = hex(0x39D0C2), kCap = hex(0xF0F0F0),
               kCapShade = hex(0xB5B5C0);
constexpr Rgba kGold = hex(0xF5C542), kGoldDark = hex(0xB98B1E);
// Pickups and interactables (switches, doors that open, things to use) wear this one colour, and no
// scenery ever does, so that the eye finds them at once in every area.
constexpr Rgba kAccent = hex(0x24F0FF), kAccentDark = hex(0x0B8FB8);
constexpr Rgba kUiDark = hex(0x20233A, 220), kUiLight = hex(0xE8E8F0, 230), kUiMid = hex(0x7A7F9A, 220);

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * std::size_t(h)) {}
    int width() const { return w_; }
    int height() const { return h_; }
    void set(int x, int y, Rgba c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)] = c;
    }
    Rgba get(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
        return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
    }
    void rect(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, c);
    }
    void frame(int x, int y, int w, int h, Rgba c) {
        rect(x, y, w, 1, c);
        rect(x, y + h - 1, w, 1, c);
        rect(x, y, 1, h, c);
        rect(x + w - 1, y, 1, h, c);
    }
    void disc(float cx, float cy, float r, Rgba c) {
        for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
            for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
                if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r)
                    set(x, y, c);
    }
    void line(int x0, int y0, int x1, int y1, Rgba c) {
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            set(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // A one-pixel dark edge around everything drawn inside the box: the pixel-art outline.
    void outline(int x, int y, int w, int h, Rgba c = kOutline) {
        std::vector<std::pair<int, int>> edge;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                if (get(i, j).a) continue;
                bool near = false;
                for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int ni = i + di, nj = j + dj;
                    if (ni >= x && nj >= y && ni < x + w && nj < y + h && get(ni, nj).a &&
                        !same(get(ni, nj), c))
                        near = true;
                }
                if (near) edge.push_back({i, j});
            }
        for (auto [i, j] : edge) set(i, j, c);
    }
    void blit(const Canvas& src, int x, int y) {
        for (int j = 0; j < src.h_; ++j)
            for (int i = 0; i < src.w_; ++i)
                if (src.get(i, j).a) set(x + i, y + j, src.get(i, j));
    }
    bool save(const std::filesystem::path& file) const {
        return stbi_write_png(file.string().c_str(), w_, h_, 4, px_.data(), w_ * 4) != 0;
    }

  private:
    static bool same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
    int w_, h_;
    std::vector<Rgba> px_;
};

// A sheet is laid out in rows; each frame is drawn into its own cell.
class Sheet {
  public:
    Sheet(std::string name, int width, int height) : name_(std::move(name)), canvas_(width, height) {}
    Canvas& canvas() { return canvas_; }
    void add(const std::string& frame, int x, int y, int w, int h, float pivotX, float pivotY,
             const std::function<void(Canvas&)>& draw) {
        Canvas cell(w, h);
        draw(cell);
        canvas_.blit(cell, x, y);
        frames_.push_back(
            {{"name", frame}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"pivot", {pivotX, pivotY}}});
    }
    void write(const std::filesystem::path& dir) const {
        std::filesystem::create_directories(dir);
        if (!canvas_.save(dir / (name_ + ".png")))
            std::fprintf(stderr, "cannot write %s.png\n", name_.c_str());
        nlohmann::json j{{"image", name_ + ".png"}, {"pixelsPerUnit", kPixelsPerUnit}, {"frames", frames_}};
        std::ofstream(dir / (name_ + ".json")) << j.dump(1) << "\n";
        std::printf("%s: %zu frames\n", name_.c_str(), frames_.size());
    }

  private:
    std::string name_;
    Canvas canvas_;
    nlohmann::json frames_ = nlohmann::json::array();
};

// A Tiled tileset (16 × 16 tiles in rows): PNG + external tileset JSON (.tsj) as Tiled 1.8
// writes it. Tiles carry the custom properties the map loader reads ("solid", "oneway", ...).
class Tileset {
  public:
    Tileset(std::string name, int columns, int rows)
        : name_(std::move(name)),
          columns_(columns),
          rows_(rows),
          canvas_(columns * kPixelsPerUnit, rows * kPixelsPerUnit) {}
    Canvas& canvas() { return canvas_; }
    int columns() const { return columns_; }
    // Draws tile `id` (row-major) and returns its id; properties are Tiled's typed list entries.
    int add(int id, const std::function<void(Canvas&)>& draw, nlohmann::json properties = {}) {
        Canvas cell(kPixelsPerUnit, kPixelsPerUnit);
        draw(cell);
        canvas_.blit(cell, (id % columns_) * kPixelsPerUnit, (id / columns_) * kPixelsPerUnit);
        if (!properties.is_null() && !properties.empty())
            tiles_.push_back({{"id", id}, {"properties", std::move(properties)}});
        return id;
    }
    // Makes tile `id` show `frames` (tile ids) in turn, `ms` milliseconds each, as Tiled animates.
    void animate(int id, const std::vector<int>& frames, int ms) {
        nlohmann::json animation = nlohmann::json::array();
        for (int f : frames) animation.push_back({{"tileid", f}, {"duration", ms}});
        for (auto& t : tiles_)
            if (t["id"] == id) {
                t["animation"] = animation;
                return;
            }
        tiles_.push_back({{"id", id}, {"animation", animation}});
    }
    static nlohmann::json boolProperty(const std::string& name, bool value = true) {
        return {{"name", name}, {"type", "bool"}, {"value", value}};
    }
    static nlohmann::json solid() { return nlohmann::json::array({boolProperty("solid")}); }
    static nlohmann::json oneWay() {
        return nlohmann::json::array({boolProperty("solid"), boolProperty("oneway")});
    }
    // Writes <dir>/<name>.png and <dir>/<name>.tsj.
    void write(const std::filesystem::path& dir) const {
        std::filesystem::create_directories(dir);
        if (!canvas_.save(dir / (name_ + ".png")))
            std::fprintf(stderr, "cannot write %s.png\n", name_.c_str());
        nlohmann::json j{{"type", "tileset"},
                         {"version", "1.8"},
                         {"tiledversion", "1.8.2"},
                         {"name", name_},
                         {"image", name_ + ".png"},
                         {"imagewidth", canvas_.width()},
                         {"imageheight", canvas_.height()},
                         {"tilewidth", kPixelsPerUnit},
                         {"tileheight", kPixelsPerUnit},
                         {"columns", columns_},
                         {"tilecount", columns_ * rows_},
                         {"margin", 0},
                         {"spacing", 0},
                         {"tiles", tiles_}};
        std::ofstream(dir / (name_ + ".tsj")) << j.dump(1) << "\n";
        std::printf("%s: tileset of %d tiles\n", name_.c_str(), columns_ * rows_);
    }

  private:
    std::string name_;
    int columns_, rows_;
    Canvas canvas_;
    nlohmann::json tiles_ = nlohmann::json::array();
};

using SheetWriter = void (*)(const std::filesystem::path& spritesDir);
struct NamedSheet {
    const char* name;
    SheetWriter write;
};
inline std::vector<NamedSheet>& extraSheets() {
    static std::vector<NamedSheet> sheets;
    return sheets;
}
struct RegisterSheet {
    RegisterSheet(const char* name, SheetWriter write) { extraSheets().push_back({name, write}); }
};

}  // namespace artgen
