// Sprites drawn into memory: mirroring, colour and alpha, sorting, hiding, culling layers.
#include "RenderFixture.h"

namespace booster::test {
namespace {

// With the 16×16 image and half-height 2, the 4×4 "quad" sprite at the origin covers image
// pixels 6..9 in both directions; its quadrant centres are at 6/9 (left/right, top/bottom).
struct MirrorCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases.
    const char* name;
    bool flipX, flipY;
    Vec3 scale;
    // Three corners are enough to tell the mirrorings apart; the fourth is not checked.
    Color topLeft, topRight, bottomLeft;
};

class Mirroring : public RenderScene, public ::testing::WithParamInterface<MirrorCase> {};

// The flips belong to the renderer and the scale to its object, so the cases also show how the two
// combine.
TEST_P(Mirroring, QuadrantsLandWhereTheMirrorPutsThem) {
    const MirrorCase& c = GetParam();
    start();
    auto& sr = sprite("test/quad");
    sr.flipX = c.flipX;
    sr.flipY = c.flipY;
    sr.object().setLocalScale(c.scale);
    frame();
    EXPECT_TRUE(near(px(6, 6), c.topLeft)) << str(px(6, 6));
    EXPECT_TRUE(near(px(9, 6), c.topRight)) << str(px(9, 6));
    EXPECT_TRUE(near(px(6, 9), c.bottomLeft)) << str(px(6, 9));
    EXPECT_TRUE(near(px(5, 6), kBlack)) << "nothing outside the sprite";
}

// The plain quad has red and blue above green and white. flipX swaps left and right, giving blue,
// red and white for the three checked corners. A scale of -1 in x must give the same picture, and
// both together must cancel out to the plain one.
INSTANTIATE_TEST_SUITE_P(
    Render, Mirroring,
    ::testing::Values(MirrorCase{"plain", false, false, {1, 1, 1}, kRed, kBlue, kGreen},
                      MirrorCase{"flipX", true, false, {1, 1, 1}, kBlue, kRed, kWhite},
                      MirrorCase{"flipY", false, true, {1, 1, 1}, kGreen, kWhite, kRed},
                      MirrorCase{"both", true, true, {1, 1, 1}, kWhite, kGreen, kBlue},
                      MirrorCase{"negativeScaleX", false, false, {-1, 1, 1}, kBlue, kRed, kWhite},
                      MirrorCase{"flipXUndoesNegativeScale", true, false, {-1, 1, 1}, kRed, kBlue, kGreen}),
    [](const auto& info) { return std::string(info.param.name); });

// Pivots are fractions of the frame with y 0 at the bottom, so [0.5, 0] is the middle of the lower
// edge. The sprite is one unit high and fills image rows 4 to 7, ending right above the origin.
TEST_F(RenderScene, PivotAtTheFeetPlacesTheSpriteAboveThePosition) {
    // Replaces the sheet SetUp wrote, before anything has loaded it. The image stays, so "red"
    // still starts at x 8.
    dir.write("assets/sprites/test.json", R"({"pixelsPerUnit": 4, "frames": [
        {"name": "red", "x": 8, "y": 0, "w": 4, "h": 4, "pivot": [0.5, 0]}]})");
    start();
    sprite("test/red");
    frame();
    EXPECT_TRUE(near(px(8, 7), kRed));    // just above the origin
    EXPECT_TRUE(near(px(8, 8), kBlack));  // just below it
    EXPECT_TRUE(near(px(8, 4), kRed));
}

// Both sprites have sorting order 0, so the white one, made later, lies on top.
TEST_F(RenderScene, ColourTintsAndAlphaBlendsOverWhatIsBehind) {
    start();
    sprite("test/blue");
    auto& top = sprite("test/white");
    top.color = {1, 1, 1, 0.5f};
    frame();
    // Half of white plus half of blue: red and green are 0.5 * 1 + 0.5 * 0 = 0.5, blue is 0.5 +
    // 0.5 = 1.
    EXPECT_TRUE(near(px(8, 8), {0.5f, 0.5f, 1, 1})) << str(px(8, 8));
    // The tint multiplies the sprite's pixels. White is used because it takes on the tint
    // unchanged.
    top.color = {1, 0, 0, 1};
    frame();
    EXPECT_TRUE(near(px(8, 8), kRed)) << str(px(8, 8));
    top.setAlpha(0);
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlue)) << str(px(8, 8));
}

// Orders are changed between frames, so the sorting has to follow the current values and not those
// at creation.
TEST_F(RenderScene, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
    start();
    auto& red = sprite("test/red", {}, 1);
    auto& blue = sprite("test/blue", {}, 0);
    frame();
    EXPECT_TRUE(near(px(8, 8), kRed)) << "the higher order draws later although it was made first";
    red.sortingOrder = 0;
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlue)) << "equal orders: the later one is on top";
    blue.sortingOrder = -5;
    frame();
    EXPECT_TRUE(near(px(8, 8), kRed));
}

TEST_F(RenderScene, HiddenInactiveAndCulledSpritesAreNotDrawn) {
    start();
    auto& sr = sprite("test/red");
    frame();
    // Proves that the sprite is visible to begin with; otherwise the checks for black below would
    // pass without testing anything. An ASSERT, since going on would be pointless.
    ASSERT_TRUE(near(px(8, 8), kRed));
    sr.hide();
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack)) << "hidden";
    // Each step undoes the one before, so that only one cause at a time can keep the sprite from
    // being drawn.
    sr.show();
    sr.object().setActive(false);
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack)) << "object switched off";
    sr.object().setActive(true);
    sr.object().setLayer(3);
    camera->cullingMask = LayerMask{1u << 0};
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack)) << "layer not seen by the camera";
    // Sees layer 3 again, so only the removal can explain the black pixel. The sprite must not be
    // used after it.
    camera->cullingMask = LayerMask::all();
    engine->remove(sr.object());
    frame();
    EXPECT_TRUE(near(px(8, 8), kBlack)) << "removed";
}

TEST_F(RenderScene, SpriteSwapAndCameraPositionMoveThePicture) {
    start();
    auto& sr = sprite("test/red");
    sr.setSprite(engine->assets().get<Sprite>("test/blue"));
    camera->object().setPosition({1, 0, -10});  // one unit right: the sprite moves 4 pixels left
    frame();
    EXPECT_TRUE(near(px(4, 8), kBlue)) << str(px(4, 8));
    // Without the camera's move the sprite would cover columns 6 to 9; moved, it covers 2 to 5.
    EXPECT_TRUE(near(px(9, 8), kBlack));
}

// The pivot is the middle of the bar's left end. Unturned, the bar runs right from the origin;
// turned clockwise it would point down and leave the pixel above the origin black.
TEST_F(RenderScene, RotationTurnsAboutThePivotCounterClockwise) {
    dir.write("assets/sprites/bar.json", R"({"pixelsPerUnit": 4, "frames": [
        {"name": "bar", "x": 0, "y": 0, "w": 4, "h": 1, "pivot": [0, 0.5]}]})");
    writePng(root / "sprites" / "bar.png", 4, 1, {kR, kR, kR, kR});
    start();
    auto& sr = sprite("bar/bar");
    sr.object().setRotation(90);  // the bar now points up from the origin
    frame();
    EXPECT_TRUE(near(px(8, 6), kRed)) << str(px(8, 6));
    EXPECT_TRUE(near(px(10, 8), kBlack));
}

// Red covers columns 6 to 9 and blue, one unit to the right, 10 to 13, so each can be checked
// apart from the other.
TEST_F(RenderScene, CamerasDrawInDepthOrderAndKeepTheirLayers) {
    start();
    sprite("test/red");
    auto& blue = sprite("test/blue", {1, 0, 0});
    blue.object().setLayer(5);
    camera->cullingMask = LayerMask{1u << 0};
    auto& second = engine->createObject("Overlay Camera").add<Camera>();
    second.orthographicSize = 2;
    second.depth = 1;
    // Keeps the first camera's picture; clearing here would wipe out the red sprite.
    second.clearBackground = false;
    second.cullingMask = LayerMask{1u << 5};
    frame();
    EXPECT_TRUE(near(px(7, 8), kRed));
    EXPECT_TRUE(near(px(11, 8), kBlue)) << "drawn over the first camera's picture";
    second.depth = -1;  // now drawn first, and the main camera's background covers it
    frame();
    EXPECT_TRUE(near(px(11, 8), kBlack));
}

TEST_F(RenderScene, AFrameOfASceneFileDrawsItsSprites) {
    dir.write("assets/scenes/Tiny.json", R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 2, "backgroundColor": [0, 1, 0, 1]}}]},
        {"name": "Box", "position": [0.5, 0.5],
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "test/red", "flipX": true}}]}]})");
    // Built by hand instead of with start(), which would add a second "Main Camera" to the one in
    // the scene. The fixture's camera pointer therefore stays null in this test.
    engine = std::make_unique<Engine>(EngineConfig{root, 1, false});
    registerRenderTypes(engine->types());
    renderer = &engine->addSystem<Renderer>(*engine, RenderConfig{RenderBackend::Offscreen, 16, 16});
    engine->loadSceneFile(root / "scenes" / "Tiny.json", 0, "Tiny");
    frame();
    // The box is centred on (0.5, 0.5) and one unit wide, so it covers columns 8 to 11 and rows 4
    // to 7.
    EXPECT_TRUE(near(px(9, 7), kRed)) << str(px(9, 7));
    // Far from the box, so it shows the background colour read from the scene file.
    EXPECT_TRUE(near(px(2, 2), kGreen)) << str(px(2, 2));
}

}  // namespace
}  // namespace booster::test
