#include "platform/render/MapBounds.h"

#include "platform/core/Engine.h"

namespace booster {

void MapBounds::describe(TypeBuilder<MapBounds>& t) {
    t.field("min", &MapBounds::min).field("max", &MapBounds::max);
}

const MapBounds* mapBoundsOf(const Engine& engine) {
    // Cameras ask every frame: a walk, not a copy of the list.
    const MapBounds* found = nullptr;
    engine.each<MapBounds>([&](const MapBounds& b) {
        if (!found && b.enabled()) found = &b;
    });
    return found;
}

}  // namespace booster
