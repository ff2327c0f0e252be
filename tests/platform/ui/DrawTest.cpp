/*
 * Builds small scenes from JSON, draws them into an off-screen frame and checks the resulting
 * pixels of images, camera textures and text. Loading a scene already leaves a drawn frame to
 * read; a change made by code afterwards needs another frame before it shows. Most checks draw in
 * pure red on black, so that the list of red columns in one row gives both the width and the edges
 * of what was drawn. The remaining tests cover the shipped font, a missing font file and a bad
 * field value, where the message matters more than the picture.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include "UiFixture.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

namespace booster {
namespace {

// A bare field without braces, to be spliced into a component's fields; where other fields come
// before it, the caller supplies the comma.
const char* kRed = R"("color": [1, 0, 0, 1])";

// The amount may lie outside 0 to 1, to test the limits of what is drawn.
struct FillCase {
    float amount;
    int redWidth;  // of a 100-pixel bar starting at x = 10
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, ShowsTheLeftPartOfTheBar) {
    test::UiWorld w(120, 20);
    w.load(test::canvas(
        test::element("Bar", 10, 5, 100, 10, R"({"type": "Image", "fields": {)" + std::string(kRed) + "}}")));
    w.obj("Bar").get<Image>()->setFillAmount(GetParam().amount);
    w.frame();
    // Row 10 runs through the bar, which covers rows 5 to 14.
    const std::vector<int> red = w.redColumns(10);
    ASSERT_EQ(int(red.size()), GetParam().redWidth);
    // front and back are undefined on an empty vector, and an empty bar is a valid case here.
    if (!red.empty()) {
        EXPECT_EQ(red.front(), 10);  // filled from the left edge
        EXPECT_EQ(red.back(), 10 + GetParam().redWidth - 1);
    }
    // Only the drawing is limited: 1.7 fills 100 columns but still reads back as 1.7.
    EXPECT_FLOAT_EQ(w.obj("Bar").get<Image>()->fillAmount(), GetParam().amount);  // kept as set
}

INSTANTIATE_TEST_SUITE_P(Image, Fill,
                         ::testing::Values(FillCase{0, 0}, FillCase{0.26f, 26}, FillCase{1, 100},
                                           FillCase{-0.5f, 0}, FillCase{1.7f, 100}));

TEST(Image, SpriteFillCutsTheSpriteInsteadOfSqueezingIt) {
    test::UiWorld w(40, 10);
    // A 4×1 sheet: red, red, green, green.
    std::vector<unsigned char> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    // The sheet and its frame list must be on disk before the scene that names the sprite is
    // loaded.
    const auto png = w.dir / "assets/sprites/bar.png";
    w.dir.write("assets/sprites/bar.json",
                R"({"pixelsPerUnit": 1, "frames": [{"name": "full", "x": 0, "y": 0, "w": 4, "h": 1}]})");
    // The last argument is the row length in bytes: 4 pixels of 4 channels make 16.
    stbi_write_png(png.string().c_str(), 4, 1, 4, rgba.data(), 16);
    w.load(test::canvas(
        test::element("Bar", 0, 0, 40, 10, R"({"type": "Image", "fields": {"sprite": "bar/full"}})")));
    // At full scale each sheet pixel covers 10 of the 40 columns, so half the bar is 20 red
    // columns. Squeezing the whole sprite into that half would give 10 red and 10 green.
    w.obj("Bar").get<Image>()->setFillAmount(0.5f);
    w.frame();
    // Half the bar shows the red half of the sprite at full scale; no green at all.
    EXPECT_EQ(w.redColumns(5).size(), 20u);
    EXPECT_LT(w.pixel(25, 5).g, 0.1f);
}

TEST(Image, ColourAlphaBlendsAndHiddenPanelsDoNotDraw) {
    test::UiWorld w(40, 20);
    w.load(test::canvas(test::element(
        "Panel", 0, 0, 40, 20, "",
        test::element("Half", 0, 0, 20, 20, R"({"type": "Image", "fields": {"color": [1, 0, 0, 0.5]}})") +
            ", " +
            test::element("Solid", 20, 0, 20, 20,
                          R"({"type": "Image", "fields": {"color": [0, 0, 1, 1]}})"))));
    EXPECT_NEAR(w.pixel(5, 5).r, 0.5f, 0.02f);  // half red over black
    EXPECT_NEAR(w.pixel(30, 5).b, 1.0f, 0.02f);
    // Only the parent is switched off; both children must vanish with it.
    w.obj("Panel").setActive(false);
    w.frame();
    EXPECT_LT(w.pixel(5, 5).r, 0.02f);
    EXPECT_LT(w.pixel(30, 5).b, 0.02f);
}

TEST(Image, LandsOnWholeFramePixelsUnderThePixelExactCamera) {
    // 64×36 frame shown three times enlarged; the canvas uses the same factor.
    test::UiWorld w(192, 108);
    w.load(R"({"name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}},
                  {"type": "PixelPerfectCamera", "fields": {"refResolutionX": 64, "refResolutionY": 36}}]}, )" +
           test::canvas(test::element("Bar", 5.4f, 2, 10, 4,
                                      R"({"type": "Image", "fields": {)" + std::string(kRed) + "}}"),
                        R"("scaleWithScreenSize": true, "referenceResolution": [64, 36])"));
    // 192 / 64 and 108 / 36 both give 3; the column numbers below depend on it.
    ASSERT_EQ(w.renderer->pixelRatio(), 3);
    const std::vector<int> red = w.redColumns(10);
    ASSERT_EQ(red.size(), 30u);  // ten frame pixels
    // Column 5 times 3 is 15. Without the rounding the edge would fall at 5.4 × 3 = 16.2, inside
    // an enlarged pixel.
    EXPECT_EQ(red.front(), 15);  // 5.4 rounds to frame pixel 5
    EXPECT_EQ(red.front() % 3, 0);
}

TEST(RawImage, ShowsWhatACameraDrewIntoItsTexture) {
    test::UiWorld w(40, 20);
    w.load(
        R"({"name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [1, 0, 0, 1]}}]}, )" +
        test::canvas(test::element("Screen", 0, 0, 20, 20, R"({"type": "RawImage"})")));
    EXPECT_TRUE(w.redColumns(10).size() == 40u);  // the camera draws into the frame so far
    auto target = Texture::renderTarget(8, 8, "rt");
    // From here on the camera's red background goes into the texture and no longer into the frame.
    w.obj("Cam").get<Camera>()->setTargetTexture(target);
    w.frame();
    EXPECT_TRUE(w.redColumns(10).empty());  // no texture on the image yet: nothing shows
    w.obj("Screen").get<RawImage>()->setTexture(target);
    w.frame();
    const std::vector<int> red = w.redColumns(10);
    ASSERT_EQ(red.size(), 20u);
    EXPECT_EQ(red.front(), 0);
}

TEST(Text, TheShippedPixelFontLoadsUnderTheDefaultName) {
    Engine engine{EngineConfig{test::assetsDir(), 1, true}};
    FontRef font = engine.assets().get<Font>(kDefaultFontName);
    // ASSERT, because the loop below dereferences the font.
    ASSERT_NE(font, nullptr);
    for (char c : std::string("0123456789 SCORE: TOTAL X s"))
        EXPECT_NE(font->glyph(c), nullptr) << c;  // what the game's labels show
}

struct AlignCase {
    HorizontalAlign h;
    VerticalAlign v;
    int left, top;  // of the drawn "AB" (9×8 pixels) in a 40×20 rectangle at (10, 10)
};

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, DrawsTheLabelWhereItsAlignmentSays) {
    test::UiWorld w(60, 40);
    w.load(test::canvas(
        test::element("Label", 10, 10, 40, 20,
                      R"({"type": "Text", "fields": {"text": "AB", )" + std::string(kRed) + "}}")));
    Text* t = w.obj("Label").get<Text>();
    t->horizontalAlignment = GetParam().h;
    t->verticalAlignment = GetParam().v;
    w.frame();
    // Start values outside the 60×40 frame, so the first red pixel replaces all four. If nothing
    // is drawn they stay, and the checks fail.
    int minX = 99, minY = 99, maxX = -1, maxY = -1;
    for (int y = 0; y < 40; ++y)
        for (int x : w.redColumns(y)) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_EQ(minX, GetParam().left);
    EXPECT_EQ(minY, GetParam().top);
    EXPECT_EQ(maxY - minY + 1, 8);  // one line at the font's own height
    EXPECT_GE(maxX - minX + 1, 9);  // two glyphs
}

INSTANTIATE_TEST_SUITE_P(Text, TextAlign,
                         ::testing::Values(AlignCase{HorizontalAlign::Left, VerticalAlign::Top, 10, 10},
                                           AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom, 40, 22},
                                           AlignCase{HorizontalAlign::Center, VerticalAlign::Middle, 25,
                                                     16}));

TEST(Text, ColourSizeAndTextChangesShow) {
    test::UiWorld w(60, 40);
    w.load(test::canvas(test::element(
        "Label", 0, 0, 60, 40,
        R"({"type": "Text", "fields": {"text": "A", "fontSize": 16, )" + std::string(kRed) + "}}")));
    Text* t = w.obj("Label").get<Text>();
    EXPECT_EQ(w.redColumns(15).size(), 8u);  // a 4-wide glyph at twice its size
    EXPECT_TRUE(w.redColumns(17).empty());   // and 16 rows high
    t->setColor({1, 0, 0, 0});               // the countdown's flash: invisible, still there
    w.frame();
    EXPECT_TRUE(w.redColumns(5).empty());
    t->setColor({1, 0, 0, 1});
    t->setText("AA");
    EXPECT_EQ(t->text(), "AA");
    w.frame();
    // Two glyphs of 8 columns each; the gap between them is not red and so not counted.
    EXPECT_EQ(w.redColumns(5).size(), 16u);
}

TEST(Text, MissingFontLeavesTheLabelBlankWithAMessage) {
    test::UiWorld w(20, 20);
    // Removed before the load, and the capture is set up before it too, so the first failed lookup
    // is recorded.
    std::filesystem::remove(w.dir / "assets/fonts/pixel.json");
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    w.load(
        test::canvas(test::element("Label", 0, 0, 20, 20, R"({"type": "Text", "fields": {"text": "A"}})")));
    // A further frame gives the label a chance to repeat its message.
    w.frame();
    ASSERT_EQ(lines.size(), 1u);  // said once, not every frame
    EXPECT_NE(lines[0].find("pixel.json"), std::string::npos);
}

TEST(Text, UnknownAlignmentIsALoadErrorNamingFileAndField) {
    test::UiWorld w;
    // Caught by hand because the message itself is checked. FAIL leaves the test if the load
    // wrongly succeeds.
    try {
        w.load(test::canvas(test::element(
            "Label", 0, 0, 20, 20, R"({"type": "Text", "fields": {"horizontalAlignment": "middle"}})")));
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("ui_test.json"), std::string::npos) << m;
        EXPECT_NE(m.find("horizontalAlignment"), std::string::npos) << m;
    }
}

TEST(WorldText, DrawsAtItsObjectsPlaceInTheMainCamera) {
    test::UiWorld w(200, 100);
    // Camera at the origin, half-height 5: 10 view pixels per unit, x = 5 lands at column 150.
    w.load(
        R"({"name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}}]},
              {"name": "Pickup", "position": [5, 0], "components": [{"type": "WorldText",
                 "fields": {"text": "A", "size": 0.8, "color": [1, 0, 0, 1]}}]})");
    const std::vector<int> red = w.redColumns(50);
    // Size 0.8 at 10 pixels per unit is 8 pixels, the font's own height, so the glyph keeps its 4
    // columns.
    ASSERT_EQ(red.size(), 4u);
    // 150 less half of the 4 columns is 148; after the move to x = -5 the centre is column 50 and
    // the left edge 48.
    EXPECT_EQ(red.front(), 148);  // centred on the object
    w.obj("Pickup").setPosition({-5, 0, 0});
    w.frame();
    EXPECT_EQ(w.redColumns(50).front(), 48);
}

}  // namespace
}  // namespace booster
