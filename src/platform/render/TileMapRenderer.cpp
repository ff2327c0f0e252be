#include "platform/render/TileMapRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace booster {

namespace {

// 2×2 matrices on screen coordinates (y down), row-major.
struct Mat {
    int a, b, c, d;
    Mat operator*(const Mat& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    bool operator==(const Mat&) const = default;
};
constexpr Mat kIdentity{1, 0, 0, 1}, kMirrorX{-1, 0, 0, 1}, kMirrorY{1, 0, 0, -1}, kDiagonal{0, 1, 1, 0},
    kQuarterTurn{0, -1, 1, 0};  // clockwise on screen

// Tiled mirrors across the diagonal first, then left-right, then top-bottom. The drawing call
// mirrors left-right and then turns, so find the turn and mirror that do the same.
void orientation(std::uint32_t g, std::uint8_t& turns, bool& mirror) {
    Mat want = kIdentity;
    if (g & gid::kFlipDiagonal) want = kDiagonal * want;
    if (g & gid::kFlipX) want = kMirrorX * want;
    if (g & gid::kFlipY) want = kMirrorY * want;
    Mat turn = kIdentity;
    for (std::uint8_t q = 0; q < 4; ++q, turn = kQuarterTurn * turn)
        for (bool m : {false, true})
            if (turn * (m ? kMirrorX : kIdentity) == want) {
                turns = q;
                mirror = m;
                return;
            }
    turns = 0;
    mirror = false;
}

}  // namespace

Vec2 parallaxShift(const TileMap& map, const MapLayer& layer, Vec2 viewCentre) {
    const Vec2 origin = map.toWorld(map.parallaxOrigin());
    return {(1 - layer.parallax.x) * (viewCentre.x - origin.x),
            (1 - layer.parallax.y) * (viewCentre.y - origin.y)};
}

std::shared_ptr<MapImage> MapImage::loadResource(Assets& assets, const std::string& name) {
    auto image = std::make_shared<MapImage>();
    const auto file = assets.root() / name;
    image->texture = Texture::loadPng(file, assets.display(file));
    return image;
}

void TileMapRenderer::describe(TypeBuilder<TileMapRenderer>& t) {
    t.field("map", &TileMapRenderer::map)
        .field("layer", &TileMapRenderer::layer)
        .field("color", &TileMapRenderer::color)
        .field("sortingOrder", &TileMapRenderer::sortingOrder);
}

bool TileMapRenderer::ready() const {
    if (!map) return false;
    if (builtMap_ != map.get() || builtLayer_ != layer) build();
    return layer_ != nullptr && !tiles_.empty();
}

void TileMapRenderer::build() const {
    builtMap_ = map.get();
    builtLayer_ = layer;
    tiles_.clear();
    chunks_.clear();
    textures_.clear();
    overhang_ = 0;
    layer_ = map->layer(layer);
    if (layer_ && layer_->kind != MapLayer::Kind::Tiles) layer_ = nullptr;
    if (!layer_) {
        log::error(map->file() + ": no tile layer \"" + layer + "\" to draw");
        return;
    }
    const auto& sets = map->tilesets();
    textures_.resize(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        try {
            textures_[i] = engine().assets().get<MapImage>(sets[i].image)->texture;
        } catch (const std::exception& e) {
            log::error(e.what());
        }
        overhang_ =
            std::max({overhang_, float(sets[i].tileWidth - map->tileWidth()) / TileMap::kPixelsPerUnit,
                      float(sets[i].tileHeight - map->tileHeight()) / TileMap::kPixelsPerUnit});
    }
    // Tiles sorted by chunk, then in Tiled's order within it (rows from the top, left to right),
    // so that overlapping tall tiles stack as Tiled draws them.
    chunksX_ = (layer_->width + kChunkSize - 1) / kChunkSize;
    chunksY_ = (layer_->height + kChunkSize - 1) / kChunkSize;
    chunks_.resize(std::size_t(chunksX_) * std::size_t(chunksY_));
    for (int cy = 0; cy < chunksY_; ++cy)
        for (int cx = 0; cx < chunksX_; ++cx) {
            Chunk& chunk = chunks_[std::size_t(cy) * std::size_t(chunksX_) + std::size_t(cx)];
            chunk.first = std::uint32_t(tiles_.size());
            for (int r = cy * kChunkSize; r < std::min(layer_->height, (cy + 1) * kChunkSize); ++r)
                for (int c = cx * kChunkSize; c < std::min(layer_->width, (cx + 1) * kChunkSize); ++c) {
                    const std::uint32_t g = layer_->tileAt(c, r);
                    const MapTileset* set = map->tilesetOf(g);
                    if (!set) continue;
                    const std::size_t index = std::size_t(set - sets.data());
                    if (!textures_[index]) continue;
                    Tile t{};
                    t.column = std::uint16_t(c);
                    t.row = std::uint16_t(r);
                    t.tileset = std::uint8_t(index);
                    orientation(g, t.quarterTurns, t.mirror);
                    int x = 0, y = 0;
                    t.local = std::uint16_t(int(gid::id(g)) - set->firstGid);
                    t.animated = set->animated(t.local);
                    set->source(t.local, x, y);
                    t.src = {float(x), float(y), float(set->tileWidth), float(set->tileHeight)};
                    tiles_.push_back(t);
                }
            chunk.count = std::uint32_t(tiles_.size()) - chunk.first;
        }
}

Rect TileMapRenderer::worldRect(Vec2 viewCentre) const {
    if (!ready()) return {};
    const Vec2 topLeft = map->toWorld(layer_->offset) + parallaxShift(*map, *layer_, viewCentre);
    const float w = float(layer_->width * map->tileWidth()) / TileMap::kPixelsPerUnit;
    const float h = float(layer_->height * map->tileHeight()) / TileMap::kPixelsPerUnit;
    return {topLeft.x, topLeft.y - h, w, h};
}

bool TileMapRenderer::inView(const WorldView& view) const {
    if (!ready()) return false;
    Rect r = worldRect(view.centre);
    r = {r.x - overhang_, r.y, r.w + 2 * overhang_, r.h + overhang_};
    return view.overlaps(r);
}

void TileMapRenderer::draw(Renderer& renderer, const WorldView& view) {
    chunksDrawn_ = tilesDrawn_ = 0;
    if (!ready()) return;
    const Rect area = worldRect(view.centre);
    const float cellW = float(map->tileWidth()) / TileMap::kPixelsPerUnit;
    const float cellH = float(map->tileHeight()) / TileMap::kPixelsPerUnit;
    const Rect seen = view.world();
    // Columns and rows in view (rows count down from the layer's top), widened by the overhang.
    const int c0 = std::max(0, int(std::floor((seen.x - area.x - overhang_) / cellW)));
    const int c1 =
        std::min(layer_->width - 1, int(std::floor((seen.x + seen.w - area.x + overhang_) / cellW)));
    const float top = area.y + area.h;
    const int r0 = std::max(0, int(std::floor((top - (seen.y + seen.h) - overhang_) / cellH)));
    const int r1 = std::min(layer_->height - 1, int(std::floor((top - seen.y) / cellH)));
    if (c0 > c1 || r0 > r1) return;

    const auto& sets = map->tilesets();
    const double now = engine().time().time;
    QuadStyle style;
    const Color& tint = layer_->tint;
    style.color = {tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a * layer_->opacity};
    for (int cy = r0 / kChunkSize; cy <= r1 / kChunkSize; ++cy)
        for (int cx = c0 / kChunkSize; cx <= c1 / kChunkSize; ++cx) {
            const Chunk& chunk = chunks_[std::size_t(cy) * std::size_t(chunksX_) + std::size_t(cx)];
            if (chunk.count == 0) continue;
            ++chunksDrawn_;
            for (std::uint32_t i = chunk.first; i < chunk.first + chunk.count; ++i) {
                const Tile& t = tiles_[i];
                const MapTileset& set = sets[t.tileset];
                // Tiles sit on the bottom-left corner of their cell, as Tiled draws bigger ones.
                const float w = float(set.tileWidth) / TileMap::kPixelsPerUnit;
                const float h = float(set.tileHeight) / TileMap::kPixelsPerUnit;
                const Rect cell{area.x + float(t.column) * cellW, top - float(t.row + 1) * cellH, w, h};
                style.flipX = t.mirror;
                style.angle = -90.0f * float(t.quarterTurns);
                Rect src = t.src;
                if (t.animated) {
                    int x = 0, y = 0;
                    set.source(set.frameAt(t.local, now), x, y);
                    src.x = float(x);
                    src.y = float(y);
                }
                renderer.drawWorld(*textures_[t.tileset], src, view.toTarget(cell), style);
                ++tilesDrawn_;
            }
        }
}

}  // namespace booster
