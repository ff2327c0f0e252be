// The basic tileset: today's tiles (grass, dirt, stone, the wooden platform, ladder, water and
// quicksand) as a Tiled tileset, cut from the "tiles" sheet the generator has just written, so
// that the two never drift apart. Ground tiles are "solid"; the platform is solid only from above.
#include <stb_image.h>

#include <cstdio>
#include <memory>

#include "ArtKit.h"

namespace {

using namespace artgen;

void writeBasicTileset(const std::filesystem::path& sprites) {
    const std::filesystem::path sheet = sprites / "tiles.png";
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> px(stbi_load(sheet.string().c_str(), &w, &h, &n, 4),
                                                 stbi_image_free);
    if (!px) {
        std::fprintf(stderr, "cannot read %s for the basic tileset\n", sheet.string().c_str());
        return;
    }
    const int columns = w / kPixelsPerUnit;
    auto tile = [&](int index) {
        return [&, index](Canvas& c) {
            const int x0 = (index % columns) * kPixelsPerUnit, y0 = (index / columns) * kPixelsPerUnit;
            for (int y = 0; y < kPixelsPerUnit; ++y)
                for (int x = 0; x < kPixelsPerUnit; ++x) {
                    const stbi_uc* p =
                        px.get() + (std::size_t(y0 + y) * std::size_t(w) + std::size_t(x0 + x)) * 4;
                    c.set(x, y, {p[0], p[1], p[2], p[3]});
                }
        };
    };
    auto named = [](nlohmann::json props, const char* name) {
        props.push_back({{"name", "name"}, {"type", "string"}, {"value", name}});
        return props;
    };
    // The same places as in the sheet: tile id = frame index.
    struct Entry {
        const char* name;
        nlohmann::json properties;
    };
    const Entry entries[] = {
        {"grass", Tileset::solid()},
        {"dirt", Tileset::solid()},
        {"stone", Tileset::solid()},
        {"platform", Tileset::oneWay()},
        {"ladder", nlohmann::json::array()},
        {"water_top_0", nlohmann::json::array()},
        {"water_top_1", nlohmann::json::array()},
        {"water", nlohmann::json::array()},
        {"quicksand_top", nlohmann::json::array()},
        {"quicksand", nlohmann::json::array()},
    };
    Tileset set("Basic", 8, 2);
    for (int i = 0; i < int(std::size(entries)); ++i)
        set.add(i, tile(i), named(entries[i].properties, entries[i].name));
    set.write(sprites.parent_path() / "tilesets");
}

}  // namespace

static artgen::RegisterSheet reg("basic tileset", writeBasicTileset);
