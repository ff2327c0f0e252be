// Tile layers and image layers drawn into memory: the flip bits, chunks in view only, parallax,
// offset, opacity and tint, and the drawing order among sprites.
#include "MapFixture.h"

namespace booster::test {
namespace {

// With the camera centred on the single tile of a 1 × 1 map, its quadrant centres are at image
// pixels 6 and 9, as in the sprite tests.
struct FlipCase {
    const char* name;
    std::uint32_t flags;
    Color topLeft, topRight, bottomLeft, bottomRight;
};

class Flips : public MapScene, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(Flips, QuadrantsLandWhereTiledPutsThem) {
    const FlipCase& c = GetParam();
    start();
    camera->object().setPosition({0.5f, 0.5f, -10});
    layerRenderer(readMap(mapJson(1, 1, tileLayer("Tiles", 1, 1, {1u | c.flags}))), "Tiles");
    frame();
    EXPECT_TRUE(near(px(6, 6), c.topLeft)) << str(px(6, 6));
    EXPECT_TRUE(near(px(9, 6), c.topRight)) << str(px(9, 6));
    EXPECT_TRUE(near(px(6, 9), c.bottomLeft)) << str(px(6, 9));
    EXPECT_TRUE(near(px(9, 9), c.bottomRight)) << str(px(9, 9));
    EXPECT_TRUE(near(px(5, 6), kBlack)) << "nothing outside the tile";
}

using namespace gid;
INSTANTIATE_TEST_SUITE_P(
    TileMap, Flips,
    ::testing::Values(FlipCase{"none", 0, kRed, kBlue, kGreen, kWhite},
                      FlipCase{"x", kFlipX, kBlue, kRed, kWhite, kGreen},
                      FlipCase{"y", kFlipY, kGreen, kWhite, kRed, kBlue},
                      FlipCase{"xy", kFlipX | kFlipY, kWhite, kGreen, kBlue, kRed},
                      FlipCase{"diagonal", kFlipDiagonal, kRed, kGreen, kBlue, kWhite},
                      FlipCase{"diagonalX", kFlipDiagonal | kFlipX, kGreen, kRed, kWhite, kBlue},
                      FlipCase{"diagonalY", kFlipDiagonal | kFlipY, kBlue, kWhite, kRed, kGreen},
                      FlipCase{"all", kFlipDiagonal | kFlipX | kFlipY, kWhite, kBlue, kGreen, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapScene, OnlyTheChunksInViewAreDrawn) {
    start();
    // 100 × 40 tiles of red: 7 × 3 chunks. The view (4 × 4 units) fits in one chunk.
    auto map = readMap(mapJson(100, 40, tileLayer("Tiles", 100, 40, std::vector<std::uint32_t>(4000, 2))));
    auto& layer = layerRenderer(map, "Tiles");
    camera->object().setPosition({8, 32, -10});
    frame();
    EXPECT_EQ(layer.chunksDrawn(), 1);
    EXPECT_EQ(layer.tilesDrawn(), 256);
    EXPECT_TRUE(near(px(1, 1), kRed) && near(px(15, 15), kRed));
    camera->object().setPosition({16, 24, -10});  // on the corner of four chunks
    frame();
    EXPECT_EQ(layer.chunksDrawn(), 4);
    camera->object().setPosition({-10, 5, -10});  // left of the map
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack));
}

TEST_F(MapScene, ParallaxOffsetOpacityAndTintPlaceAndColourTheLayer) {
    start();
    // Two tiles wide: red at column 0, blue at column 1; the layer is moved one tile right and
    // follows half of the camera's movement away from the map's left edge, so with the camera
    // at x the red tile spans 1 + x/2 .. 2 + x/2.
    auto map =
        readMap(mapJson(2, 1, tileLayer("Tiles", 2, 1, {2, 3}, R"(, "offsetx": 16, "parallaxx": 0.5)")));
    layerRenderer(map, "Tiles");
    camera->object().setPosition({1.5f, 0.5f, -10});
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack)) << "without parallax the red tile would be here: " << str(px(8, 8));
    camera->object().setPosition({3, 0.5f, -10});
    frame();
    EXPECT_TRUE(near(px(8, 8), kRed)) << str(px(8, 8));
    camera->object().setPosition({5, 0.5f, -10});
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlue)) << str(px(8, 8));

    auto tinted =
        readMap(mapJson(1, 1, tileLayer("Tiles", 1, 1, {1}, R"(, "opacity": 0.5, "tintcolor": "#ff00ff00")")),
                "tinted");
    engine->remove(*engine->find("Tiles"));
    layerRenderer(tinted, "Tiles");
    camera->object().setPosition({0.5f, 0.5f, -10});
    frame();
    // White through a green tint at half opacity over black; red through green is black.
    EXPECT_TRUE(near(px(9, 9), {0, 0.5f, 0, 1})) << str(px(9, 9));
    EXPECT_TRUE(near(px(6, 6), kBlack)) << str(px(6, 6));
}

TEST_F(MapScene, TileLayersInterleaveWithSpritesBySortingOrder) {
    start();
    camera->object().setPosition({0.5f, 0.5f, -10});
    auto map = readMap(mapJson(1, 1, tileLayer("Front", 1, 1, {2}) + "," + tileLayer("Back", 1, 1, {4})));
    layerRenderer(map, "Back", -1);
    sprite("test/blue", {0.5f, 0.5f, 0});
    auto& front = layerRenderer(map, "Front", 1);
    frame();
    EXPECT_TRUE(near(px(8, 8), kRed));
    front.sortingOrder = -2;
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlue));
    engine->remove(*engine->find("test/blue"));
    frame();
    EXPECT_TRUE(near(px(8, 8), kGreen)) << "the back layer over the front one now";
}

TEST_F(MapScene, AnimatedTilesPlayTheirFramesOnTheGameClock) {
    start();
    camera->object().setPosition({0.5f, 0.5f, -10});
    auto& layer = layerRenderer(readMap(mapJson(1, 1, tileLayer("Tiles", 1, 1, {4}))), "Tiles");
    frame();
    EXPECT_TRUE(near(px(8, 8), kGreen)) << str(px(8, 8));
    frame();
    EXPECT_EQ(layer.chunksRedrawn(), 0) << "the same frame of the animation";
    for (int i = 0; i < 4; ++i) frame();  // 0.12 s
    EXPECT_TRUE(near(px(8, 8), kBlue)) << str(px(8, 8));
    engine->setTimeScale(0);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(near(px(8, 8), kBlue)) << "paused: " << str(px(8, 8));
    engine->setTimeScale(1);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(near(px(8, 8), kGreen)) << "round again: " << str(px(8, 8));
}

TEST_F(MapScene, AChunksPictureFollowsItsTilesAndTilesetImage) {
    start();
    camera->object().setPosition({0.5f, 0.5f, -10});
    auto map = readMap(mapJson(40, 1, tileLayer("Tiles", 40, 1, std::vector<std::uint32_t>(40, 2))));
    auto& layer = layerRenderer(map, "Tiles");
    frame();
    EXPECT_EQ(layer.chunksRedrawn(), 1);
    frame();
    EXPECT_EQ(layer.chunksRedrawn(), 0) << "nothing changed: the picture is drawn as it is";
    EXPECT_TRUE(near(px(8, 8), kRed));

    struct Step {
        const char* what;
        std::uint32_t tile;
        Color topLeft, bottomRight;
    };
    for (const Step& s :
         {Step{"another tile", 3, kBlue, kBlue}, Step{"flipped", 1 | gid::kFlipX, kBlue, kGreen},
          Step{"turned", 1 | gid::kFlipDiagonal | gid::kFlipX, kGreen, kBlue},
          Step{"none", 0, kBlack, kBlack}}) {
        layer.setTile(0, 0, s.tile);
        EXPECT_EQ(layer.tile(0, 0), s.tile);
        frame();
        EXPECT_EQ(layer.chunksRedrawn(), 1) << s.what;
        EXPECT_TRUE(near(px(6, 6), s.topLeft)) << s.what << " " << str(px(6, 6));
        EXPECT_TRUE(near(px(9, 9), s.bottomRight)) << s.what << " " << str(px(9, 9));
    }
    layer.setTile(40, 0, 2);  // outside the layer
    layer.setTile(-1, 0, 2);
    EXPECT_EQ(layer.tile(40, 0), 0u);
    EXPECT_EQ(map->layer("Tiles")->tileAt(0, 0), 2u) << "the map itself stays as read";

    // The tileset's pixels change: every chunk showing it is painted again.
    layer.setTile(0, 0, 2);
    frame();
    auto image = engine->assets().get<MapImage>("tilesets/t.png")->texture;
    image->setPixels(std::vector<Texture::Pixel>(64 * 16, kY));
    frame();
    EXPECT_EQ(layer.chunksRedrawn(), 1);
    EXPECT_TRUE(near(px(8, 8), kYellow)) << str(px(8, 8));

    // Out of view long enough for its picture to be let go, changed meanwhile, and back.
    camera->object().setPosition({30, 0.5f, -10});
    for (int i = 0; i < 300; ++i) frame();
    layer.setTile(0, 0, 0);
    camera->object().setPosition({0.5f, 0.5f, -10});
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack)) << str(px(8, 8));
    EXPECT_TRUE(near(px(13, 8), kYellow)) << "the next tile " << str(px(13, 8));
}

TEST_F(MapScene, ATallTileReachesIntoTheChunkAboveAndCoversItsTiles) {
    // A 16 × 32 tile (yellow over white) on the top row of the second row of chunks, under a red
    // tile on the last row of the first: Tiled draws later rows over earlier ones.
    std::vector<Texture::Pixel> tall(16 * 32, kW);
    std::fill(tall.begin(), tall.begin() + 16 * 16, kY);
    writePng(root / "tilesets" / "tall.png", 16, 32, tall);
    dir.write("assets/tilesets/tall.tsj", R"({"type": "tileset", "name": "tall", "image": "tall.png",
        "imagewidth": 16, "imageheight": 32, "tilewidth": 16, "tileheight": 32, "columns": 1, "tilecount": 1})");
    start(64, 64, 2);  // 16 image pixels per unit: one per map pixel
    std::vector<std::uint32_t> cells(17 * 17, 0);
    cells[15 * 17] = 2;  // red, column 0, row 15: y 1..2
    cells[16 * 17] = 5;  // tall, column 0, row 16: y 0..2
    std::string json = mapJson(17, 17, tileLayer("Tiles", 17, 17, cells));
    const std::string one = R"("source": "../tilesets/t.tsj"})";
    json.replace(json.find(one), one.size(), one + R"(, {"firstgid": 5, "source": "../tilesets/tall.tsj"})");
    layerRenderer(readMap(json), "Tiles");
    camera->object().setPosition({0.5f, 1, -10});  // y 3 at the top row, y 0 at row 48
    frame();
    EXPECT_TRUE(near(px(32, 24), kYellow)) << "over the red tile above: " << str(px(32, 24));
    EXPECT_TRUE(near(px(32, 40), kWhite)) << str(px(32, 40));
    EXPECT_TRUE(near(px(32, 8), kBlack)) << str(px(32, 8));
    EXPECT_TRUE(near(px(20, 24), kBlack)) << "left of the column " << str(px(20, 24));
}

TEST_F(MapScene, ImageLayersRepeatAcrossTheViewAndFollowByTheirParallax) {
    writePng(root / "backgrounds" / "stripe.png", 16, 16, std::vector<Texture::Pixel>(256, kY));
    start();
    auto map = readMap(mapJson(
        10, 10, R"({"type": "imagelayer", "id": 3, "name": "Sky", "image": "../backgrounds/stripe.png",
        "repeatx": true, "parallaxx": 0, "offsety": 16})"));
    auto& sky = engine->createObject("Sky").add<ImageLayerRenderer>();
    sky.map = map;
    sky.layer = "Sky";
    // The image is one unit high, from y = 9 down to 8 (the map is 10 high, offset one tile).
    camera->object().setPosition({0, 8.5f, -10});
    frame();
    for (int x : {0, 5, 15}) EXPECT_TRUE(near(px(x, 8), kYellow)) << x;
    EXPECT_TRUE(near(px(8, 2), kBlack)) << "above the image";
    camera->object().setPosition({500, 8.5f, -10});
    frame();
    EXPECT_TRUE(near(px(0, 8), kYellow) && near(px(15, 8), kYellow)) << "repeats wherever the camera goes";
}

}  // namespace
}  // namespace booster::test
