// Broken sprite sheets and fonts: each is a LoadError naming the file (and the place in it).
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "platform/core/Errors.h"
#include "platform/render/Font.h"

namespace booster::test {
namespace {

using ::testing::HasSubstr;

struct BrokenSheet {
    const char* name;
    const char* json;  // null: no JSON file at all
    const char* sprite;
    const char* mentions;
};

class BrokenSheets : public RenderScene, public ::testing::WithParamInterface<BrokenSheet> {};

TEST_P(BrokenSheets, FailWithTheFileAndPlace) {
    const BrokenSheet& c = GetParam();
    if (c.json) dir.write("assets/sprites/broken.json", c.json);
    writePng(root / "sprites" / "broken.png", 4, 4, std::vector<Texture::Pixel>(16, kR));
    start();
    try {
        engine->assets().get<Sprite>(c.sprite);
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.mentions));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, BrokenSheets,
    ::testing::Values(
        BrokenSheet{"missingSheet", nullptr, "broken/a", "assets/sprites/broken.json"},
        BrokenSheet{"syntax", R"({"frames": [)", "broken/a", "assets/sprites/broken.json"},
        BrokenSheet{"noFrames", R"({"pixelsPerUnit": 4})", "broken/a", "assets/sprites/broken.json: /frames"},
        BrokenSheet{"outsideImage", R"({"frames": [{"name": "a", "x": 2, "y": 0, "w": 4, "h": 4}]})",
                    "broken/a", "/frames/0: frame lies outside the 4x4 image"},
        BrokenSheet{"textForNumber", R"({"frames": [{"name": "a", "x": "0", "y": 0, "w": 4, "h": 4}]})",
                    "broken/a", "/frames/0/x"},
        BrokenSheet{"badPivot", R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 4, "pivot": 1}]})",
                    "broken/a", "/frames/0/pivot"},
        BrokenSheet{"duplicate", R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1},
                                                  {"name": "a", "x": 1, "y": 0, "w": 1, "h": 1}]})",
                    "broken/a", "/frames/1/name"},
        BrokenSheet{"unknownFrame", R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 4}]})",
                    "broken/b", "assets/sprites/broken.json: no frame \"b\""},
        BrokenSheet{"missingImage", R"({"image": "gone.png", "frames": []})", "broken/a",
                    "assets/sprites/gone.png: image file not found"},
        BrokenSheet{"notSheetSlashFrame", R"({"frames": []})", "broken", "is not \"sheet/frame\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderScene, AnUndecodableImageNamesTheImage) {
    dir.write("assets/sprites/junk.json", R"({"frames": []})");
    dir.write("assets/sprites/junk.png", "not a png at all");
    start();
    EXPECT_THAT(
        [&] { engine->assets().get<SpriteSheet>("junk"); },
        ::testing::ThrowsMessage<LoadError>(HasSubstr("assets/sprites/junk.png: cannot decode image")));
}

TEST_F(RenderScene, ASceneNamingAMissingFrameFailsAtTheField) {
    dir.write("assets/scenes/Bad.json", R"({"objects": [{"name": "Box",
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": "test/nope"}}]}]})");
    start();
    EXPECT_THAT([&] { engine->loadSceneFile(root / "scenes" / "Bad.json", 0, "Bad"); },
                ::testing::ThrowsMessage<LoadError>(
                    ::testing::AllOf(HasSubstr("assets/scenes/Bad.json"), HasSubstr("sprite"),
                                     HasSubstr("assets/sprites/test.json: no frame \"nope\""))));
}

TEST_F(RenderScene, ABrokenFontNamesTheGlyph) {
    dir.write("assets/fonts/bad.json",
              R"({"lineHeight": 8, "glyphs": {"A": {"x": 0, "y": 0, "w": 5, "h": 8}}})");
    writePng(root / "fonts" / "bad.png", 8, 8, std::vector<Texture::Pixel>(64, kW));
    start();
    EXPECT_THAT([&] { engine->assets().get<Font>("bad"); },
                ::testing::ThrowsMessage<LoadError>(HasSubstr("assets/fonts/bad.json: /glyphs/A/advance")));
}

}  // namespace
}  // namespace booster::test
