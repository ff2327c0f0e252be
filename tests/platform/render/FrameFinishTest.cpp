// The end of an offscreen frame: the frame enlarged by a whole number with black borders on a
// screen it does not fill, and the renderer's own finish showing what SDL's passes (a window's
// renderer) show, retro filter included.
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/PixelPerfectCamera.h"
#include "platform/render/PostProcessLayer.h"

namespace booster::test {
namespace {

class FrameFinish : public RenderScene {
  protected:
    // A 50 × 41 screen and a 16 × 13 reference: ratio 3, the 48 × 39 picture at (1, 1), with
    // a black column at the right and a row at the bottom.
    std::vector<std::uint8_t> draw(bool sdlFinish, bool filter) {
        engine = std::make_unique<Engine>(EngineConfig{root, 1, false});
        registerRenderTypes(engine->types());
        RenderConfig config{RenderBackend::Offscreen, 50, 41};
        config.debugLines = false;
        config.sdlFinish = sdlFinish;
        renderer = &engine->addSystem<Renderer>(*engine, config);
        auto& camObj = engine->createObject("Main Camera");
        camera = &camObj.add<Camera>();
        camera->backgroundColor = {0.5f, 0.6f, 0.7f, 1};
        auto& ppc = camObj.add<PixelPerfectCamera>();
        ppc.refResolutionX = 16;
        ppc.refResolutionY = 13;
        ppc.assetsPixelsPerUnit = 4;
        if (filter) camObj.add<PostProcessLayer>().bleedPixels = 1;
        sprite("test/quad", {0.25f, 0, 0});
        sprite("test/white", {-1, 0.75f, 0}, 1).color = {1, 1, 1, 0.5f};
        frame();
        return renderer->readPixels();
    }
};

TEST_F(FrameFinish, TheFrameIsEnlargedByAWholeNumberWithBlackBorders) {
    const std::vector<std::uint8_t> rgba = draw(false, false);
    ASSERT_EQ(renderer->pixelRatio(), 3);
    EXPECT_EQ(renderer->viewRect(), (Rect{1, 1, 48, 39}));
    auto at = [&](int x, int y) { return &rgba[std::size_t(y * 50 + x) * 4]; };
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool border = x == 0 || y == 0 || x == 49 || y == 40;
            const std::uint8_t* p = at(x, y);
            if (border) {
                EXPECT_TRUE(p[0] == 0 && p[1] == 0 && p[2] == 0) << "border at " << x << "," << y;
                continue;
            }
            // Every output pixel is the top-left one of its 3 × 3 block.
            const std::uint8_t* q = at(1 + (x - 1) / 3 * 3, 1 + (y - 1) / 3 * 3);
            EXPECT_TRUE(p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) << x << "," << y;
        }
    EXPECT_TRUE(near(px(1 + 8 * 3, 1 + 6 * 3), kRed)) << "the quad's top-left at frame pixel (8, 6)";
}

TEST_F(FrameFinish, BordersTurnBlackWhenThePictureStopsFillingTheScreen) {
    start(50, 41);
    camera->backgroundColor = kRed;
    frame();
    ASSERT_TRUE(near(px(0, 0), kRed) && near(px(49, 40), kRed));
    auto& ppc = camera->object().add<PixelPerfectCamera>();
    ppc.refResolutionX = 16;
    ppc.refResolutionY = 13;
    frame();
    EXPECT_TRUE(near(px(0, 0), kBlack)) << str(px(0, 0));
    EXPECT_TRUE(near(px(49, 20), kBlack)) << str(px(49, 20));
    EXPECT_TRUE(near(px(25, 40), kBlack)) << str(px(25, 40));
    EXPECT_TRUE(near(px(1, 1), kRed) && near(px(48, 39), kRed));
}

TEST_F(FrameFinish, OwnFinishShowsWhatSdlsPassesShow) {
    for (bool filter : {false, true}) {
        const std::vector<std::uint8_t> own = draw(false, filter);
        const std::vector<std::uint8_t> sdl = draw(true, filter);
        ASSERT_EQ(own.size(), sdl.size());
        int worst = 0;
        for (std::size_t i = 0; i < own.size(); ++i) worst = std::max(worst, std::abs(own[i] - sdl[i]));
        // SDL's blenders round their way: one step of 255 either side.
        EXPECT_LE(worst, 1) << (filter ? "with" : "without") << " the retro filter";
    }
}

}  // namespace
}  // namespace booster::test
