// The retro filter switched on and off, and text drawn with the pixel font.
#include "RenderFixture.h"
#include "platform/render/Font.h"
#include "platform/render/PostProcessLayer.h"

namespace booster::test {
namespace {

float brightness(Color c) {
    return c.r + c.g + c.b;
}

TEST_F(RenderScene, RetroFilterDarkensCornersAndAlternateRowsOnlyWhileEnabled) {
    start(64, 64);
    camera->backgroundColor = {0.8f, 0.8f, 0.8f, 1};
    auto& filter = camera->object().add<PostProcessLayer>();
    filter.colorBleed = 0;
    filter.setEnabled(false);
    frame();
    const Color plain = px(32, 32);
    EXPECT_TRUE(near(px(0, 0), plain));
    EXPECT_TRUE(near(px(32, 33), plain));

    filter.setEnabled(true);
    frame();
    EXPECT_LT(brightness(px(0, 0)), brightness(plain) * 0.7f) << "vignette";
    EXPECT_LT(brightness(px(32, 33)), brightness(px(32, 32)) - 0.3f) << "scanline";
    EXPECT_TRUE(near(px(32, 32), plain, 0.03f)) << "the centre of an even row is untouched";

    filter.setEnabled(false);
    frame();
    EXPECT_TRUE(near(px(0, 0), plain));
    EXPECT_TRUE(near(px(32, 33), plain));
}

TEST_F(RenderScene, ColourBleedFringesAnEdgeRedOnOneSideBlueOnTheOther) {
    start(64, 64);
    camera->orthographicSize = 8;  // 4 pixels per unit: the white sprite covers x 30..33
    sprite("test/white");
    auto& filter = camera->object().add<PostProcessLayer>();
    filter.scanlines = 0;
    filter.vignette = 0;
    frame();
    // One pixel right of the sprite picks up red, one left of it blue; inside stays white.
    EXPECT_GT(px(34, 32).r, 0.05f);
    EXPECT_LT(px(34, 32).b, 0.02f);
    EXPECT_GT(px(29, 32).b, 0.05f);
    EXPECT_LT(px(29, 32).r, 0.02f);
    EXPECT_TRUE(near(px(31, 32), kWhite));
    EXPECT_TRUE(near(px(27, 32), kBlack));
    filter.setEnabled(false);
    frame();
    EXPECT_TRUE(near(px(34, 32), kBlack));
}

TEST_F(RenderScene, TextIsDrawnInItsColourWithCrispGlyphs) {
    start(32, 16);
    auto font = engine->assets().get<Font>("pixel");
    renderer->addOverlay(0, [&](Renderer& r) { r.drawText(*font, "I", {0, 0}, 16, kRed); });
    frame();
    // "I" is rows of 0x0E, 0x04 ...: at twice the size, its stem is columns 4..5 of rows 2..11.
    for (int y = 2; y < 12; ++y) {
        EXPECT_TRUE(near(px(4, y), kRed)) << y << " " << str(px(4, y));
        EXPECT_TRUE(near(px(5, y), kRed)) << y;
        EXPECT_TRUE(near(px(3, y), kBlack)) << y;
    }
    EXPECT_TRUE(near(px(2, 0), kRed)) << "the top bar";
    EXPECT_TRUE(near(px(0, 0), kBlack));
    EXPECT_TRUE(near(px(4, 15), kBlack)) << "below the glyph";
}

TEST_F(RenderScene, MeasureCountsAdvancesAndLines) {
    start();
    auto font = engine->assets().get<Font>("pixel");
    struct Case {
        const char* text;
        float size;
        Vec2 expected;
    };
    for (const Case& c : {Case{"", 8, {0, 0}}, Case{"Hi", 8, {12, 8}}, Case{"Hi", 16, {24, 16}},
                          Case{"a\nbcd", 8, {18, 16}}, Case{"\x01", 8, {6, 8}}}) {
        Vec2 m = font->measure(c.text, c.size);
        EXPECT_FLOAT_EQ(m.x, c.expected.x) << c.text;
        EXPECT_FLOAT_EQ(m.y, c.expected.y) << c.text;
    }
    EXPECT_NE(font->glyph('~'), nullptr);
    EXPECT_EQ(font->glyph('\x01'), font->glyph('?')) << "unknown characters draw as '?'";
}

}  // namespace
}  // namespace booster::test
