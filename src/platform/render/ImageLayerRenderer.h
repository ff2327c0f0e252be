#pragma once
// Draws one image layer of a map (see TileMap): a background picture at the layer's offset,
// 16 image pixels to the world unit, following the camera by the layer's parallax factor and,
// where the layer repeats, tiled across the whole view in that direction.
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/TileMap.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldDrawable.h"

namespace booster {

class ImageLayerRenderer : public WorldDrawable {
  public:
    TileMapRef map;
    std::string layer;  // the image layer's name in the map
    Color color = Color::white();
    int sortingOrder = -100;

    static void describe(TypeBuilder<ImageLayerRenderer>& t);

    int drawOrder() const override { return sortingOrder; }
    bool inView(const WorldView& view) const override;
    void draw(Renderer& renderer, const WorldView& view) override;

    // One copy of the image for a camera centred at `viewCentre`, parallax included.
    Rect worldRect(Vec2 viewCentre) const;

  private:
    bool ready() const;

    mutable const TileMap* builtMap_ = nullptr;
    mutable std::string builtLayer_;
    mutable const MapLayer* layer_ = nullptr;
    mutable TextureRef texture_;
};

}  // namespace booster
