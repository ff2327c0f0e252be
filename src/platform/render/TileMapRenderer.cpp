/*
 * Draws one tile layer of a map from pictures, each holding a square chunk of cells, instead of
 * tile by tile. build() copies the layer's cells and sorts them into chunks, paint() turns a chunk
 * into a picture with its opaque and blended bands, and draw() repaints a chunk in view only when
 * its content is out of date. ready() rebuilds everything when the map or layer name differs from
 * what was built, so it has to run before the layer, cells or chunks are used. Pictures of chunks
 * long unseen go to a small spare list for reuse.
 */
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
    // The point (x, y) goes to (a·x + b·y, c·x + d·y). In a product the right-hand matrix acts
    // first, so a later step is multiplied on from the left.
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
    // Compares the wanted matrix with each turn, with and without a mirror before it. The diagonal
    // flag alone wants {0, 1, 1, 0}, which is found at three quarter turns with the mirror; both
    // mirrors together are two quarter turns without it.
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
    // Four turns with and without the mirror make all eight orientations, so the loop finds every
    // flag combination; this only keeps the outputs set.
    turns = 0;
    mirror = false;
}

}  // namespace

Vec2 parallaxShift(const TileMap& map, const MapLayer& layer, Vec2 viewCentre) {
    // Parallax 1 leaves the layer fixed in the world, and 0 moves it along with the view. At 0.5,
    // a view centre 10 units right of the origin shifts the layer 5 units right.
    const Vec2 origin = map.toWorld(map.parallaxOrigin());
    return {(1 - layer.parallax.x) * (viewCentre.x - origin.x),
            (1 - layer.parallax.y) * (viewCentre.y - origin.y)};
}

std::shared_ptr<MapImage> MapImage::loadResource(Assets& assets, const std::string& name) {
    auto image = std::make_shared<MapImage>();
    // The name is a path below the assets root with its extension, as nothing is added to it here.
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
    if (builtMap_ != map || builtLayer_ != layer) build();
    return layer_ != nullptr;
}

void TileMapRenderer::build() const {
    // Recorded before the layer is looked up, so that a missing layer is logged once and not again
    // at every ready().
    builtMap_ = map;
    builtLayer_ = layer;
    chunks_.clear();
    textures_.clear();
    cells_.clear();
    spare_.clear();  // a new map may have pictures of another size
    marginW_ = marginH_ = 0;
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
            // An image that fails to load leaves a null entry: fill() then leaves out its tiles
            // while the rest of the layer still draws.
            textures_[i] = engine().assets().get<MapImage>(sets[i].image)->texture;
        } catch (const std::exception& e) {
            log::error(e.what());
        }
        // The margins are the most pixels by which a tile of any set exceeds a cell, and at least
        // 0. Cells of 16 x 16 with tiles of 16 x 32 give a width margin of 0 and a height margin
        // of 16.
        marginW_ = std::max(marginW_, sets[i].tileWidth - map->tileWidth());
        marginH_ = std::max(marginH_, sets[i].tileHeight - map->tileHeight());
    }
    // A copy of its own, so that setTile() leaves the map's layer unchanged.
    cells_ = layer_->tiles;
    // Rounded up, so a layer one column wider than a chunk gets two chunks across.
    chunksX_ = (layer_->width + kChunkSize - 1) / kChunkSize;
    chunksY_ = (layer_->height + kChunkSize - 1) / kChunkSize;
    chunks_.resize(std::size_t(chunksX_) * std::size_t(chunksY_));
    for (int cy = 0; cy < chunksY_; ++cy)
        for (int cx = 0; cx < chunksX_; ++cx)
            fill(chunks_[std::size_t(cy) * std::size_t(chunksX_) + std::size_t(cx)], cx, cy);
}

void TileMapRenderer::fill(Chunk& chunk, int cx, int cy) const {
    chunk.tiles.clear();
    chunk.animated = false;
    // The old picture is kept until the next draw of this chunk, which paints over it.
    chunk.stale = true;
    const auto& sets = map->tilesets();
    // Tiled's order within the chunk (rows from the top, left to right), so that overlapping
    // tall tiles stack as Tiled draws them.
    for (int r = cy * kChunkSize; r < std::min(layer_->height, (cy + 1) * kChunkSize); ++r)
        for (int c = cx * kChunkSize; c < std::min(layer_->width, (cx + 1) * kChunkSize); ++c) {
            const std::uint32_t g = cells_[std::size_t(r) * std::size_t(layer_->width) + std::size_t(c)];
            const MapTileset* set = map->tilesetOf(g);
            // A cell without a tile set adds nothing, so a chunk can end up with no tiles; draw()
            // skips such a chunk.
            if (!set) continue;
            const std::size_t index = std::size_t(set - sets.data());
            if (!textures_[index]) continue;
            Tile t{};
            t.column = std::uint8_t(c - cx * kChunkSize);
            t.row = std::uint8_t(r - cy * kChunkSize);
            t.tileset = std::uint8_t(index);
            orientation(g, t.quarterTurns, t.mirror);
            // The number within its own set: id 105 in a set that starts at 101 is tile 4.
            t.local = t.shown = std::uint16_t(int(gid::id(g)) - set->firstGid);
            t.animated = set->animated(t.local);
            chunk.animated = chunk.animated || t.animated;
            chunk.tiles.push_back(t);
        }
}

void TileMapRenderer::setTile(int column, int row, std::uint32_t globalId) {
    if (!ready() || column < 0 || row < 0 || column >= layer_->width || row >= layer_->height) return;
    cells_[std::size_t(row) * std::size_t(layer_->width) + std::size_t(column)] = globalId;
    const int cx = column / kChunkSize, cy = row / kChunkSize;
    // One chunk is enough even for a big tile, because what sticks out of its cell is painted into
    // the margin of its own chunk's picture, not into a neighbour's.
    fill(chunks_[std::size_t(cy) * std::size_t(chunksX_) + std::size_t(cx)], cx, cy);
}

std::uint32_t TileMapRenderer::tile(int column, int row) const {
    if (!ready() || column < 0 || row < 0 || column >= layer_->width || row >= layer_->height) return 0;
    return cells_[std::size_t(row) * std::size_t(layer_->width) + std::size_t(column)];
}

std::uint64_t TileMapRenderer::imagesVersion() const {
    // Versions only grow, so their sum changes whenever any image's pixels do.
    std::uint64_t sum = 0;
    for (const TextureRef& t : textures_)
        if (t) sum += t->version();
    return sum;
}

namespace {

// Straight-alpha "over", as the blended drawing of one tile on another does.
Texture::Pixel over(Texture::Pixel s, Texture::Pixel d) {
    const std::uint32_t sa = s >> 24, da = d >> 24;
    // Besides being the quick way out, this keeps oa above 0 for the division below: from here on
    // da is at least 1 and sa at most 254.
    if (sa == 255 || da == 0) return s;
    const std::uint32_t keep = da * (255 - sa), oa = sa * 255 + keep;  // alpha × 255
    Texture::Pixel out = Texture::Pixel((oa + 127) / 255) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        // The mean of both colours, weighted by sa × 255 and keep and rounded to nearest. White at
        // alpha 128 over opaque black has oa 65025 and gives 128. The sums fit 32 bits.
        const std::uint32_t c = ((s >> shift & 0xFF) * sa * 255 + (d >> shift & 0xFF) * keep + oa / 2) / oa;
        out |= Texture::Pixel(std::min(c, 255u)) << shift;
    }
    return out;
}

// One tile of `image` (its `w` × `h` pixels at sx, sy) onto `picture` with its top-left at
// `left`, `top`: mirrored left-right, then turned clockwise about its centre by quarter turns.
void paintTile(std::vector<Texture::Pixel>& picture, int pw, int ph, const Texture& image, int sx, int sy,
               int w, int h, int left, int top, bool mirror, int turns) {
    const bool across = turns % 2 == 1;
    // An odd number of turns swaps the sides, and the new box keeps the tile's centre. A 16 x 32
    // tile turned once fills 32 x 16 pixels, starting 8 left of and 8 below its unturned corner.
    const int bw = across ? h : w, bh = across ? w : h;
    const int bx = left + (w - bw) / 2, by = top + (h - bh) / 2;
    const auto& src = image.pixels();
    const int iw = image.width(), ih = image.height();
    for (int j = 0; j < bh; ++j) {
        const int py = by + j;
        if (py < 0 || py >= ph) continue;
        for (int i = 0; i < bw; ++i) {
            const int px = bx + i;
            if (px < 0 || px >= pw) continue;
            // Back through the turns: a clockwise turn takes (x, y) of a W × H image to
            // (H - 1 - y, x) of an H × W one.
            int x = i, y = j, cw = bw, ch = bh;
            for (int q = 0; q < turns; ++q) {
                // For that 32 x 16 box, its corner (0, 0) comes from (0, 31), the tile's
                // bottom-left pixel, which a clockwise turn brings to the top left.
                const int nx = y, ny = cw - 1 - x;
                x = nx;
                y = ny;
                std::swap(cw, ch);
            }
            // The mirror comes before the turns when drawing, so it is undone last on the way
            // back.
            if (mirror) x = w - 1 - x;
            const int ix = sx + x, iy = sy + y;
            if (ix < 0 || iy < 0 || ix >= iw || iy >= ih) continue;
            const Texture::Pixel s = src[std::size_t(iy) * std::size_t(iw) + std::size_t(ix)];
            if ((s >> 24) == 0) continue;
            Texture::Pixel& d = picture[std::size_t(py) * std::size_t(pw) + std::size_t(px)];
            d = over(s, d);
        }
    }
}

}  // namespace

// Splits the picture into runs of rows that are fully opaque or need blending, and leaves out
// fully transparent rows. With rows 0 to 3 clear, 4 to 15 opaque and 16 to 19 mixed, the bands are
// 12 opaque rows from 4 and 4 blended rows from 16.
void TileMapRenderer::findBands(Chunk& chunk, const std::vector<Texture::Pixel>& pixels, int pw, int ph) {
    chunk.bands.clear();
    int first = ph, last = -1;
    for (int y = 0; y < ph; ++y) {
        const auto row = pixels.begin() + std::ptrdiff_t(y) * pw;
        const bool opaque = std::all_of(row, row + pw, [](Texture::Pixel p) { return p >> 24 == 255; });
        if (!opaque && std::all_of(row, row + pw, [](Texture::Pixel p) { return p >> 24 == 0; })) continue;
        first = std::min(first, y);
        last = y;
        // A band grows only while rows touch; a clear row between two opaque ones starts a new
        // band.
        if (!chunk.bands.empty() && chunk.bands.back().opaque == opaque &&
            chunk.bands.back().y + chunk.bands.back().height == y)
            ++chunk.bands.back().height;
        else
            chunk.bands.push_back({std::uint16_t(y), 1, opaque});
    }
    // Rows of every kind in turn would cost a drawing call each: blend them all as one.
    constexpr std::size_t kMostBands = 12;
    // Blending suits opaque and clear rows as well, so one band from the first to the last visible
    // row looks the same.
    if (chunk.bands.size() > kMostBands)
        chunk.bands = {{std::uint16_t(first), std::uint16_t(last - first + 1), false}};
}

void TileMapRenderer::paint(Chunk& chunk) const {
    const int cw = map->tileWidth(), ch = map->tileHeight();
    // Chunks at the layer's edge get the full size too. With all pictures equally large, any spare
    // one can serve any chunk, as setPixels() requires the same pixel count.
    const int pw = kChunkSize * cw + marginW_, ph = kChunkSize * ch + marginH_;
    std::vector<Texture::Pixel> pixels(std::size_t(pw) * std::size_t(ph), 0);
    const auto& sets = map->tilesets();
    const double now = engine().time().time;
    for (Tile& t : chunk.tiles) {
        const MapTileset& set = sets[t.tileset];
        // The frame painted is remembered, so that draw() can tell when the animation has moved
        // on.
        t.shown = std::uint16_t(t.animated ? set.frameAt(t.local, now) : t.local);
        int sx = 0, sy = 0;
        set.source(t.shown, sx, sy);
        // Tiles sit on the bottom-left corner of their cell, as Tiled draws bigger ones.
        const int left = t.column * cw, bottom = marginH_ + (t.row + 1) * ch;
        paintTile(pixels, pw, ph, *textures_[t.tileset], sx, sy, set.tileWidth, set.tileHeight, left,
                  bottom - set.tileHeight, t.mirror, t.quarterTurns);
    }
    // This has to read the pixels before they are moved into the picture below.
    findBands(chunk, pixels, pw, ph);
    // Refilling an existing picture keeps its id and raises its version; a new texture is made
    // only when neither the chunk nor the spare list has one.
    if (chunk.picture) {
        chunk.picture->setPixels(std::move(pixels));
    } else if (!spare_.empty()) {
        chunk.picture = std::move(spare_.back());
        spare_.pop_back();
        chunk.picture->setPixels(std::move(pixels));
    } else {
        chunk.picture = Texture::fromPixels(pw, ph, std::move(pixels), map->name() + "/" + layer);
    }
    chunk.stale = false;
    chunk.imagesVersion = imagesVersion();
}

void TileMapRenderer::letGoOfUnseen() {
    // A chunk unseen for a few seconds of drawing is painted again if the camera comes back.
    constexpr std::uint64_t kUnseen = 180;
    constexpr std::size_t kSpares = 8;
    for (Chunk& c : chunks_)
        if (c.picture && draws_ - c.lastDrawn > kUnseen) {
            if (spare_.size() < kSpares) spare_.push_back(std::move(c.picture));
            // Matters when the spare list is full: the chunk then gives up its picture here.
            c.picture.reset();
            c.stale = true;
        }
}

Rect TileMapRenderer::worldRect(Vec2 viewCentre) const {
    if (!ready()) return {};
    const Vec2 topLeft = map->toWorld(layer_->offset) + parallaxShift(*map, *layer_, viewCentre);
    const float w = float(layer_->width * map->tileWidth()) / TileMap::kPixelsPerUnit;
    const float h = float(layer_->height * map->tileHeight()) / TileMap::kPixelsPerUnit;
    // World y grows upwards and the layer hangs down from its top-left corner, so its height is
    // subtracted to get the lower edge.
    return {topLeft.x, topLeft.y - h, w, h};
}

bool TileMapRenderer::inView(const WorldView& view) const {
    if (!ready()) return false;
    const float overhang = float(std::max(marginW_, marginH_)) / TileMap::kPixelsPerUnit;
    Rect r = worldRect(view.centre);
    // Tall tiles stand on the bottom of their cells and reach upwards, so the rectangle grows at
    // the top and sides but not below.
    r = {r.x - overhang, r.y, r.w + 2 * overhang, r.h + overhang};
    return view.overlaps(r);
}

void TileMapRenderer::draw(Renderer& renderer, const WorldView& view) {
    // Reset before any early return, so that a draw that shows nothing reports zeros.
    chunksDrawn_ = tilesDrawn_ = chunksRedrawn_ = 0;
    if (!ready()) return;
    ++draws_;
    const Rect area = worldRect(view.centre);
    constexpr float ppu = TileMap::kPixelsPerUnit;
    const float cellW = float(map->tileWidth()) / ppu, cellH = float(map->tileHeight()) / ppu;
    const float overhang = float(std::max(marginW_, marginH_)) / ppu;
    const Rect seen = view.world();
    // Columns and rows in view (rows count down from the layer's top), widened by the overhang.
    const int c0 = std::max(0, int(std::floor((seen.x - area.x - overhang) / cellW)));
    const int c1 =
        std::min(layer_->width - 1, int(std::floor((seen.x + seen.w - area.x + overhang) / cellW)));
    const float top = area.y + area.h;
    const int r0 = std::max(0, int(std::floor((top - (seen.y + seen.h) - overhang) / cellH)));
    const int r1 = std::min(layer_->height - 1, int(std::floor((top - seen.y) / cellH)));
    if (c0 > c1 || r0 > r1) return;

    const auto& sets = map->tilesets();
    const double now = engine().time().time;
    // Taken once for the whole draw, since it adds up the versions of all tile set images.
    const std::uint64_t images = imagesVersion();
    const int pw = kChunkSize * map->tileWidth() + marginW_, ph = kChunkSize * map->tileHeight() + marginH_;
    const Rect src{0, 0, float(pw), float(ph)};
    // A picture pixel on one target pixel can be drawn in bands; scaled, bands could part at
    // their seams, so it is drawn whole.
    const bool oneToOne = std::fabs(view.pixelsPerUnit - ppu) < 1e-4f;
    QuadStyle style;
    const Color& tint = layer_->tint;
    // Layer tint and component colour multiply, and the layer's opacity acts on alpha alone:
    // alphas of 1 and 0.5 with opacity 0.5 give 0.25.
    style.color = {tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a * layer_->opacity};
    for (int cy = r0 / kChunkSize; cy <= r1 / kChunkSize; ++cy)
        for (int cx = c0 / kChunkSize; cx <= c1 / kChunkSize; ++cx) {
            Chunk& chunk = chunks_[std::size_t(cy) * std::size_t(chunksX_) + std::size_t(cx)];
            if (chunk.tiles.empty()) continue;
            bool repaint = chunk.stale || !chunk.picture || chunk.imagesVersion != images;
            // An animated chunk is repainted only when some tile's frame differs from the one last
            // painted, not at every draw.
            if (!repaint && chunk.animated)
                repaint = std::any_of(chunk.tiles.begin(), chunk.tiles.end(), [&](const Tile& t) {
                    return t.animated && sets[t.tileset].frameAt(t.local, now) != t.shown;
                });
            if (repaint) {
                paint(chunk);
                ++chunksRedrawn_;
            }
            chunk.lastDrawn = draws_;
            ++chunksDrawn_;
            tilesDrawn_ += int(chunk.tiles.size());
            // The picture's top-left: its cells' top-left, raised by the margin for tall tiles.
            const float x = area.x + float(cx * kChunkSize) * cellW;
            const float y = top - float(cy * kChunkSize) * cellH + float(marginH_) / ppu;
            if (!oneToOne) {
                // The rectangle starts at its lower edge, so the picture's height is taken off its
                // top. The style keeps its default opaque setting in this case.
                const Rect rect{x, y - float(ph) / ppu, float(pw) / ppu, float(ph) / ppu};
                renderer.drawWorld(*chunk.picture, src, view.toTarget(rect), style);
                continue;
            }
            for (const Band& b : chunk.bands) {
                // Band rows count down from the picture's top, so the lower edge of a band at 4
                // with height 12 lies 16 pixels below it.
                const Rect rect{x, y - float(b.y + b.height) / ppu, float(pw) / ppu, float(b.height) / ppu};
                style.opaque = b.opaque;
                renderer.drawWorld(*chunk.picture, {0, float(b.y), float(pw), float(b.height)},
                                   view.toTarget(rect), style);
            }
        }
    // Runs after the loop, when the chunks just drawn carry the current count and stay. Looking
    // only every 64 draws, it lets a picture go 181 to 244 draws after its last use if each draw
    // gets this far.
    if (draws_ % 64 == 0) letGoOfUnseen();
}

}  // namespace booster
