// Tiled maps: the map document with its tilesets read and checked, then turned into the scene
// entries the scene loader builds (those entries are what the scene target already covers).
#include "FuzzSupport.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/MapScene.h"
#include "platform/core/Reflection.h"
#include "platform/core/TileMap.h"

using namespace booster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine& engine = fuzz::shippedEngine();
    // The map is never read from this place; its tilesets and images are found relative to it.
    static const auto file = fuzz::shippedAssets() / "maps" / "Fuzz.tmj";
    try {
        auto json = parseJson(fuzz::text(data, size), "Fuzz.tmj");
        auto map = TileMap::read(engine.assets(), json, file);
        LoadContext ctx(engine, file.string());
        auto entries = mapSceneEntries(*map, "Fuzz", ctx);
        (void)entries;
    } catch (const LoadError&) {
    }
    return 0;
}
