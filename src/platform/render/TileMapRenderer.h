#pragma once
// Draws one tile layer of a map (see TileMap) in place of one sprite object per tile. The layer
// is cut into chunks of kChunkSize × kChunkSize cells once; a camera draws only the chunks its
// view touches, each tile straight from its tileset's image (one texture per tileset), mirrored
// as its flip bits say. The layer's opacity, tint and offset apply, and its parallax factor makes
// it follow only that much of the camera's movement (0: fixed to the screen, 1: the world).
// Animated tiles play their frames on the game clock, so they stand still while it is paused.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/TileMap.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldDrawable.h"

namespace booster {

class TileMapRenderer : public WorldDrawable {
  public:
    static constexpr int kChunkSize = 16;

    TileMapRef map;
    std::string layer;             // the tile layer's name in the map
    Color color = Color::white();  // over the layer's own tint and opacity
    int sortingOrder = 0;

    static void describe(TypeBuilder<TileMapRenderer>& t);

    int drawOrder() const override { return sortingOrder; }
    bool inView(const WorldView& view) const override;
    void draw(Renderer& renderer, const WorldView& view) override;

    // Where the layer's rectangle lies for a camera centred at `viewCentre`, parallax included.
    Rect worldRect(Vec2 viewCentre) const;
    // Of the last draw: chunks and tiles drawn.
    int chunksDrawn() const { return chunksDrawn_; }
    int tilesDrawn() const { return tilesDrawn_; }

  private:
    struct Tile {
        std::uint16_t column, row;  // in the layer
        std::uint8_t tileset;
        std::uint8_t quarterTurns;  // clockwise, applied after the mirror
        bool mirror;                // left-right
        bool animated;              // `src` is chosen by the clock
        std::uint16_t local;        // the tile's id in its tileset
        Rect src;
    };
    struct Chunk {
        std::uint32_t first = 0, count = 0;  // in tiles_
    };
    // Readies the chunks and textures when the map or the layer name changed; false when there
    // is nothing to draw.
    bool ready() const;
    void build() const;

    mutable const TileMap* builtMap_ = nullptr;
    mutable std::string builtLayer_;
    mutable const MapLayer* layer_ = nullptr;
    mutable std::vector<Tile> tiles_;
    mutable std::vector<Chunk> chunks_;
    mutable int chunksX_ = 0, chunksY_ = 0;
    mutable float overhang_ = 0;  // how far tiles taller or wider than a cell reach out, in units
    mutable std::vector<TextureRef> textures_;
    int chunksDrawn_ = 0, tilesDrawn_ = 0;
};

// How one layer of a map follows the camera: its shift in world units for a camera centred at
// `viewCentre` (zero for a parallax factor of 1).
Vec2 parallaxShift(const TileMap& map, const MapLayer& layer, Vec2 viewCentre);

// A texture named by its path in the asset folder ("tilesets/basic.png"), as maps name them.
struct MapImage {
    TextureRef texture;
    static std::shared_ptr<MapImage> loadResource(Assets& assets, const std::string& name);
};

}  // namespace booster
