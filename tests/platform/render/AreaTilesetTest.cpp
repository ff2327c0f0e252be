// The laboratory areas' shipped art: each area's tileset is a Tiled tileset whose image matches
// its declared size, whose collision properties are booleans, whose animations play tiles it has,
// and whose named tiles are there for level designers to find; each area has parallax backdrops
// sized for the view.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Support.h"

namespace {

// Each name serves as the stem of a tileset file, as the "name" written inside that file and as
// the prefix of two backdrop images, so adding an area here demands those files as well.
const char* const kAreas[] = {"Lab_Reception", "Lab_Storage", "Lab_Greenhouse", "Lab_Basement",
                              "Lab_Furnace"};

struct PngSize {
    int width = 0, height = 0;
};

// Width and height from the PNG header, or 0 × 0 when the file is not a PNG.
PngSize pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing file or one shorter than 24 bytes leaves the stream failed, so both end in the
    // same 0 × 0 as a wrong signature.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G' ||
        std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return {};
    // PNG numbers are big-endian. The bytes are widened to unsigned before shifting so that a high
    // first byte does not overflow a signed int; 0, 0, 2, 128 gives 2 × 256 + 128 = 640.
    auto be = [&](int at) {
        return int(std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 |
                   std::uint32_t(h[at + 2]) << 8 | h[at + 3]);
    };
    return {be(16), be(20)};
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    // With exceptions off, malformed text yields a discarded value instead of a throw, and
    // is_object() is false for it.
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(AreaTileset, EachIsAValidTiledTilesetWithBooleanCollisionAndUniqueNames) {
    for (const char* area : kAreas) {
        SCOPED_TRACE(area);
        const auto dir = booster::test::assetsDir() / "tilesets";
        const auto j = readJson(dir / (std::string(area) + ".tsj"));
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j.at("type"), "tileset");
        EXPECT_EQ(j.at("name"), area);
        EXPECT_EQ(j.at("tilewidth"), 16);
        EXPECT_EQ(j.at("tileheight"), 16);
        const int columns = j.at("columns"), count = j.at("tilecount");
        // This has to stop the test, because columns is the divisor in the checks below.
        ASSERT_GT(columns, 0);
        // The last row must be full, which also makes the division for the image height exact.
        EXPECT_EQ(count % columns, 0);
        const PngSize png = pngSize(dir / j.at("image").get<std::string>());
        EXPECT_EQ(png.width, j.at("imagewidth").get<int>());
        EXPECT_EQ(png.height, j.at("imageheight").get<int>());
        // Tiles lie edge to edge without margin or spacing: 8 columns need an image exactly 128
        // pixels wide.
        EXPECT_EQ(png.width, columns * 16);
        EXPECT_EQ(png.height, count / columns * 16);

        // Both sets start empty for each area, so a name may recur in another tileset but not
        // within one.
        std::set<std::string> names;
        std::set<int> ids;
        for (const auto& tile : j.at("tiles")) {
            const int id = tile.at("id");
            EXPECT_TRUE(id >= 0 && id < count) << id;
            EXPECT_TRUE(ids.insert(id).second) << "tile " << id << " listed twice";
            bool solid = false, oneway = false;
            // at() throws when the key is absent, so a tile listed here needs a property list even
            // if it is empty.
            for (const auto& p : tile.at("properties")) {
                const std::string name = p.at("name");
                if (name == "solid" || name == "oneway") {
                    EXPECT_EQ(p.at("type"), "bool") << "tile " << id;
                    // Fatal, since get<bool>() on the next line would throw for another type.
                    ASSERT_TRUE(p.at("value").is_boolean()) << "tile " << id;
                    (name == "solid" ? solid : oneway) = p.at("value").get<bool>();
                } else if (name == "name") {
                    EXPECT_EQ(p.at("type"), "string");
                    EXPECT_TRUE(names.insert(p.at("value").get<std::string>()).second)
                        << "two tiles named " << p.at("value");
                }
            }
            // A one-way tile must be solid too; a tile with neither flag passes.
            EXPECT_TRUE(solid || !oneway) << "tile " << id << " is one-way but not solid";
            if (tile.contains("animation"))
                for (const auto& frame : tile.at("animation")) {
                    const int f = frame.at("tileid");
                    EXPECT_TRUE(f >= 0 && f < count) << "tile " << id << " animates to " << f;
                    EXPECT_GT(frame.at("duration").get<int>(), 0) << "tile " << id;
                }
        }
        for (const char* needed :
             {"floor_top_left", "floor_top", "floor_top_right", "floor_left", "floor_fill", "floor_right",
              "floor_bottom_left", "floor_bottom", "floor_bottom_right", "floor_inner_top_left", "wall_fill",
              "platform_left", "platform_mid", "platform_right", "ladder", "ladder_top", "backwall"})
            EXPECT_TRUE(names.count(needed)) << "no tile named " << needed;
    }
}

TEST(AreaTileset, CollisionMarksGroundPlatformsAndNothingBehind) {
    struct Case {
        const char* name;
        bool solid, oneway;
    };
    const Case cases[] = {
        {"floor_top", true, false},   {"wall_fill", true, false}, {"floor_inner_top_left", true, false},
        {"platform_mid", true, true}, {"ladder", false, false},   {"ladder_top", false, false},
        {"backwall", false, false}};
    for (const char* area : kAreas) {
        const auto j = readJson(booster::test::assetsDir() / "tilesets" / (std::string(area) + ".tsj"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(area) + " " + c.name);
            bool found = false, solid = false, oneway = false;
            for (const auto& tile : j.at("tiles")) {
                // A tile's properties may come in any order, so its flags are gathered first and
                // taken over once the whole list has shown whether the name matched.
                bool named = false, s = false, o = false;
                for (const auto& p : tile.at("properties")) {
                    if (p.at("name") == "name") named = p.at("value") == c.name;
                    if (p.at("name") == "solid") s = p.at("value").get<bool>();
                    if (p.at("name") == "oneway") o = p.at("value").get<bool>();
                }
                if (named) found = true, solid = s, oneway = o;
            }
            // Without this stop a missing "ladder" or "backwall" would pass, because the untouched
            // defaults equal the expected false and false.
            ASSERT_TRUE(found);
            EXPECT_EQ(solid, c.solid);
            EXPECT_EQ(oneway, c.oneway);
        }
    }
}

TEST(AreaBackdrop, EachAreaHasViewHighLayersThatRepeatInWholeViews) {
    for (const char* area : kAreas)
        for (const char* depth : {"far", "mid"}) {
            const auto file =
                booster::test::assetsDir() / "backgrounds" / (std::string(area) + "_" + depth + ".png");
            SCOPED_TRACE(file.string());
            const PngSize png = pngSize(file);
            EXPECT_EQ(png.height, 360);
            // An unreadable image reports width 0, and 0 % 640 is 0, so the remainder check alone
            // would let it through.
            EXPECT_GT(png.width, 0);
            EXPECT_EQ(png.width % 640, 0);
        }
}

}  // namespace
