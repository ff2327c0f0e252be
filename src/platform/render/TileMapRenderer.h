#pragma once
// Draws one tile layer of a map (see TileMap) in place of one sprite object per tile. The layer
// is cut into chunks of kChunkSize × kChunkSize cells; a camera draws only the chunks its view
// touches. Each chunk is drawn once into a picture of its own, tiles mirrored and turned as their
// flip bits say and stacked in Tiled's order, and the picture is drawn again only when what it
// shows changes: a tile set with setTile(), an animated tile's next frame, a tileset image's
// pixels. The layer's opacity, tint and offset apply when the picture is drawn, and its parallax
// factor makes it follow only that much of the camera's movement (0: fixed to the screen, 1: the
// world). Animated tiles play their frames on the game clock, so they stand still while it is
// paused. Pictures of chunks out of view for a while are let go (and their memory reused).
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

    // What this layer draws at a cell (rows from the top), as a global id with its flip bits; 0
    // for none. Only the drawing changes: the map, and the collision built from it, stay as read.
    // Out-of-range cells are ignored (and read as 0).
    void setTile(int column, int row, std::uint32_t globalId);
    std::uint32_t tile(int column, int row) const;

    // Of the last draw: chunks drawn, tiles in them, and chunks whose picture was made anew.
    int chunksDrawn() const { return chunksDrawn_; }
    int tilesDrawn() const { return tilesDrawn_; }
    int chunksRedrawn() const { return chunksRedrawn_; }

  private:
    struct Tile {
        std::uint8_t column, row;  // in the chunk
        std::uint8_t tileset;
        std::uint8_t quarterTurns;  // clockwise, applied after the mirror
        bool mirror;                // left-right
        bool animated;              // the frame shown is chosen by the clock
        std::uint16_t local;        // the tile's id in its tileset
        std::uint16_t shown;        // the local id in the picture (animated tiles' frame)
    };
    // Rows of a chunk's picture alike in being all opaque or partly see-through (rows with
    // nothing are left out), so that the opaque ones can be copied without blending.
    struct Band {
        std::uint16_t y, height;
        bool opaque;
    };
    struct Chunk {
        std::vector<Tile> tiles;  // in Tiled's order: rows from the top, left to right
        std::vector<Band> bands;
        bool animated = false;
        bool stale = true;  // the picture does not show the tiles
        std::uint64_t imagesVersion = 0;
        std::uint64_t lastDrawn = 0;
        TextureRef picture;
    };
    // Readies the chunks when the map or the layer name changed; false when there is nothing to
    // draw.
    bool ready() const;
    void build() const;
    void fill(Chunk& chunk, int cx, int cy) const;
    void paint(Chunk& chunk) const;
    static void findBands(Chunk& chunk, const std::vector<Texture::Pixel>& pixels, int pw, int ph);
    void letGoOfUnseen();
    std::uint64_t imagesVersion() const;

    mutable TileMapRef builtMap_;  // held, so a new map is never taken for the old one
    mutable std::string builtLayer_;
    mutable const MapLayer* layer_ = nullptr;
    mutable std::vector<std::uint32_t> cells_;  // the layer's global ids, setTile() included
    mutable std::vector<Chunk> chunks_;
    mutable int chunksX_ = 0, chunksY_ = 0;
    mutable int marginW_ = 0, marginH_ = 0;  // how far tiles bigger than a cell reach, map pixels
    mutable std::vector<TextureRef> textures_;
    mutable std::vector<TextureRef> spare_;  // pictures let go, for reuse
    std::uint64_t draws_ = 0;
    int chunksDrawn_ = 0, tilesDrawn_ = 0, chunksRedrawn_ = 0;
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
