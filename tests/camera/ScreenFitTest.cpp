// Screen fitting: the interface canvas at the pixel-exact camera's enlargement, and a camera's
// picture shown through a render texture that follows the screen's size.
#include "CameraWorld.h"
#include "camera/Adjust_Canvas_Scale.h"
#include "camera/UIRenderTexture.h"
#include "platform/core/ActivityLog.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

namespace booster::test {
namespace {

// "GUI_Camera" with a pixel-exact camera of the given reference, and an interface canvas that
// fits itself to the screen until Adjust_Canvas_Scale takes over; a red bar 4×2 canvas units at
// its top-left.
std::string fittedInterface(int refX, int refY) {
    // Yields a comma-separated run of objects without the outer brackets, since load() wraps it in
    // the "objects" list. Adjust_Canvas_Scale is given no fields, so the camera link the tests
    // find on it is one it made itself.
    return R"({"name": "GUI_Camera", "components": [
                {"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}},
                {"type": "PixelPerfectCamera", "fields": {"refResolutionX": )" +
           std::to_string(refX) + R"(, "refResolutionY": )" + std::to_string(refY) + R"(}}]},
            {"name": "Gameplay_GUI", "components": [
                {"type": "Canvas", "fields": {"scaleWithScreenSize": true, "referenceResolution": [4, 4]}},
                {"type": "Adjust_Canvas_Scale"}],
             "children": [{"name": "Bar", "components": [
                {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                              "sizeDelta": [4, 2]}},
                {"type": "Image", "fields": {"color": [1, 0, 0, 1]}}]}]})";
}

TEST(Adjust_Canvas_Scale, TheCanvasTakesThePixelRatioAndTheInterfaceCamera) {
    CameraWorld w;  // the 1920×1080 screen of a run without a renderer
    w.load(fittedInterface(640, 360));
    w.frames(1);
    auto& canvas = w.comp<Canvas>("Gameplay_GUI");
    auto& fit = w.comp<Adjust_Canvas_Scale>("Gameplay_GUI");
    EXPECT_EQ(fit.mainCamera.get(), &w.comp<Camera>("GUI_Camera"));
    EXPECT_EQ(canvas.camera(), &w.comp<Camera>("GUI_Camera"));
    // 1920 / 640 and 1080 / 360 both give 3, so width and height agree on the ratio.
    EXPECT_FLOAT_EQ(canvas.scaleFactor, 3);
    EXPECT_FALSE(canvas.scaleWithScreenSize) << "else the scale factor would not count";

    // Both reference sides change before the next frame, keeping the ratio whole on each axis:
    // 1920 / 480 = 1080 / 270 = 4.
    w.comp<PixelPerfectCamera>("GUI_Camera").refResolutionX = 480;  // now ratio 4
    w.comp<PixelPerfectCamera>("GUI_Camera").refResolutionY = 270;
    w.frames(1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor, 4);
}

TEST(Adjust_Canvas_Scale, ALargerScreenEnlargesTheInterfaceWithTheWorldOnTheNextFrame) {
    CameraWorld w;
    if (!w.withWindow(48, 27)) GTEST_SKIP() << "no dummy video driver";
    w.load(fittedInterface(16, 9));
    w.drawnFrame();
    // 48 / 16 = 27 / 9 = 3. Asserted rather than expected, because the scale and the pixel count
    // below are derived from it.
    ASSERT_EQ(w.comp<PixelPerfectCamera>("GUI_Camera").pixelRatio(), 3);
    EXPECT_FLOAT_EQ(w.comp<Canvas>("Gameplay_GUI").scaleFactor, 3);
    // Row 1 lies inside the bar, which is 2 units × 3 = 6 pixels high. The helper counts across
    // the whole screen width, so a bar too wide fails as well as one too narrow.
    EXPECT_EQ(w.redPixelsInRow(1), 12) << "four canvas units, three screen pixels each";

    w.resizeWindow(64, 36);
    w.drawnFrame();
    // 64 / 16 = 36 / 9 = 4, so the four-unit bar grows to 16 pixels in the same frame that first
    // sees the new size.
    ASSERT_EQ(w.renderer->pixelRatio(), 4);
    EXPECT_FLOAT_EQ(w.comp<Canvas>("Gameplay_GUI").scaleFactor, 4);
    EXPECT_EQ(w.redPixelsInRow(1), 16);
}

// A camera with a red background drawing into the texture shown on a full-screen raw image,
// over a blue world camera.
std::string renderTextureScene(const std::string& fields) {
    // The given fields land between the braces of UIRenderTexture, so they must be a JSON field
    // list with no trailing comma.
    return R"({"name": "World_Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1]}}]},
              {"name": "Screen_Camera", "components": [
                  {"type": "Camera", "fields": {"backgroundColor": [1, 0, 0, 1], "depth": -1}}]},
              {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                  {"name": "Screen", "components": [
                      {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                      {"type": "RawImage"}]}]},
              {"name": "Display", "components": [{"type": "UIRenderTexture", "fields": {)" +
           fields + R"(}}]})";
}
// Needs a world loaded from renderTextureScene, whose object names it relies on.
RawImage& screenImage(CameraWorld& w) {
    return *w.obj("Canvas").child("Screen")->get<RawImage>();
}
// Ends without a comma, so it goes last when joined to other fields; whatever precedes it brings
// its own comma.
constexpr const char* kLinked = R"("UICamera": "Screen_Camera", "UIImage": "Canvas/Screen")";

TEST(UIRenderTexture, TheCameraDrawsIntoAScreenSizedTextureThatTheImageShows) {
    CameraWorld w;
    w.withOffscreen(32, 24);
    w.load(renderTextureScene(std::string(R"("useScreenSize": true, )") + kLinked));
    w.frames(1);
    auto& rt = w.comp<UIRenderTexture>("Display");
    // Stops the test here on a null texture, which the lines below dereference.
    ASSERT_NE(rt.newTexture, nullptr);
    EXPECT_TRUE(rt.newTexture->isRenderTarget());
    EXPECT_EQ(rt.newTexture->width(), 32);
    EXPECT_EQ(rt.newTexture->height(), 24);
    EXPECT_FLOAT_EQ(rt.width, 32);
    EXPECT_FLOAT_EQ(rt.height, 24);
    // Camera and image must hold the very same texture: one draws into it and the other shows it.
    EXPECT_EQ(w.comp<Camera>("Screen_Camera").targetTexture, rt.newTexture);
    EXPECT_EQ(screenImage(w).getTexture(), rt.newTexture);
    EXPECT_EQ(w.redPixelsInRow(12), 32) << "the red picture covers the blue world";

    // rt refers to the live component, so the handle is copied now to have something to compare
    // after the next frames.
    const TextureRef first = rt.newTexture;
    w.frames(3);
    EXPECT_EQ(rt.newTexture, first) << "the same size keeps the texture";
}

TEST(UIRenderTexture, AFixedSizeIsTruncatedAndAChangeMakesANewTexture) {
    CameraWorld w;  // no renderer: nothing draws, the textures are still made
    w.load(renderTextureScene(std::string(R"("size": [100.9, 50.2], )") + kLinked));
    auto& rt = w.comp<UIRenderTexture>("Display");
    struct Case {
        Vec2 size;
        int width, height;
        bool replaced;
    };
    // Starts empty, so the first case counts as a replacement as soon as a texture exists.
    TextureRef before;
    // The order matters, as each case is compared with the texture left by the one before.
    // 100.9×50.2 and 100.2×50.9 both truncate to 100×50, so the second keeps the texture although
    // the size field changed; rounding would give 101×50 and 100×51.
    for (const Case& c : {Case{{100.9f, 50.2f}, 100, 50, true}, Case{{100.2f, 50.9f}, 100, 50, false},
                          Case{{64, 64}, 64, 64, true}, Case{{1920, 1080}, 1920, 1080, true}}) {
        rt.size = c.size;
        w.frames(1);
        ASSERT_NE(rt.newTexture, nullptr);
        EXPECT_EQ(rt.newTexture->width(), c.width);
        EXPECT_EQ(rt.newTexture->height(), c.height);
        EXPECT_EQ(rt.newTexture != before, c.replaced) << c.size.x << "x" << c.size.y;
        // Both ends are checked after every change, since a replacement must reach the camera as
        // well as the image.
        EXPECT_EQ(w.comp<Camera>("Screen_Camera").targetTexture, rt.newTexture);
        EXPECT_EQ(screenImage(w).getTexture(), rt.newTexture);
        before = rt.newTexture;
    }
}

TEST(UIRenderTexture, WithoutItsCameraOrImageItDoesNothing) {
    // Each case leaves out one of the two links. The end that is linked must stay untouched too:
    // no target on the camera, no texture on the image.
    for (const char* fields : {R"("UIImage": "Canvas/Screen")", R"("UICamera": "Screen_Camera")"}) {
        CameraWorld w;
        w.load(renderTextureScene(fields));
        w.frames(2);
        EXPECT_EQ(w.comp<UIRenderTexture>("Display").newTexture, nullptr) << fields;
        EXPECT_EQ(w.comp<Camera>("Screen_Camera").targetTexture, nullptr);
        EXPECT_EQ(screenImage(w).getTexture(), nullptr);
    }
}

TEST(UIRenderTexture, TurningTheScreenReplacesTheTextureOnTheNextFrame) {
    CameraWorld w;
    if (!w.withWindow(32, 24)) GTEST_SKIP() << "no dummy video driver";
    w.load(renderTextureScene(std::string(R"("useScreenSize": true, )") + kLinked));
    w.frames(1);
    auto& rt = w.comp<UIRenderTexture>("Display");
    const TextureRef landscape = rt.newTexture;
    // Without this, a texture first made after the resize would pass for a replacement.
    ASSERT_NE(landscape, nullptr);
    w.resizeWindow(24, 32);
    w.drawnFrame();
    ASSERT_NE(rt.newTexture, landscape);
    EXPECT_EQ(rt.newTexture->width(), 24);
    EXPECT_EQ(rt.newTexture->height(), 32);
    EXPECT_EQ(screenImage(w).getTexture(), rt.newTexture);
    // Row 30 exists only in the turned picture, as the old one had rows 0 to 23; 24 red pixels
    // fill its whole width.
    EXPECT_EQ(w.redPixelsInRow(30), 24) << "the new texture is drawn and shown in that frame";
}

// The activity log: the canvas scale acts when it changes the enlargement, the render texture on
// every frame it hands a camera's picture to its image.
TEST(Adjust_Canvas_Scale, NotedWhenItChangesTheScaleOnly) {
    CameraWorld w;
    ActivityLog log;
    // Attached before the scene loads, so that the change made in the first frame is counted.
    w.engine.setActivityLog(&log);
    w.load(fittedInterface(640, 360));
    w.frames(3);
    EXPECT_EQ(log.summary()["Adjust_Canvas_Scale"].count, 1) << "1 to 3 at start, then unchanged";
    w.comp<PixelPerfectCamera>("GUI_Camera").refResolutionX = 480;
    w.comp<PixelPerfectCamera>("GUI_Camera").refResolutionY = 270;
    w.frames(2);
    // The count runs on from the first check: one more for 3 to 4, and none for the second frame.
    EXPECT_EQ(log.summary()["Adjust_Canvas_Scale"].count, 2);
    // The log is declared after the world and so is destroyed first; detaching it keeps the engine
    // from holding a pointer to a dead log.
    w.engine.setActivityLog(nullptr);
}

TEST(UIRenderTexture, NotedOnEveryFrameItShowsThePictureAndNeverUnlinked) {
    for (const bool linked : {true, false}) {
        CameraWorld w;
        ActivityLog log;
        w.engine.setActivityLog(&log);
        // Both runs set the same size, so the links are the one difference between them.
        w.load(renderTextureScene(linked ? std::string(R"("size": [64, 36], )") + kLinked
                                         : R"("size": [64, 36])"));
        w.frames(4);
        // The size never changes over the four frames, so 4 counts the showings, not the textures
        // made. Unlinked, the type has no entry and reads as 0.
        EXPECT_EQ(log.summary()["UIRenderTexture"].count, linked ? 4 : 0) << linked;
        w.engine.setActivityLog(nullptr);
    }
}

}  // namespace
}  // namespace booster::test
