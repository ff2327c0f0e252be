// Scenes that name a Tiled map: the map's layers, collision and objects built through the scene
// loader, broken maps reported with the map file, layer and object, and every shipped map
// rendered by Tiled's own tmxrasterizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/Options.h"
#include "app/Setup.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/physics/TileCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/MapBounds.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TileMapRenderer.h"
#include "support/Support.h"
#include "world/Make_Moving_Platform.h"
#include "world/Trigger_Zone_Enable.h"
#include "world/Win_On_Collision.h"

namespace booster::test {
namespace {

namespace fs = std::filesystem;

// An asset folder of the real templates, art and tilesets, with maps and scenes of its own.
class MapLevel : public ::testing::Test {
  public:
    // Prepares an asset folder in which only maps and scenes differ from the shipped one. Those
    // two are left out of the copied list on purpose: a hard link shares its contents with the
    // original, so writing in place to a linked file would change the shipped asset. Tests should
    // write only into folders that are not linked.
    void SetUp() override {
        root = dir.path() / "assets";
        fs::create_directories(root);
        // Hard links where the file system allows (the game refuses names that resolve outside
        // its asset folder, so symbolic links to the shipped folders would not do), else copies.
        for (const char* sub : {"settings", "templates", "sprites", "anim", "audio", "fonts", "input",
                                "tilesets", "backgrounds"}) {
            // With an error code the copy reports failure instead of throwing, which leaves room
            // for the fallback, for example when the temporary folder is on another file system
            // and hard links are impossible.
            std::error_code ec;
            fs::copy(assetsDir() / sub, root / sub,
                     fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
            // A failed attempt may have left some files behind, and a plain copy refuses to
            // replace existing ones, so the folder is emptied first. The second copy has no error
            // code: if it fails too, it throws and the test fails.
            if (ec) {
                fs::remove_all(root / sub);
                fs::copy(assetsDir() / sub, root / sub, fs::copy_options::recursive);
            }
        }
        // The list can stay empty because load() opens its scene by path, not by a name or index
        // from this list.
        dir.write("assets/scenes/build.json", R"({"scenes": []})");
    }

    // Writes the map and the scene, then builds a headless engine and loads the scene, in that
    // order, since the types and subsystems must be in place before objects are made. The default
    // scene holds only Level_Complete, which the Goal objects in the maps refer to by name. Errors
    // from the loader pass through to the caller, and the BrokenMaps tests rely on that.
    void load(const std::string& map,
              const std::string& scene = R"({"map": "Level", "objects": [{"name": "Level_Complete"}]})") {
        // The file names are fixed, and the expected places in the broken cases spell them out, so
        // renaming either file means changing those texts too.
        dir.write("assets/maps/Level.tmj", map);
        dir.write("assets/scenes/Level.json", scene);
        engine = std::make_unique<Engine>(EngineConfig{root, 1, true});
        app::registerAllTypes(engine->types());
        app::Options o;
        o.headless = true;
        app::setUpSubsystems(*engine, o, dir.path() / "data");
        engine->loadSceneFile(root / "scenes" / "Level.json");
    }

    // A 10 × 6 map on the Basic tileset: grass along the bottom row, a one-way platform of three
    // tiles in row 2, and the objects given.
    static std::string map(const std::string& objects, const std::string& extraLayers = "") {
        std::string data;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 10; ++c) {
                // Ids count from firstgid 1, so 1 is the tileset's first tile, 4 its fourth and 0
                // an empty cell. Rows run from the top: row 5 becomes the ground between y 0 and
                // 1, and row 2 the platform between y 3 and 4.
                const int g = r == 5 ? 1 : (r == 2 && c >= 3 && c <= 5) ? 4 : 0;
                // The comma goes before every number but the first, giving 60 numbers without
                // spaces. Some broken cases search for exact pieces of this text, such as "[0,"
                // and "1,1,1", so its format must not change.
                data += (data.empty() ? "" : ",") + std::to_string(g);
            }
        // Both arguments are pasted in as raw JSON. `objects` is the inside of an array and may be
        // empty, while `extraLayers` follows a finished layer and so must begin with its own
        // comma.
        return R"({"type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false,
            "width": 10, "height": 6, "tilewidth": 16, "tileheight": 16,
            "tilesets": [{"firstgid": 1, "source": "../tilesets/Basic.tsj"}],
            "layers": [{"type": "tilelayer", "id": 1, "name": "Ground", "width": 10, "height": 6, "data": [)" +
               data + R"(]},
                       {"type": "objectgroup", "id": 2, "name": "Objects", "objects": [)" +
               objects + "]}" + extraLayers + "]}";
    }

    // Members are destroyed in reverse order, so the engine goes before the folder it was loaded
    // from. Keep `dir` declared ahead of `engine`.
    TempDir dir;
    fs::path root;
    std::unique_ptr<Engine> engine;
};

TEST_F(MapLevel, ObjectsBecomeTheirTemplatesWithPropertiesReferencesAndShapes) {
    // Positions are in pixels with y down, in a map 160 wide and 96 high, and 16 pixels make one
    // unit. A pixel y therefore becomes (96 - y) / 16. The trigger names the door by its map id,
    // while the goal names an object of the scene by its name.
    load(map(R"(
        {"id": 1, "name": "Door_1", "type": "Door", "point": true, "x": 128, "y": 80},
        {"id": 2, "name": "Door_1_Trigger", "type": "Trigger_Zone", "x": 48, "y": 16, "width": 16, "height": 64,
         "properties": [{"name": "behaviourToEnable", "type": "object", "value": 1}]},
        {"id": 3, "type": "Goal", "point": true, "x": 144, "y": 80,
         "properties": [{"name": "Win_On_Collision.levelCompleteTransitionObject", "type": "string", "value": "Level_Complete"}]},
        {"id": 4, "name": "Lift", "type": "Moving_Platform", "x": 32, "y": 32,
         "polyline": [{"x": 0, "y": 0}, {"x": 64, "y": -16}],
         "properties": [{"name": "speed", "type": "float", "value": 3.5}]},
        {"id": 5, "type": "Bounds", "x": 16, "y": 0, "width": 128, "height": 96})"));

    SceneObject* door = engine->find("Door_1");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->position().xy(), (Vec2{8, 1})) << "map pixels (128, 80), y up from the bottom";

    SceneObject* trigger = engine->find("Door_1_Trigger");
    ASSERT_NE(trigger, nullptr);
    // The rectangle is the collider's box (1 × 4 units, centred at 3.5, 3), whose offset in the
    // template lifts it 2 above the root.
    EXPECT_EQ(trigger->get<BoxCollider>()->size(), (Vec2{1, 4}));
    // Across, (48 + 8) / 16 gives 3.5. The rectangle runs from 16 to 80 pixels down, which is y 5
    // to y 1 with its centre at 3, and taking off the template's offset of 2 leaves the root at 1.
    EXPECT_EQ(trigger->position().xy(), (Vec2{3.5f, 1}));
    auto* enable = trigger->get<Trigger_Zone_Enable>();
    ASSERT_NE(enable->behaviourToEnable.get(), nullptr);
    EXPECT_EQ(&enable->behaviourToEnable->object(), door) << "the object property names map object 1";

    // Map object 3 has no name, so it is found under its type. Its property is written with the
    // component's name in front, where the trigger's gives the field alone; both forms have to
    // work.
    SceneObject* goal = engine->find("Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->get<Win_On_Collision>()->levelCompleteTransitionObject.get(),
              engine->find("Level_Complete"));

    SceneObject* lift = engine->find("Lift");
    ASSERT_NE(lift, nullptr);
    // The start (32, 32) becomes x 32 / 16 = 2 and y (96 - 32) / 16 = 4. The second point is
    // relative to it, so (64, -16) is a movement of 4 to the right and 1 up.
    EXPECT_EQ(lift->position().xy(), (Vec2{2, 4})) << "at the path's first point";
    auto* moving = lift->get<Make_Moving_Platform>();
    EXPECT_EQ(moving->movementVector, (Vec2{4, 1})) << "to its last point, y up";
    EXPECT_FLOAT_EQ(moving->speed, 3.5f);

    const MapBounds* bounds = mapBoundsOf(*engine);
    ASSERT_NE(bounds, nullptr);
    // The rectangle spans x 16 to 144 and the map's full height of 96 pixels, which gives 1 to 9
    // and 0 to 6 in units.
    EXPECT_EQ(bounds->min, (Vec2{1, 0}));
    EXPECT_EQ(bounds->max, (Vec2{9, 6}));
}

TEST_F(MapLevel, SolidTilesMergeIntoFewBoxesOnTheLayerTheMapLayerNames) {
    load(map(""));
    SceneObject* ground = engine->find("Ground");
    ASSERT_NE(ground, nullptr);
    // The map layer is called Ground like a physics layer, and that match is what gives it
    // collision; compare the Decoration layer in the next test.
    EXPECT_EQ(ground->layer(), engine->layers().index("Ground"));
    ASSERT_NE(ground->get<TileMapRenderer>(), nullptr);
    auto* solid = ground->get<TileCollider>();
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->oneWay());
    // A merged rectangle is column, row, width and height in cells, with rows counted from the
    // top, so the ground starts at column 0 of row 5. One box also leaves no seams between
    // neighbouring tiles.
    EXPECT_EQ(solid->mergedCells(), (std::vector<TileCollider::CellRect>{{0, 5, 10, 1}}))
        << "ten tiles, one box";
    // The same box in world units: row 5 of 6 from the top is the lowest one, so it must lie
    // between y 0 and 1. This catches a flipped row, which the cell rectangle above would not
    // show.
    const Bounds b = solid->bounds();
    EXPECT_NEAR(b.min().y, 0, 1e-4);
    EXPECT_NEAR(b.max().y, 1, 1e-4);
    EXPECT_NEAR(b.max().x, 10, 1e-4);

    // One collider is either one-way or solid as a whole, so the platform tiles get an object of
    // their own, named after the layer with _OneWay added. It stays on the same physics layer as
    // the solid part.
    SceneObject* oneWay = engine->find("Ground_OneWay");
    ASSERT_NE(oneWay, nullptr);
    auto* platform = oneWay->get<TileCollider>();
    EXPECT_TRUE(platform->oneWay());
    EXPECT_EQ(platform->mergedCells(), (std::vector<TileCollider::CellRect>{{3, 2, 3, 1}}));
    EXPECT_EQ(oneWay->layer(), ground->layer());
}

TEST_F(MapLevel, LayersNotNamedAfterAPhysicsLayerOnlyDraw) {
    // One number and 59 more make the 60 that a 10 × 6 layer needs; any other count is refused, as
    // the shortData case shows.
    std::string data = "1";
    for (int i = 1; i < 60; ++i) data += ",1";
    load(map("",
             R"(, {"type": "tilelayer", "id": 3, "name": "Decoration", "width": 10, "height": 6, "data": [)" +
                 data + "]}"));
    SceneObject* deco = engine->find("Decoration");
    ASSERT_NE(deco, nullptr);
    EXPECT_NE(deco->get<TileMapRenderer>(), nullptr);
    EXPECT_EQ(deco->get<TileCollider>(), nullptr) << "grass is solid, but not on a drawing layer";
}

// A level that sets no camera bounds keeps its view inside the map (10 × 6 units); bounds set by
// hand still win.
TEST_F(MapLevel, TheFollowCameraKeepsTheViewInsideAMapThatSetsNoBounds) {
    // Zero damping puts the camera at its target without easing, so the positions below can be
    // checked exactly after a few frames. An orthographicSize of 2 is half the height of the view,
    // making it 4 units high.
    load(map(""), R"({"map": "Level", "objects": [
        {"name": "Level_Complete"},
        {"name": "Player", "position": [5, 3]},
        {"name": "GUI_Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 2}}]},
        {"name": "CM_Camera", "components": [{"type": "FollowCamera",
         "fields": {"follow": "Player", "camera": "GUI_Camera", "damping": [0, 0]}}]}]})");
    SceneObject* player = engine->find("Player");
    const Camera* camera = engine->findComponent<Camera>("GUI_Camera");
    auto* follow = engine->findComponent<FollowCamera>("CM_Camera");
    ASSERT_TRUE(player && camera && follow);
    runFrames(*engine, 1);
    // With a renderer present the view could have another shape, and the limits computed below
    // depend on the screen's proportions.
    ASSERT_EQ(engine->system<Renderer>(), nullptr) << "headless without a picture: a 1920 × 1080 screen";
    const PixelSize view = screenSizeOf(*engine);
    // At 1920 × 1080 the half width is 2 × 1920 / 1080, about 3.56, so the view is about 7.11
    // units wide and has room to move inside the map's 10.
    const Vec2 half{2.0f * float(view.width) / float(view.height), 2};
    ASSERT_LT(2 * half.x, 10) << "the view must be smaller than the map for this test";
    struct Case {
        Vec2 player;
        Vec2 view;
    };
    // The camera's centre may range over x 3.56 to 6.44 and y 2 to 4. In the middle it sits on the
    // player, far outside it stops in the bottom left or top right corner, and at (1, 5.5) both
    // axes are held although the player is still inside the map.
    for (const Case& c : {Case{{5, 3}, {5, 3}}, Case{{-20, -20}, {half.x, 2}},
                          Case{{40, 30}, {10 - half.x, 4}}, Case{{1, 5.5f}, {half.x, 4}}}) {
        player->setPosition({c.player.x, c.player.y, 0});
        runFrames(*engine, 2);
        const Vec2 at = camera->object().position().xy();
        EXPECT_NEAR(at.x, c.view.x, 1e-3f) << "player at " << c.player.x << ", " << c.player.y;
        EXPECT_NEAR(at.y, c.view.y, 1e-3f) << "player at " << c.player.x << ", " << c.player.y;
    }
    // The new bounds reach far enough that a view centred on (-20, -20) fits inside them, its left
    // edge being at about -23.56. The camera should therefore sit exactly on the player, outside
    // the map.
    follow->setBounds({-30, -30}, {30, 30});
    player->setPosition({-20, -20, 0});
    runFrames(*engine, 2);
    EXPECT_NEAR(camera->object().position().x, -20, 1e-3f) << "hand-set bounds win over the map's";
    EXPECT_NEAR(camera->object().position().y, -20, 1e-3f);
}

// The example of docs/level-design.md: built, and playable from its start.
TEST(ExampleLevel, LoadsAndItsPlayerStandsOnTheGround) {
    TempDir data;
    Engine engine(EngineConfig{assetsDir(), 1, true});
    app::registerAllTypes(engine.types());
    app::Options o;
    o.headless = true;
    app::setUpSubsystems(engine, o, data.path());
    engine.loadSceneFile(assetsDir() / "scenes" / "Example.json");
    // The frames run before the check so that the player can come to rest; a start inside or
    // beyond the ground would show as a wrong height.
    runFrames(engine, 60);
    SceneObject* player = engine.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->position().y, 4, 0.05f);
    EXPECT_NE(engine.find("Lift"), nullptr);
    EXPECT_NE(engine.find("Ground_OneWay"), nullptr);
}

// One broken map and the report it must give. `name` becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores. The map text is built when the tests are
// registered, before any fixture exists.
struct BrokenCase {
    const char* name;
    std::string map;
    const char* place;    // file and place in it
    const char* message;  // after the place (and the scene that included the map)
};

// Inherits load() and the folder set-up from MapLevel. The cases also call MapLevel::map from
// outside the fixture, so that function has to stay public and static.
class BrokenMaps : public MapLevel, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenMaps, AreReportedWithTheMapFileTheLayerAndTheObject) {
    const BrokenCase& c = GetParam();
    try {
        // Only LoadError counts as a proper report. A map that loads reaches FAIL, and an
        // exception of another type leaves the handler unmatched and fails the test as well.
        load(c.map);
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        const std::string what = e.what();
        // Position 0 means the report must begin with the place, whereas the message may stand
        // anywhere in the text, because the scene that included the map can come between them.
        EXPECT_EQ(what.find(c.place), 0u) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

// `s` with the first `from` made `to`.
std::string edit(std::string s, const std::string& from, const std::string& to) {
    // Text that is not found leaves the map unchanged and unbroken, so a case whose pattern no
    // longer matches shows up as a map that loads, not as an error here.
    const std::size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// `fields` comes last and supplies no comma of its own, so it must hold at least one field. The id
// 7 is what the expected places call "object 7", and the ellipse case cuts out the point flag
// again.
std::string object(const std::string& fields) {
    return R"({"id": 7, "name": "Thing", "point": true, "x": 16, "y": 16, )" + fields + "}";
}

// The place shows how far loading got. A map that cannot be read is reported through the scene,
// starting with assets/scenes/Level.json, while a map that was read but cannot be built starts
// with its own file and a path to the layer or object. Two edits explain their numbers: "1,1,1"
// first occurs at the start of the bottom row, so 99 lands at tile 0, 5, and dropping the first 0
// leaves 59 tiles of 60.
INSTANTIATE_TEST_SUITE_P(
    TileMap, BrokenMaps,
    ::testing::Values(
        BrokenCase{"unknownTemplate", MapLevel::map(object(R"("type": "Nope")")),
                   R"(assets/maps/Level.tmj: /layer "Objects"/object 7 )", R"(unknown template "Nope")"},
        BrokenCase{"noType", MapLevel::map(object(R"("type": "")")),
                   R"(assets/maps/Level.tmj: /layer "Objects"/object 7 )", "the object has no type"},
        BrokenCase{
            "unknownField",
            MapLevel::map(object(
                R"("type": "Door", "properties": [{"name": "colour", "type": "string", "value": "red"}])")),
            R"(assets/maps/Level.tmj: /layer "Objects"/object 7/property "colour")",
            R"(no component at the root of the template "Door" has a field "colour")"},
        BrokenCase{
            "wrongValue",
            MapLevel::map(object(
                R"("type": "Moving_Platform", "properties": [{"name": "speed", "type": "string", "value": "fast"}])")),
            R"(assets/maps/Level.tmj: /layer "Objects"/object 7/override/Make_Moving_Platform/speed)",
            "expected a number"},
        BrokenCase{
            "missingObject",
            MapLevel::map(object(
                R"("type": "Trigger_Zone", "properties": [{"name": "behaviourToEnable", "type": "object", "value": 42}])")),
            R"(assets/maps/Level.tmj: /layer "Objects"/object 7/property "behaviourToEnable")",
            "refers to object 42, which the map does not have"},
        BrokenCase{
            "missingSceneObject",
            MapLevel::map(object(
                R"("type": "Goal", "properties": [{"name": "levelCompleteTransitionObject", "type": "string", "value": "Nobody"}])")),
            R"(assets/maps/Level.tmj: /layer "Objects"/object 7/override/Win_On_Collision/levelCompleteTransitionObject)",
            R"(no object "Nobody")"},
        BrokenCase{
            "longPath",
            MapLevel::map(
                R"({"id": 9, "type": "Moving_Platform", "x": 0, "y": 0, "polyline": [{"x": 0, "y": 0}, {"x": 16, "y": 0}, {"x": 32, "y": 0}]})"),
            R"(assets/maps/Level.tmj: /layer "Objects"/object 9)",
            "a path has two points, its start and its end (this one has 3)"},
        BrokenCase{
            "ellipse",
            MapLevel::map(edit(object(R"("type": "Door", "ellipse": true)"), R"("point": true, )", "")),
            R"(assets/maps/Level.tmj: /layer "Objects"/object 7)",
            "only rectangles, points, tiles and two-point polylines can be placed"},
        BrokenCase{"unknownTile", edit(MapLevel::map(""), "1,1,1", "99,1,1"),
                   R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Ground":)",
                   "tile 0, 5 has the id 99, which no tileset holds"},
        BrokenCase{"infinite", edit(MapLevel::map(""), R"("infinite": false)", R"("infinite": true)"),
                   "assets/scenes/Level.json: /map: assets/maps/Level.tmj: ", "infinite maps cannot be read"},
        BrokenCase{"missingTileset", edit(MapLevel::map(""), "Basic.tsj", "Gone.tsj"),
                   "assets/scenes/Level.json: /map: assets/maps/Level.tmj: ",
                   R"(the tileset "../tilesets/Gone.tsj" does not exist)"},
        BrokenCase{
            "tilesetOutsideTheAssets",
            edit(MapLevel::map(""), "../tilesets/Basic.tsj", "../../../../etc/passwd"),
            "assets/scenes/Level.json: /map: assets/maps/Level.tmj: ", "lies outside the asset folder"},
        BrokenCase{
            "compressed",
            edit(MapLevel::map(""), R"("name": "Ground",)", R"("name": "Ground", "compression": "zlib",)"),
            R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Ground":)",
            "compressed tile data cannot be read"},
        BrokenCase{"shortData", edit(MapLevel::map(""), "[0,", "["),
                   R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Ground":)",
                   R"("data" holds 59 tiles, not width × height)"},
        BrokenCase{
            "unknownPhysicsLayer",
            edit(
                MapLevel::map(""), R"("name": "Ground",)",
                R"("name": "Ground", "properties": [{"name": "physicsLayer", "type": "string", "value": "Lava"}],)"),
            R"(assets/maps/Level.tmj: /layer "Ground" )", R"(unknown physics layer "Lava")"},
        // Values of the wrong kind, as a fuzzer found them: an error, never an escaped exception.
        BrokenCase{
            "infiniteNotAFlag", edit(MapLevel::map(""), R"("infinite": false)", R"("infinite": -1)"),
            "assets/scenes/Level.json: /map: assets/maps/Level.tmj: ", R"("infinite" is not true or false)"},
        BrokenCase{"visibleNotAFlag", MapLevel::map(object(R"("type": "Door", "visible": "yes")")),
                   R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Objects": object 7:)",
                   R"("visible" is not true or false)"},
        BrokenCase{"objectIdNotANumber",
                   edit(MapLevel::map(object(R"("type": "Door")")), R"("id": 7)", R"("id": "7")"),
                   R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Objects":)",
                   R"("id" is not a whole number)"},
        BrokenCase{"propertyTypeNotAText",
                   MapLevel::map(
                       object(R"("type": "Door", "properties": [{"name": "speed", "type": 3, "value": 1}])")),
                   R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Objects": object 7:)",
                   R"("type" is not a text)"},
        BrokenCase{"hugeCoordinate",
                   edit(MapLevel::map(object(R"("type": "Door")")), R"("x": 16)", R"("x": 1e300)"),
                   R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Objects": object 7:)",
                   R"("x" is out of range)"},
        BrokenCase{"tileObjectWithoutATileId", MapLevel::map(object(R"("type": "Door", "gid": "grass")")),
                   R"(assets/scenes/Level.json: /map: assets/maps/Level.tmj: layer "Objects": object 7:)",
                   R"("gid" is not a tile id)"},
        // Names longer than the system takes are simply not there.
        BrokenCase{"templateNameTooLong",
                   MapLevel::map(object(R"("type": "D)" + std::string(300, 'o') + R"(r")")),
                   R"(assets/maps/Level.tmj: /layer "Objects"/object 7 )", "unknown template"},
        BrokenCase{"tilesetNameTooLong", edit(MapLevel::map(""), "Basic.tsj", std::string(300, 'B') + ".tsj"),
                   "assets/scenes/Level.json: /map: assets/maps/Level.tmj: ", "does not exist"},
        BrokenCase{"notJson", "{\"type\": \"map\",",
                   "assets/scenes/Level.json: /map: assets/maps/Level.tmj:1:", "assets/maps/Level.tmj:1:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Level.tmj is still written, but the scene asks for another name, so the report must come from
// the scene file and its /map entry.
TEST_F(MapLevel, ASceneNamingAnUnknownMapSaysWhichOne) {
    try {
        load(map(""), R"({"map": "Elsewhere", "objects": []})");
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(R"(assets/scenes/Level.json: /map: unknown map "Elsewhere")"),
                  std::string::npos)
            << e.what();
    }
}

// Tiled's own renderer reads every shipped map: they are real Tiled files.
TEST(ShippedMaps, RenderWithTiledsTmxrasterizer) {
    TempDir out;
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(assetsDir() / "maps")) {
        // Other files in the folder are passed over and do not count towards the total checked at
        // the end.
        if (entry.path().extension() != ".tmj") continue;
        ++maps;
        const fs::path png = out / (entry.path().stem().string() + ".png");
        // The offscreen platform lets the Qt program run without a display, and its output goes to
        // a log in the temporary folder. Hidden layers are drawn too, since visibility is ignored.
        const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + out.path().string() +
                                    " tmxrasterizer --ignore-visibility '" + entry.path().string() + "' '" +
                                    png.string() + "' > " + (out / "log").string() + " 2>&1";
        // An ASSERT ends the whole test at the first map that fails, as there would be no picture
        // to load afterwards.
        ASSERT_EQ(std::system(command.c_str()), 0)
            << command << "\n(tmxrasterizer comes with the Debian package tiled)";
        const nlohmann::json map = nlohmann::json::parse(std::ifstream(entry.path()));
        const TextureRef image = Texture::loadPng(png, png.string());
        // Shipped maps are taken to have 16-pixel tiles, so a map 10 tiles wide must give a
        // picture exactly 160 pixels wide.
        EXPECT_EQ(image->width(), map["width"].get<int>() * 16) << entry.path();
        EXPECT_GE(image->height(), map["height"].get<int>() * 16)
            << entry.path() << " (a backdrop may reach higher)";
        int drawn = 0;
        // The top byte of a pixel is its opacity, so this counts the pixels that are not fully
        // transparent, whatever their colour.
        for (Texture::Pixel p : image->pixels()) drawn += (p >> 24) != 0;
        EXPECT_GT(drawn, 0) << entry.path() << " rendered empty";
    }
    // Without this check an empty maps folder would pass, because the loop would never run.
    EXPECT_GT(maps, 0);
}

}  // namespace
}  // namespace booster::test
