// The window backend on SDL's display-less "dummy" video driver: closing quits, F11 and
// Alt+Enter toggle full screen, a screenshot of a window keeps the frame it drew, and a
// pixel-perfect picture sits on black in a window it does not fill.
#include <SDL.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/PixelPerfectCamera.h"

namespace booster::test {
namespace {

// Swaps the scene's engine for one whose renderer draws into a 32 × 24 window. Tests create their
// own objects, push SDL events and call frame() for these to take effect.
class WindowBackend : public RenderScene {
  protected:
    void SetUp() override {
        RenderScene::SetUp();
        // Has to come before the Renderer is built: SDL reads this variable when its video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine = std::make_unique<Engine>(EngineConfig{root, 1, false});
        RenderConfig cfg{RenderBackend::Window, 32, 24};
        cfg.drainEvents = true;
        cfg.vsync = false;
        try {
            renderer = &engine->addSystem<Renderer>(*engine, cfg);
        } catch (const std::exception& e) {
            // A skip in SetUp also keeps the test body from running, so no body meets a renderer
            // that was not built.
            GTEST_SKIP() << "no dummy video driver: " << e.what();
        }
    }
    // Queues a key press without a release. SDL copies the event, so the local may go; nothing
    // reacts until the next frame().
    void key(SDL_Keycode k, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowBackend, F11AndAltEnterToggleFullScreen) {
    EXPECT_FALSE(renderer->fullscreen());
    key(SDLK_F11);
    frame();
    EXPECT_TRUE(renderer->fullscreen());
    // Leaves the full screen that F11 entered: both shortcuts flip one shared state.
    key(SDLK_RETURN, KMOD_LALT);
    frame();
    EXPECT_FALSE(renderer->fullscreen());
    key(SDLK_RETURN);  // Enter alone is a game key
    frame();
    EXPECT_FALSE(renderer->fullscreen());
}

TEST_F(WindowBackend, ClosingTheWindowAsksTheEngineToQuit) {
    frame();
    EXPECT_FALSE(engine->quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    frame();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(WindowBackend, AScreenshotKeepsTheFrameItDrew) {
    auto& cam = engine->createObject("Main Camera").add<Camera>();
    cam.backgroundColor = kRed;
    // No frame() comes first: saveScreenshot draws the frame itself, and readPixel can still read
    // it afterwards.
    ASSERT_TRUE(renderer->saveScreenshot(dir / "shot.png"));
    EXPECT_TRUE(near(renderer->readPixel(3, 3), kRed)) << str(renderer->readPixel(3, 3));
    auto loaded = Texture::loadPng(dir / "shot.png", "shot.png");
    EXPECT_EQ(loaded->width(), renderer->screenSize().width);
    EXPECT_TRUE(near(loaded->pixel(3, 3), kRed));
}

TEST_F(WindowBackend, APictureThatDoesNotFillTheWindowIsCentredOnBlack) {
    // 32 × 24 and a 10 × 10 reference: ratio 2, the 20 × 20 picture at (6, 2).
    auto& camObj = engine->createObject("Main Camera");
    camObj.add<Camera>().backgroundColor = kRed;
    auto& ppc = camObj.add<PixelPerfectCamera>();
    ppc.refResolutionX = 10;
    ppc.refResolutionY = 10;
    // Asked for before frame(), so that the pixels read below belong to that frame.
    renderer->captureNextFrame();
    frame();
    ASSERT_EQ(renderer->viewRect(), (Rect{6, 2, 20, 20}));
    // The picture covers 6..25 across and 2..21 down, so the first two points are its opposite
    // corners.
    for (auto [x, y] : {std::pair{6, 2}, {25, 21}, {15, 12}})
        EXPECT_TRUE(near(renderer->readPixel(x, y), kRed)) << x << "," << y;
    // One pixel beyond each edge, 5 and 26 across, 1 and 22 down, then two corners of the window.
    for (auto [x, y] : {std::pair{5, 12}, {26, 12}, {15, 1}, {15, 22}, {0, 0}, {31, 23}})
        EXPECT_TRUE(near(renderer->readPixel(x, y), kBlack)) << x << "," << y;
}

TEST_F(RenderScene, CaptureRunsTheFramesAndWritesTheLast) {
    start();
    auto& sr = sprite("test/red");
    int frames = 0;
    renderer->addOverlay(0, [&](Renderer&) { ++frames; });
    sr.object().setPosition({-10, 0, 0});  // out of view until the last frame moves it
    // Brings the sprite into view on the seventh frame, so red in the saved file shows that
    // components ran through all seven frames and that the last one was drawn after its update.
    struct Mover : Component {
        void onFrame() override {
            if (engine().time().frameCount == 7) object().setPosition({0, 0, 0});
        }
    };
    sr.object().add<Mover>();
    ASSERT_TRUE(captureScreenshot(*engine, *renderer, 7, 0.02, dir / "frame7.png"));
    EXPECT_EQ(frames, 1) << "only the last frame is drawn";
    EXPECT_EQ(engine->time().frameCount, 7u);
    auto shot = Texture::loadPng(dir / "frame7.png", "frame7.png");
    EXPECT_TRUE(near(shot->pixel(8, 8), kRed));
    // The parent folder does not exist, which savePng reports by returning false.
    EXPECT_FALSE(renderer->savePng(dir / "no" / "such" / "dir.png"));
}

}  // namespace
}  // namespace booster::test
