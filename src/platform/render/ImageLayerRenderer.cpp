/*
 * Draws a map's image layer as one textured rectangle, or as a grid of copies where the layer
 * repeats. ready() looks up the layer and its texture and caches them; worldRect(), inView() and
 * draw() call it first, as they use what it caches. worldRect() places a single copy with
 * parallax, and the other two extend it along the repeating axes.
 */
#include "platform/render/ImageLayerRenderer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TileMapRenderer.h"

namespace booster {

void ImageLayerRenderer::describe(TypeBuilder<ImageLayerRenderer>& t) {
    t.field("map", &ImageLayerRenderer::map)
        .field("layer", &ImageLayerRenderer::layer)
        .field("color", &ImageLayerRenderer::color)
        .field("sortingOrder", &ImageLayerRenderer::sortingOrder);
}

bool ImageLayerRenderer::ready() const {
    if (!map) return false;
    // Looked up again only when the map or the layer name changes. Both are stored before the
    // lookup, so a failure is logged once rather than on every call.
    if (builtMap_ != map.get() || builtLayer_ != layer) {
        builtMap_ = map.get();
        builtLayer_ = layer;
        // Dropped first, so a failed lookup cannot leave the previous layer's picture on screen.
        texture_.reset();
        layer_ = map->layer(layer);
        if (layer_ && layer_->kind != MapLayer::Kind::Image) layer_ = nullptr;
        if (!layer_) {
            log::error(map->file() + ": no image layer \"" + layer + "\" to draw");
        } else {
            try {
                texture_ = engine().assets().get<MapImage>(layer_->image)->texture;
            } catch (const std::exception& e) {
                log::error(e.what());
            }
        }
    }
    return texture_ != nullptr;
}

Rect ImageLayerRenderer::worldRect(Vec2 viewCentre) const {
    if (!ready()) return {};
    const Vec2 topLeft = map->toWorld(layer_->offset) + parallaxShift(*map, *layer_, viewCentre);
    const float w = float(texture_->width()) / TileMap::kPixelsPerUnit;
    const float h = float(texture_->height()) / TileMap::kPixelsPerUnit;
    // The offset marks the top-left corner, but a world rectangle starts at its bottom and y
    // points up. A top at 5 with a height of 10 gives y -5.
    return {topLeft.x, topLeft.y - h, w, h};
}

bool ImageLayerRenderer::inView(const WorldView& view) const {
    if (!ready()) return false;
    if (layer_->repeatX && layer_->repeatY) return true;
    Rect r = worldRect(view.centre);
    const Rect seen = view.world();
    // Along a repeating axis the copies fill the view, so only the other axis can put the layer
    // out of sight.
    if (layer_->repeatX) r.x = seen.x, r.w = seen.w;
    if (layer_->repeatY) r.y = seen.y, r.h = seen.h;
    return view.overlaps(r);
}

void ImageLayerRenderer::draw(Renderer& renderer, const WorldView& view) {
    if (!ready()) return;
    const Rect one = worldRect(view.centre);
    // The tiling below divides by these sizes.
    if (one.w <= 0 || one.h <= 0) return;
    const Rect seen = view.world();
    // The copies that cover the view: from the one at or left of (below) its edge onwards.
    float x0 = one.x, y0 = one.y;
    int nx = 1, ny = 1;
    if (layer_->repeatX) {
        // With a copy at 0, 20 wide, and a view from -25 to 5, floor(-1.25) = -2 starts the row at
        // -40, and ceil(45 / 20) = 3 copies reach 20.
        x0 = one.x + std::floor((seen.x - one.x) / one.w) * one.w;
        nx = int(std::ceil((seen.x + seen.w - x0) / one.w));
    }
    if (layer_->repeatY) {
        y0 = one.y + std::floor((seen.y - one.y) / one.h) * one.h;
        ny = int(std::ceil((seen.y + seen.h - y0) / one.h));
    }
    QuadStyle style;
    const Color& tint = layer_->tint;
    // The layer's tint and this component's color multiply; the layer's opacity affects alpha
    // alone.
    style.color = {tint.r * color.r, tint.g * color.g, tint.b * color.b, tint.a * color.a * layer_->opacity};
    const Rect src{0, 0, float(texture_->width()), float(texture_->height())};
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            renderer.drawWorld(*texture_, src,
                               view.toTarget({x0 + float(i) * one.w, y0 + float(j) * one.h, one.w, one.h}),
                               style);
}

}  // namespace booster
