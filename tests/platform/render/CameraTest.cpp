// The pixel-exact camera's whole-number scaling, the follow camera, render targets and the
// view-pixel drawing calls that the interface uses.
#include "RenderFixture.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/PixelPerfectCamera.h"

namespace booster::test {
namespace {

TEST(PixelRatio, IsTheLargestWholeNumberThatFitsBothSides) {
    struct Case {
        PixelSize screen, reference;
        int ratio;
    };
    // The smaller of the two whole quotients wins, with 1 as the floor. 1280 × 1080 gives 2 across
    // and 3 down, so 2; 1919 misses the third multiple of 640 by one pixel; 600 × 300 would give 0
    // and is raised to 1, so the picture is then larger than the screen.
    for (const Case& c : {Case{{1920, 1080}, {640, 360}, 3}, Case{{2560, 1440}, {640, 360}, 4},
                          Case{{1920, 1200}, {640, 360}, 3}, Case{{1280, 1080}, {640, 360}, 2},
                          Case{{1919, 1080}, {640, 360}, 2}, Case{{600, 300}, {640, 360}, 1},
                          Case{{1080, 1920}, {640, 360}, 1}})
        EXPECT_EQ(PixelPerfectCamera::pixelRatioFor(c.screen, c.reference), c.ratio)
            << c.screen.width << "x" << c.screen.height;
}

TEST_F(RenderScene, PixelPerfectFrameIsScaledByAWholeNumberAndCentred) {
    // A 50×40 screen and a 16×16 reference: ratio 2, the 32×32 picture at (9, 4).
    start(50, 40);
    auto& ppc = camera->object().add<PixelPerfectCamera>();
    ppc.refResolutionX = 16;
    ppc.refResolutionY = 16;
    ppc.assetsPixelsPerUnit = 4;
    // At 4 pixels per unit, 0.125 is half a pixel, which puts the dot's centre at 8.5 in the
    // 16-pixel frame: the middle of pixel 8, not an edge between two.
    sprite("dot/dot", {0.125f, -0.125f, 0});  // one art pixel: frame pixel (8, 8)
    camera->backgroundColor = kBlue;
    frame();
    EXPECT_EQ(renderer->pixelRatio(), 2);
    EXPECT_EQ(ppc.pixelRatio(), 2);
    // Half of 16 pixels is 8, and 8 / 4 per unit makes 2.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.0f) << "16 pixels high at 4 per unit";
    EXPECT_EQ(renderer->viewRect(), (Rect{9, 4, 32, 32}));
    // Frame pixel (8, 8) becomes the 2 × 2 screen block starting at (16, 16), shifted by the
    // picture's corner (9, 4).
    for (auto [x, y] : {std::pair{9 + 16, 4 + 16}, {9 + 17, 4 + 16}, {9 + 16, 4 + 17}, {9 + 17, 4 + 17}})
        EXPECT_TRUE(near(px(x, y), kYellow)) << x << "," << y << " " << str(px(x, y));
    EXPECT_TRUE(near(px(9 + 18, 4 + 16), kBlue)) << "the next frame pixel";
    EXPECT_TRUE(near(px(9 + 15, 4 + 16), kBlue));
    EXPECT_TRUE(near(px(8, 20), kBlack)) << "bar left of the picture";
    EXPECT_TRUE(near(px(9, 20), kBlue));
    EXPECT_TRUE(near(px(25, 3), kBlack)) << "bar above";

    // Until now the half-height came from the reference height; the value set here has to survive
    // the next frame instead of being worked out again.
    ppc.setHalfHeight(4);  // a zoom takes over the half-height
    frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
}

TEST_F(RenderScene, OverlaysDrawInViewPixelsOnWholeFramePixels) {
    start(50, 40);
    auto& ppc = camera->object().add<PixelPerfectCamera>();
    ppc.refResolutionX = 16;
    ppc.refResolutionY = 16;
    std::vector<int> order;
    // Registered first but with the higher order, so it must run second; otherwise the green fill
    // would cover the red square. Overlay coordinates count from the picture's corner, not the
    // screen's.
    renderer->addOverlay(5, [&](Renderer& r) {
        order.push_back(5);
        r.fillRect({2, 2, 2, 2}, kRed);  // view (2,2)-(4,4) = frame pixel (1, 1)
    });
    auto id = renderer->addOverlay(1, [&](Renderer& r) {
        order.push_back(1);
        r.fillRect({0, 0, 32, 32}, kGreen);
    });
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 5}));
    EXPECT_TRUE(near(px(9 + 2, 4 + 2), kRed));
    EXPECT_TRUE(near(px(9 + 3, 4 + 3), kRed));
    EXPECT_TRUE(near(px(9 + 4, 4 + 2), kGreen));
    renderer->removeOverlay(id);
    // The list is emptied so that the next check sees the calls of one frame.
    order.clear();
    frame();
    EXPECT_EQ(order, (std::vector<int>{5}));
    EXPECT_TRUE(near(px(9 + 6, 4 + 6), kBlack)) << "the camera's background again";
    renderer->fillRect({0, 0, 50, 40}, kWhite);  // outside a pass: ignored
    EXPECT_TRUE(near(px(9 + 6, 4 + 6), kBlack));
}

TEST_F(RenderScene, WorldAndViewCoordinatesAgree) {
    start(50, 40);
    auto& ppc = camera->object().add<PixelPerfectCamera>();
    ppc.refResolutionX = 16;
    ppc.refResolutionY = 16;
    ppc.assetsPixelsPerUnit = 4;
    // Off the origin, so that a conversion that ignored the camera's position would give a
    // different result.
    camera->object().setPosition({3, 1, -10});
    frame();
    // 4 pixels per unit times the ratio 2.
    EXPECT_FLOAT_EQ(renderer->viewPixelsPerUnit(*camera), 8.0f);
    // The point is one unit right of and one above the camera, hence 8 view pixels from the centre
    // (16, 16). View y grows downwards, so up is subtracted.
    Vec2 v = renderer->worldToView(*camera, {4, 2});
    EXPECT_FLOAT_EQ(v.x, 16 + 8);
    EXPECT_FLOAT_EQ(v.y, 16 - 8);
    Vec2 w = renderer->viewToWorld(*camera, v);
    EXPECT_FLOAT_EQ(w.x, 4);
    EXPECT_FLOAT_EQ(w.y, 2);
    EXPECT_EQ(renderer->mainCamera(), camera);
}

TEST_F(RenderScene, ACameraWithATargetTextureDrawsThereForAnImageToShow) {
    start();
    sprite("test/red");
    auto& texCam = engine->createObject("Texture Camera").add<Camera>();
    // Half-height 2 shows 4 units in 8 pixels, giving 2 pixels per unit.
    texCam.orthographicSize = 2;
    texCam.backgroundColor = kGreen;
    texCam.setTargetTexture(Texture::renderTarget(8, 8));
    // With nothing to draw for the main camera, red or green on the screen can come only through
    // the texture.
    camera->cullingMask = LayerMask{};  // the main camera shows nothing but its background
    renderer->addOverlay(0, [&](Renderer& r) { r.drawTexture(*texCam.targetTexture, {0, 0, 8, 8}); });
    frame();
    EXPECT_TRUE(near(px(1, 1), kGreen)) << str(px(1, 1));
    EXPECT_TRUE(near(px(4, 4), kRed)) << "the sprite, at 2 pixels per unit in the 8×8 texture";
    EXPECT_TRUE(near(px(12, 12), kBlack));
}

TEST_F(RenderScene, FilledPartOfASpriteShowsOnlyThatPart) {
    start();
    auto quad = engine->assets().get<Sprite>("test/quad");
    // The source part is given in fractions of the sprite and the destination in view pixels: the
    // left half of the picture fills 2 × 4 pixels.
    renderer->addOverlay(0, [&](Renderer& r) { r.drawSpritePart(*quad, {0, 0, 0.5f, 1}, {0, 0, 2, 4}); });
    frame();
    EXPECT_TRUE(near(px(0, 0), kRed));
    EXPECT_TRUE(near(px(1, 3), kGreen));
    EXPECT_TRUE(near(px(2, 0), kBlack)) << "the blue half is not drawn";
}

// Starts each test with the camera settled at (1, 2) and the player already moved to (10, 5), so
// the view has a known way to go, to (11, 7).
class Follow : public RenderScene {
  protected:
    void SetUp() override {
        RenderScene::SetUp();
        start();
        player = &engine->createObject("Player");
        rig = &engine->createObject("CM_Camera");
        follow = &rig->add<FollowCamera>();
        follow->camera = Ref<Camera>(camera);
        follow->setTarget(player);
        follow->offset = {1, 2, 0};
        follow->damping = {0.5f, 0.5f};
        // This frame must come before the move. If the player moved first, the opening snap would
        // land on the final place and leave nothing to ease.
        frame();  // starts: snaps onto the target
        player->setPosition({10, 5, 0});
    }
    // Distance still to go to player plus offset. The goal is fixed at (10, 5) + (1, 2), so it
    // holds only while a test leaves both alone.
    float gap() const {
        Vec2 c = camera->object().position().xy();
        return (Vec2{11, 7} - c).length();
    }
    SceneObject* player = nullptr;
    SceneObject* rig = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(Follow, EasesTowardsTargetPlusOffsetAndArrives) {
    EXPECT_FLOAT_EQ(camera->object().position().x, 1) << "snapped onto the target's first place";
    float start = gap();
    frame();
    float after1 = gap();
    EXPECT_LT(after1, start);
    EXPECT_GT(after1, 0.5f * start) << "damped: not there in one frame";
    runSeconds(*engine, 0.5);
    // The time is 0.02 s for the single frame plus 0.5 s. The first gap is the length of (10, 5),
    // about 11.18, and e^-1.04 leaves about 3.95 of it.
    EXPECT_NEAR(gap(), start * std::exp(-0.52f / 0.5f), 0.05f) << "the gap shrinks as e^(-t / damping)";
    runSeconds(*engine, 5);
    EXPECT_LT(gap(), 0.01f);
    EXPECT_FLOAT_EQ(camera->object().position().z, 0) << "depth is left alone";
}

TEST_F(Follow, NoDampingSnapsAndStoppingKeepsTheView) {
    follow->damping = {0, 0};
    frame();
    EXPECT_LT(gap(), 1e-4f);
    follow->stopFollowing();
    player->setPosition({-20, 0, 0});
    // Several frames pass so that even a slow drift towards the player would show.
    runFrames(*engine, 10);
    EXPECT_FLOAT_EQ(camera->object().position().x, 11);
    follow->followAgain();
    frame();
    // The player's -20 plus the offset of 1, reached in one frame because damping is still zero.
    EXPECT_FLOAT_EQ(camera->object().position().x, -19);
}

TEST_F(Follow, ShakeMovesTheViewButNotTheRigAndDiesWithAmplitudeZero) {
    follow->damping = {0, 0};
    follow->setShakeAmplitude(2);
    // A single frame's shake may be close to zero, so the largest of 50 is what proves movement.
    float largest = 0;
    for (int i = 0; i < 50; ++i) {
        frame();
        EXPECT_LT(gap(), 1e-4f) << "the object stays on target";
        largest = std::max(largest, camera->viewOffset.length());
        // Full swing on both axes at once is about 1.41 times the swing on one, which stays under
        // the 1.5 allowed.
        EXPECT_LE(camera->viewOffset.length(), 2 * follow->shakeScale * 1.5f);
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_FLOAT_EQ(follow->shakeAmplitude(), 2);
    follow->setShakeAmplitude(0);
    frame();
    EXPECT_EQ(camera->viewOffset, (Vec2{}));
}

// The view is 4 × 4 world units (a 16 × 16 picture, half height 2): half extents 2 each way.
TEST_F(Follow, TheViewStaysInsideTheBoundsAndANarrowLevelIsCentred) {
    follow->damping = {0, 0};
    follow->offset = {};
    // The arguments are the lowest and highest corners. Taking off the half extent of 2, the
    // view's centre can range over x 2..28 and y -2..18.
    follow->setBounds({0, -4}, {30, 20});
    struct Case {
        Vec2 target, view;
    };
    for (const Case& c : {Case{{10, 5}, {10, 5}}, Case{{-5, 5}, {2, 5}}, Case{{29, 5}, {28, 5}},
                          Case{{10, -10}, {10, -2}}, Case{{10, 30}, {10, 18}}}) {
        player->setPosition({c.target.x, c.target.y, 0});
        frame();
        EXPECT_NEAR(camera->object().position().x, c.view.x, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(camera->object().position().y, c.view.y, 1e-4f) << c.target.x << "," << c.target.y;
    }
    // A width of 3 cannot hold a view of 4, so the two limits would cross, and the middle, 1.5, is
    // used instead.
    follow->setBounds({0, 0}, {3, 100});  // narrower than the view
    frame();
    EXPECT_NEAR(camera->object().position().x, 1.5f, 1e-4f);
    follow->setBounds({}, {});  // none: free again
    player->setPosition({-50, -50, 0});
    frame();
    EXPECT_NEAR(camera->object().position().x, -50, 1e-4f);
}

TEST_F(Follow, AJumpInsideTheDeadZoneLeavesTheViewStillAndAFallIsFollowedAtOnce) {
    follow->damping = {0, 0};
    follow->offset = {};
    follow->deadZoneHeight = 3;
    player->setPosition({0, 0, 0});
    // SetUp left the camera at (1, 2); snapping puts it at height 0, from which the first step is
    // measured.
    follow->snapToTarget();
    struct Step {
        Vec2 target;
        float viewY;
    };
    // Each step starts from the view the previous one left. The zone reaches from the view's
    // height to 3 above it: 2.9 changes nothing, 4 lifts the view to 4 - 3 = 1, 2 then lies inside
    // the zone, -1 is below it and pulls the view straight down, and 1 is inside again.
    for (const Step& s : {Step{{0, 1.5f}, 0}, Step{{1, 2.9f}, 0}, Step{{2, 0}, 0}, Step{{2, 4}, 1},
                          Step{{2, 2}, 1}, Step{{2, -1}, -1}, Step{{2, 1}, -1}}) {
        player->setPosition({s.target.x, s.target.y, 0});
        frame();
        EXPECT_NEAR(camera->object().position().y, s.viewY, 1e-4f) << "target at " << s.target.y;
        EXPECT_NEAR(camera->object().position().x, s.target.x, 1e-4f) << "across there is no zone";
    }
}

}  // namespace
}  // namespace booster::test
