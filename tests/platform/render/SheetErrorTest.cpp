// Broken sprite sheets and fonts: each is a LoadError naming the file (and the place in it).
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "platform/core/Errors.h"
#include "platform/render/Font.h"

namespace booster::test {
namespace {

using ::testing::HasSubstr;

// One row of the table: the JSON text written as broken.json, the sprite then asked for, and the
// text the error must contain. The tests run one per row.
struct BrokenSheet {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as googletest demands.
    const char* name;
    const char* json;  // null: no JSON file at all
    // Asked for as "sheet/frame": "broken/a" means frame a of assets/sprites/broken.json.
    const char* sprite;
    // A part of the message, not the whole of it, so the wording around it may change without
    // breaking the row.
    const char* mentions;
};

// Takes its scene from RenderScene and its row from the parameter. Googletest builds a new fixture
// for every row, so SetUp runs again and no broken.json is carried over from the row before.
class BrokenSheets : public RenderScene, public ::testing::WithParamInterface<BrokenSheet> {};

TEST_P(BrokenSheets, FailWithTheFileAndPlace) {
    const BrokenSheet& c = GetParam();
    // With a null text the PNG below still exists, so the missing JSON is the one thing wrong.
    if (c.json) dir.write("assets/sprites/broken.json", c.json);
    // A valid 4x4 image, so rows that name no other image can fail only through their JSON or the
    // requested name. Its size also sets the limit for "outsideImage": x 2 plus w 4 ends at 6,
    // beyond 4.
    writePng(root / "sprites" / "broken.png", 4, 4, std::vector<Texture::Pixel>(16, kR));
    start();
    try {
        engine->assets().get<Sprite>(c.sprite);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well, so the error has to be a LoadError.
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.mentions));
    }
}

// The overflow rows use numbers that would slip through careless 32-bit sums. 2147483647 + 2 does
// not fit in an int and could wrap to a negative right edge, which is less than 4. 4294967296 is
// 2^32 and cut to 32 bits becomes 0, a valid x. 18446744073709551615 is 2^64 - 1, which read as
// signed is -1. 1e39 is a valid double but beyond the largest float, about 3.4e38. The last lambda
// names each test after its row.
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
        BrokenSheet{"notSheetSlashFrame", R"({"frames": []})", "broken", "is not \"sheet/frame\""},
        // Bounds that overflow an int must not pass the check.
        BrokenSheet{"sumBeyondAnInt",
                    R"({"frames": [{"name": "a", "x": 2147483647, "y": 0, "w": 2, "h": 1}]})", "broken/a",
                    "/frames/0/x: expected a whole number of pixels"},
        BrokenSheet{"wrapsToZero", R"({"frames": [{"name": "a", "x": 4294967296, "y": 0, "w": 1, "h": 1}]})",
                    "broken/a", "/frames/0/x: expected a whole number of pixels"},
        BrokenSheet{"hugeUnsigned",
                    R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 18446744073709551615, "h": 1}]})",
                    "broken/a", "/frames/0/w: expected a whole number of pixels"},
        BrokenSheet{"negative", R"({"frames": [{"name": "a", "x": -1, "y": 0, "w": 2, "h": 1}]})", "broken/a",
                    "/frames/0/x: expected a whole number of pixels"},
        BrokenSheet{"pivotOverflows",
                    R"({"frames": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1, "pivot": [1e39, 0]}]})",
                    "broken/a", "/frames/0/pivot"},
        BrokenSheet{"scaleOverflows", R"({"pixelsPerUnit": 1e39, "frames": []})", "broken/a",
                    "/pixelsPerUnit"},
        BrokenSheet{"imageOutsideTheAssets", R"({"image": "../../outside.png", "frames": []})", "broken/a",
                    "assets/sprites/broken.json: /image: "},
        BrokenSheet{"sheetOutsideTheAssets", R"({"frames": []})", "../../../../outside/a",
                    "leads out of the asset folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sheet's JSON is valid and has no frames, so the bad image alone must cause the error. It
// asks for the whole SpriteSheet because there is no frame to name.
TEST_F(RenderScene, AnUndecodableImageNamesTheImage) {
    dir.write("assets/sprites/junk.json", R"({"frames": []})");
    dir.write("assets/sprites/junk.png", "not a png at all");
    start();
    EXPECT_THAT(
        [&] { engine->assets().get<SpriteSheet>("junk"); },
        ::testing::ThrowsMessage<LoadError>(HasSubstr("assets/sprites/junk.png: cannot decode image")));
}

// Files named .png that are something else, or PNGs whose header claims too much: each is refused
// before any pixel memory is taken.
TEST_F(RenderScene, HostileImagesAreRefusedNamingTheImage) {
    // The name serves as the file's stem, as the asset name to load and as the label in a failure
    // message.
    struct Case {
        const char* name;
        // A std::string and not a char pointer, because the data holds zero bytes that would end a
        // C string early.
        std::string bytes;
        const char* mentions;
    };
    // Literals with zero bytes are given their length explicitly. Without it the "tga" entry,
    // which starts with a zero, would become an empty file and test something else. When editing
    // such a literal, change its length too. The 8192x8192 case would need 256 MiB at four bytes a
    // pixel.
    const std::vector<Case> cases = {
        // 19 bytes that an everything-decoder read as a 17737 x 17486 TGA.
        {"tga", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x49\x45\x4e\x44\x20\x08\0", 19),
         "cannot decode image"},
        {"pnm", "P6 0 0 255\n", "cannot decode image"},
        {"tooWide",
         std::string(
             "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x23\x28\x00\x00\x00"
             "\x0a\x08\x06\x00\x00\x00\xd9\xe4\xf5\x86\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
             45),
         "cannot decode image"},
        {"tooMuchMemory",
         std::string(
             "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x20\x00\x00\x00\x20"
             "\x00\x08\x06\x00\x00\x00\x72\xaa\xca\x59\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
             45),
         "8192x8192 pixels is larger than an image may be"},
        {"zeroByZero",
         std::string(
             "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x00\x00\x00\x00"
             "\x00\x08\x06\x00\x00\x00\x3b\x8b\x7c\x12\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
             45),
         "cannot decode image"},
        {"pngCutShort", std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00", 10), "cannot decode image"},
    };
    for (const auto& c : cases) dir.write(std::string("assets/sprites/") + c.name + ".png", c.bytes);
    start();
    for (const auto& c : cases) {
        // All cases share the one expectation below, so this label is what tells them apart when
        // it fails.
        SCOPED_TRACE(c.name);
        // Loads the Texture directly, with no sheet involved. The path and the reason are matched
        // separately, so the message must hold both.
        EXPECT_THAT(
            [&] { engine->assets().get<Texture>(c.name); },
            ::testing::ThrowsMessage<LoadError>(::testing::AllOf(
                HasSubstr(std::string("assets/sprites/") + c.name + ".png: "), HasSubstr(c.mentions))));
    }
}

// Fonts must keep the same bounds as sheets: for a glyph's rectangle, for the image path and for
// the asset name itself.
TEST_F(RenderScene, AFontImageOrGlyphBeyondItsBoundsIsRefused) {
    // A real 8x8 image, so the glyph's x is what fails. Here too 2147483647 + 2 would overflow an
    // int.
    writePng(root / "fonts" / "wide.png", 8, 8, std::vector<Texture::Pixel>(64, kW));
    dir.write(
        "assets/fonts/wide.json",
        R"({"lineHeight": 8, "glyphs": {"A": {"x": 2147483647, "y": 0, "w": 2, "h": 8, "advance": 6}}})");
    // No elsewhere.png is ever written. The error must still point at the /image field of the
    // JSON, not report a file that was not found.
    dir.write("assets/fonts/away.json", R"({"lineHeight": 8, "image": "../../elsewhere.png", "glyphs": {}})");
    start();
    EXPECT_THAT([&] { engine->assets().get<Font>("wide"); },
                ::testing::ThrowsMessage<LoadError>(HasSubstr("assets/fonts/wide.json: /glyphs/A/x")));
    EXPECT_THAT([&] { engine->assets().get<Font>("away"); },
                ::testing::ThrowsMessage<LoadError>(HasSubstr("assets/fonts/away.json: /image: ")));
    // Here the requested name climbs out of the folder, so there is no JSON file to blame and the
    // message is matched by its reason alone.
    EXPECT_THAT([&] { engine->assets().get<Font>("../../../x"); },
                ::testing::ThrowsMessage<LoadError>(HasSubstr("leads out of the asset folder")));
}

// An error in an asset that a scene refers to must keep both places: the scene file with its
// field, and the sheet with the frame it lacks.
TEST_F(RenderScene, ASceneNamingAMissingFrameFailsAtTheField) {
    // The "test" sheet comes from SetUp and is valid; only its frame "nope" does not exist.
    dir.write("assets/scenes/Bad.json", R"({"objects": [{"name": "Box",
        "components": [{"type": "SpriteRenderer", "fields": {"sprite": "test/nope"}}]}]})");
    start();
    EXPECT_THAT([&] { engine->loadSceneFile(root / "scenes" / "Bad.json", 0, "Bad"); },
                ::testing::ThrowsMessage<LoadError>(
                    ::testing::AllOf(HasSubstr("assets/scenes/Bad.json"), HasSubstr("sprite"),
                                     HasSubstr("assets/sprites/test.json: no frame \"nope\""))));
}

// The glyph's rectangle, 5x8, fits the 8x8 image, and only its "advance" is left out, so the error
// must name that field under glyph A.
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
