// How a window is drawn: on the GPU, or where the "GPU" is a software rasteriser by the game's own
// software finish into the window's pixels. Both show what the offscreen image shows, also after
// the window changes size. Windows are on SDL's display-less "dummy" driver, which has no
// accelerated renderer: there "gpu" is SDL's own software renderer drawing the window.
#include <SDL.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/PostProcessLayer.h"

namespace booster::test {
namespace {

TEST(WindowDrawingChoice, SoftwareRasterisersAreDrawnByTheGamesOwnFinish) {
    struct Case {
        const char* sdlName;
        const char* device;
        WindowDrawing drawing;
    };
    const Case cases[] = {
        {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", WindowDrawing::Software},
        {"opengles2", "llvmpipe (LLVM 15.0.6, 128 bits)", WindowDrawing::Software},
        {"opengl", "softpipe", WindowDrawing::Software},
        {"opengl", "Software Rasterizer", WindowDrawing::Software},
        {"opengl", "Mesa X11 swrast", WindowDrawing::Software},
        {"opengl", "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))",
         WindowDrawing::Software},
        {"opengl", "GDI Generic", WindowDrawing::Software},
        {"direct3d11", "Microsoft Basic Render Driver", WindowDrawing::Software},
        {"software", "", WindowDrawing::Software},
        {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", WindowDrawing::Gpu},
        {"opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2", WindowDrawing::Gpu},
        {"opengl", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", WindowDrawing::Gpu},
        {"opengl", "virgl (NVIDIA GeForce GTX 1080)", WindowDrawing::Gpu},
        {"direct3d", "", WindowDrawing::Gpu},
        {"metal", "", WindowDrawing::Gpu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseWindowDrawing(WindowDrawing::Auto, c.sdlName, c.device), c.drawing)
            << c.sdlName << " / " << c.device;
    // Asked for by name, either way holds whatever the renderer is.
    EXPECT_EQ(chooseWindowDrawing(WindowDrawing::Gpu, "opengl", "llvmpipe"), WindowDrawing::Gpu);
    EXPECT_EQ(chooseWindowDrawing(WindowDrawing::Software, "opengl", "NVIDIA GeForce"),
              WindowDrawing::Software);
}

TEST(WindowDrawingChoice, NamesRoundTripAndOthersAreRefused) {
    for (WindowDrawing d : {WindowDrawing::Auto, WindowDrawing::Gpu, WindowDrawing::Software})
        EXPECT_EQ(windowDrawingNamed(nameOf(d)), d);
    for (const char* bad : {"", "GPU", "opengl", "soft", "software "})
        EXPECT_FALSE(windowDrawingNamed(bad)) << '"' << bad << '"';
}

class WindowPicture : public RenderScene {
  protected:
    void TearDown() override {
        engine.reset();
        RenderScene::TearDown();
    }

    // One frame of a scene that uses every step of the finish: a 16 × 13 reference enlarged 3
    // times with black borders, a half-transparent sprite, an overlay and the retro filter.
    std::vector<std::uint8_t> draw(RenderBackend backend, WindowDrawing drawing, PixelSize size = {50, 41}) {
        engine.reset();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine = std::make_unique<Engine>(EngineConfig{root, 1, false});
        registerRenderTypes(engine->types());
        RenderConfig config{backend, size.width, size.height};
        config.debugLines = false;
        config.drainEvents = true;
        config.vsync = false;
        config.windowDrawing = drawing;
        try {
            renderer = &engine->addSystem<Renderer>(*engine, config);
        } catch (const std::exception& e) {
            return {};
        }
        auto& camObj = engine->createObject("Main Camera");
        camera = &camObj.add<Camera>();
        camera->backgroundColor = {0.5f, 0.6f, 0.7f, 1};
        auto& ppc = camObj.add<PixelPerfectCamera>();
        ppc.refResolutionX = 16;
        ppc.refResolutionY = 13;
        ppc.assetsPixelsPerUnit = 4;
        camObj.add<PostProcessLayer>().bleedPixels = 1;
        sprite("test/quad", {0.25f, 0, 0});
        sprite("test/white", {-1, 0.75f, 0}, 1).color = {1, 1, 1, 0.5f};
        renderer->addOverlay(0, [](Renderer& r) { r.fillRect({3, 6, 12, 9}, {0, 1, 0, 0.75f}); });
        renderer->captureNextFrame();
        frame();
        return renderer->readPixels();
    }

    // The largest difference of a colour channel between two pictures of one size.
    static int worst(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        EXPECT_EQ(a.size(), b.size());
        if (a.size() != b.size()) return 255;
        int out = 0;
        for (std::size_t i = 0; i < a.size(); ++i) out = std::max(out, std::abs(a[i] - b[i]));
        return out;
    }
};

TEST_F(WindowPicture, BothWaysOfDrawingAWindowShowTheOffscreenPicture) {
    const std::vector<std::uint8_t> offscreen = draw(RenderBackend::Offscreen, WindowDrawing::Auto);
    ASSERT_EQ(offscreen.size(), 50u * 41u * 4u);
    for (WindowDrawing d : {WindowDrawing::Gpu, WindowDrawing::Software}) {
        const std::vector<std::uint8_t> window = draw(RenderBackend::Window, d);
        if (window.empty()) GTEST_SKIP() << "no dummy video driver";
        EXPECT_EQ(renderer->windowDrawing(), d);
        EXPECT_EQ(renderer->screenSize(), (PixelSize{50, 41}));
        // SDL's blenders round their way: one step of 255 either side.
        EXPECT_LE(worst(window, offscreen), 1) << nameOf(d);
    }
}

TEST_F(WindowPicture, AWindowWithoutAnAcceleratedRendererIsDrawnInSoftware) {
    if (draw(RenderBackend::Window, WindowDrawing::Auto).empty()) GTEST_SKIP() << "no dummy video driver";
    EXPECT_EQ(renderer->windowDrawing(), WindowDrawing::Software);
}

TEST_F(WindowPicture, ASoftwareWindowFollowsItsSizeAndLetterboxes) {
    if (draw(RenderBackend::Window, WindowDrawing::Software).empty()) GTEST_SKIP() << "no dummy video driver";
    // 70 × 30: ratio 2, the 32 × 26 picture at (19, 2) between black bars.
    SDL_SetWindowSize(renderer->sdlWindow(), 70, 30);
    renderer->captureNextFrame();
    frame();
    ASSERT_EQ(renderer->screenSize(), (PixelSize{70, 30}));
    EXPECT_EQ(renderer->pixelRatio(), 2);
    EXPECT_EQ(renderer->viewRect(), (Rect{19, 2, 32, 26}));
    const std::vector<std::uint8_t> resized = renderer->readPixels();
    EXPECT_LE(worst(resized, draw(RenderBackend::Offscreen, WindowDrawing::Auto, {70, 30})), 1);
    for (auto [x, y] : {std::pair{0, 15}, {18, 15}, {51, 15}, {69, 15}, {35, 0}, {35, 29}})
        EXPECT_TRUE(near(Color{resized[std::size_t(y * 70 + x) * 4] / 255.f,
                               resized[std::size_t(y * 70 + x) * 4 + 1] / 255.f,
                               resized[std::size_t(y * 70 + x) * 4 + 2] / 255.f, 1},
                         kBlack))
            << x << "," << y;
}

}  // namespace
}  // namespace booster::test
