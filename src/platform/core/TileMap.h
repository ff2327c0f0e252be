#pragma once
// A level map as Tiled 1.8 saves it: a JSON map (.tmj) under assets/maps with external JSON
// tilesets (.tsj) under assets/tilesets. Read and checked once, then shared by the scene loader
// (which builds the map's objects and collision) and the tile-map renderer (which draws its
// layers). Only orthogonal, finite maps are read; tile data may be CSV or plain Base64.
//
// Places: one world unit is kPixelsPerUnit map pixels and y points up. The map's bottom-left
// corner is the world origin, so a map 60 tiles high spans y = 0..60, unless the map's float
// properties "originX" and "originY" put that corner elsewhere (to line a map up with objects
// a scene already places).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace booster {

class Assets;

// Tiled's custom properties: name, Tiled type ("bool", "int", "float", "string", "color", "file",
// "object", "class") and value as written.
struct MapProperty {
    std::string name;
    std::string type;
    nlohmann::json value;
};
using MapProperties = std::vector<MapProperty>;
const MapProperty* findProperty(const MapProperties& props, std::string_view name);

// Tiled stores a tile's mirroring in the top bits of its global id.
namespace gid {
constexpr std::uint32_t kFlipX = 0x80000000u;         // horizontally
constexpr std::uint32_t kFlipY = 0x40000000u;         // vertically
constexpr std::uint32_t kFlipDiagonal = 0x20000000u;  // across the top-left/bottom-right diagonal
constexpr std::uint32_t kRotatedHex = 0x10000000u;    // hexagonal maps only; ignored
constexpr std::uint32_t kFlags = kFlipX | kFlipY | kFlipDiagonal | kRotatedHex;
constexpr std::uint32_t id(std::uint32_t g) {
    return g & ~kFlags;
}
}  // namespace gid

struct MapTileset {
    int firstGid = 1;
    std::string name;
    std::string file;   // the .tsj, as shown in messages
    std::string image;  // its image, relative to the asset folder ("tilesets/basic.png")
    int imageWidth = 0, imageHeight = 0;
    int tileWidth = 16, tileHeight = 16;
    int columns = 1, tileCount = 0;
    int margin = 0, spacing = 0;
    // Per local tile id: the "solid" and "oneway" tile properties.
    std::vector<std::uint8_t> flags;
    static constexpr std::uint8_t kSolid = 1, kOneWay = 2;
    // Tiled's tile animations: per local tile id, the tiles it shows in turn (none: it stands still).
    struct Frame {
        int tile = 0;
        int milliseconds = 100;
    };
    std::vector<std::vector<Frame>> animations;

    bool animated(int localId) const {
        return std::size_t(localId) < animations.size() && !animations[std::size_t(localId)].empty();
    }
    // The local tile an animated tile shows `seconds` into its loop.
    int frameAt(int localId, double seconds) const;

    bool owns(std::uint32_t globalId) const {
        return globalId >= std::uint32_t(firstGid) && globalId < std::uint32_t(firstGid + tileCount);
    }
    // The tile's pixels in the image: x, y of its top-left corner.
    void source(int localId, int& x, int& y) const {
        x = margin + (localId % columns) * (tileWidth + spacing);
        y = margin + (localId / columns) * (tileHeight + spacing);
    }
};

struct MapObject {
    enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };
    int id = 0;
    std::string name;
    std::string type;  // Tiled's "type" (its "class" in later versions): the template to build
    Shape shape = Shape::Rectangle;
    // Map pixels, as Tiled stores them: x, y is the top-left corner (bottom-left for tile
    // objects), rotation in degrees clockwise about it.
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool visible = true;
    std::uint32_t tile = 0;    // tile objects: the global id
    std::vector<Vec2> points;  // polygons and polylines, relative to x, y
    MapProperties properties;
};

struct MapLayer {
    enum class Kind { Tiles, Objects, Image };
    Kind kind = Kind::Tiles;
    int id = 0;
    std::string name;  // with its groups' names in front ("Back/Hills")
    bool visible = true;
    float opacity = 1;
    Color tint = Color::white();
    Vec2 offset{};             // map pixels, x right and y down; groups' offsets included
    Vec2 parallax{1, 1};       // how much of the camera's movement the layer follows
    MapProperties properties;  // groups' properties are not inherited
    // Tiles: width × height global ids, rows from the top, with the flip bits.
    int width = 0, height = 0;
    std::vector<std::uint32_t> tiles;
    // Objects.
    std::vector<MapObject> objects;
    // Image.
    std::string image;  // relative to the asset folder ("backgrounds/hills.png")
    bool repeatX = false, repeatY = false;

    std::uint32_t tileAt(int column, int row) const {
        return tiles[std::size_t(row) * std::size_t(width) + std::size_t(column)];
    }
};

class TileMap {
  public:
    static constexpr float kPixelsPerUnit = 16;

    // assets/maps/<name>.tmj; a name cannot climb out of assets/maps.
    static std::shared_ptr<TileMap> loadResource(Assets& assets, const std::string& name);
    // A map document already parsed; `file` is where it lies (its tilesets and images are found
    // relative to it, and must lie inside the asset folder).
    static std::shared_ptr<TileMap> read(Assets& assets, const nlohmann::json& json,
                                         const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }  // as shown in messages
    int width() const { return width_; }               // in tiles
    int height() const { return height_; }
    int tileWidth() const { return tileWidth_; }  // map pixels
    int tileHeight() const { return tileHeight_; }
    const std::optional<Color>& backgroundColor() const { return background_; }
    Vec2 parallaxOrigin() const { return parallaxOrigin_; }  // map pixels
    const std::vector<MapTileset>& tilesets() const { return tilesets_; }
    const std::vector<MapLayer>& layers() const { return layers_; }
    const MapLayer* layer(std::string_view name) const;
    const MapProperties& properties() const { return properties_; }

    // The tileset that owns a global id (flip bits ignored), or none for an empty or unknown id.
    const MapTileset* tilesetOf(std::uint32_t globalId) const;
    std::uint8_t tileFlags(std::uint32_t globalId) const;

    // Map pixels (y down) to world units (y up).
    Vec2 toWorld(Vec2 mapPixels) const {
        return origin_ + Vec2{mapPixels.x / kPixelsPerUnit,
                              (float(height_ * tileHeight_) - mapPixels.y) / kPixelsPerUnit};
    }
    // Where the map's bottom-left corner lies in the world.
    Vec2 origin() const { return origin_; }
    // The playing area, world units: the map's rectangle, or the rectangle object of type "Bounds".
    Vec2 boundsMin() const { return boundsMin_; }
    Vec2 boundsMax() const { return boundsMax_; }

  private:
    std::string name_, file_;
    int width_ = 0, height_ = 0, tileWidth_ = 16, tileHeight_ = 16;
    std::optional<Color> background_;
    Vec2 parallaxOrigin_{};
    Vec2 origin_{};
    std::vector<MapTileset> tilesets_;
    std::vector<MapLayer> layers_;
    MapProperties properties_;
    Vec2 boundsMin_{}, boundsMax_{};

    friend class MapReader;
};
using TileMapRef = std::shared_ptr<TileMap>;

// Tiled writes colours as "#AARRGGBB" or "#RRGGBB"; false when `text` is neither.
bool parseTiledColor(std::string_view text, Color& out);

}  // namespace booster
