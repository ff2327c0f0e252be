/*
 * Builds maps as JSON text and turns them into objects the renderer can draw. SetUp first puts the
 * tileset and its image in the asset folder, because the map text refers to them by relative path.
 * A test then joins layer strings into a map, has it read back and attaches a renderer to a layer
 * by name. Reading and attaching both use the inherited fixture's engine, which must exist by
 * then.
 */
#pragma once
// Small maps drawn by the software renderer: a tileset "t" of four 16 × 16 tiles in the fixture's
// asset folder (0: quadrants red, blue / green, white; 1: red; 2: blue; 3: green, animated to
// blue and back every 0.1 s), and maps of
// one or more layers written inline.
#include <string>

#include "RenderFixture.h"
#include "platform/core/TileMap.h"
#include "platform/render/ImageLayerRenderer.h"
#include "platform/render/TileMapRenderer.h"

namespace booster::test {

class MapScene : public RenderScene {
  protected:
    void SetUp() override {
        RenderScene::SetUp();
        std::vector<Texture::Pixel> px(64 * 16, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) {
                // Column 37, for example, is tile 2 at its inner column 5.
                const int tile = x / 16, lx = x % 16;
                // Tile 0 gets a placeholder here and its quadrants on the next line.
                Texture::Pixel p = tile == 1 ? kR : tile == 2 ? kB : tile == 3 ? kG : 0;
                if (tile == 0) p = y < 8 ? (lx < 8 ? kR : kB) : (lx < 8 ? kG : kW);
                px[std::size_t(y * 64 + x)] = p;
            }
        writePng(root / "tilesets" / "t.png", 64, 16, px);
        dir.write("assets/tilesets/t.tsj", R"({"type": "tileset", "name": "t", "image": "t.png",
            "imagewidth": 64, "imageheight": 16, "tilewidth": 16, "tileheight": 16, "columns": 4,
            "tilecount": 4, "tiles": [{"id": 1, "properties": [{"name": "solid", "type": "bool", "value": true}]},
                                      {"id": 2, "properties": [{"name": "solid", "type": "bool", "value": true},
                                                               {"name": "oneway", "type": "bool", "value": true}]},
                                      {"id": 3, "animation": [{"tileid": 3, "duration": 100}, {"tileid": 2, "duration": 100}]}]})");
    }

    // A map of `w` × `h` tiles with the given layers (a JSON list's inside).
    static std::string mapJson(int w, int h, const std::string& layers, const std::string& extra = "") {
        // With firstgid 1, cell value 0 is empty and value 1 is tile 0, so the animated tile 3 is
        // written as 4.
        return R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": )" +
               std::to_string(w) + R"(, "height": )" + std::to_string(h) +
               R"(, "tilewidth": 16, "tileheight": 16,
            "tilesets": [{"firstgid": 1, "source": "../tilesets/t.tsj"}], "layers": [)" +
               layers + "]" + extra + "}";
    }
    // Cells run row by row and should number w × h, which is not checked here. The extra text goes
    // in before the closing brace and so must bring its own leading comma.
    static std::string tileLayer(const std::string& name, int w, int h,
                                 const std::vector<std::uint32_t>& data, const std::string& extra = "") {
        std::string d;
        for (std::uint32_t v : data) d += (d.empty() ? "" : ",") + std::to_string(v);
        return R"({"type": "tilelayer", "id": 1, "name": ")" + name + R"(", "width": )" + std::to_string(w) +
               R"(, "height": )" + std::to_string(h) + R"(, "data": [)" + d + "]" + extra + "}";
    }

    // The text is also saved, giving the map a real path beside the tilesets folder. Two maps in
    // one test need different names, or the second overwrites the first file.
    TileMapRef readMap(const std::string& json, const std::string& name = "m") {
        const auto file = dir.write("assets/maps/" + name + ".tmj", json);
        return TileMap::read(engine->assets(), nlohmann::json::parse(json), file);
    }

    // The layer name must match one in the map; it also names the new object.
    TileMapRenderer& layerRenderer(const TileMapRef& map, const std::string& layer, int order = 0) {
        auto& r = engine->createObject(layer).add<TileMapRenderer>();
        r.map = map;
        r.layer = layer;
        r.sortingOrder = order;
        return r;
    }
};

}  // namespace booster::test
