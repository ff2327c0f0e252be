#pragma once
// What a map adds to the scene that names it, written as the scene file's own object entries so
// that the scene loader reads them with every check it makes of a scene:
//   - "Map": the map's playing area (MapBounds), for cameras to keep inside;
//   - one object per tile layer, drawn by a TileMapRenderer, with TileColliders built from the
//     tiles the tilesets mark "solid" (merged into few boxes), on the physics layer the map layer
//     is named after or names in its "physicsLayer" property; tiles marked "oneway" as well get a
//     one-way TileCollider of their own;
//   - one object per image layer, drawn by an ImageLayerRenderer;
//   - one template include per object of the object layers: the object's type names the
//     template, its custom properties set the fields of the template's root components, its
//     rectangle sizes the root's BoxCollider and a polyline gives a path (movementVector).
// See docs/level-design.md.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace booster {

class LoadContext;
class TileMap;

struct MapSceneEntry {
    std::vector<std::string> place;  // where in the map it comes from, for messages
    nlohmann::json object;           // an object entry of a scene file
};

// Fails through `ctx` (which should name the map file) on what the map cannot mean.
std::vector<MapSceneEntry> mapSceneEntries(const TileMap& map, const std::string& mapName, LoadContext& ctx);

// The id a map object gets in the scene, for references: "map:<object id>".
std::string mapObjectId(int objectId);

}  // namespace booster
