#include "platform/render/MapBounds.h"

#include "platform/core/Engine.h"

namespace booster {

void MapBounds::describe(TypeBuilder<MapBounds>& t) {
    t.field("min", &MapBounds::min).field("max", &MapBounds::max);
}

const MapBounds* mapBoundsOf(const Engine& engine) {
    for (const MapBounds* b : engine.findAll<MapBounds>())
        if (b->enabled()) return b;
    return nullptr;
}

}  // namespace booster
