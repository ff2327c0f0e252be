#pragma once
// The playing area of the loaded map, in world units: the map's rectangle, or the rectangle
// object of type "Bounds" when the map has one. The scene loader puts it on the object "Map";
// cameras that keep inside the level read it with mapBoundsOf().
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/render/Texture.h"

namespace booster {

class MapBounds : public Component {
  public:
    Vec2 min{};
    Vec2 max{};

    static void describe(TypeBuilder<MapBounds>& t);

    // x, y at the bottom-left corner.
    Rect rect() const { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
};

// The bounds of the map the running scene was built from, or none for a scene without a map.
const MapBounds* mapBoundsOf(const Engine& engine);

}  // namespace booster
