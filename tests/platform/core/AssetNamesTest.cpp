// Names from asset files reach the file system only inside the asset folder: "..", absolute
// paths and symbolic links that point elsewhere are load errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "support/Support.h"

namespace booster {
namespace {

namespace fs = std::filesystem;

TEST(AssetNames, StayInsideTheAssetFolder) {
    test::TempDir dir;
    const fs::path root = dir / "assets";
    dir.write("assets/audio/Jump.wav", "x");
    dir.write("outside/secret.wav", "x");
    fs::create_symlink(dir / "outside" / "secret.wav", root / "audio" / "Link.wav");
    fs::create_symlink(dir / "outside", root / "audio" / "Away");
    fs::create_symlink(root / "audio" / "Jump.wav", root / "audio" / "Alias.wav");
    Engine engine{EngineConfig{root, 1, false}};
    Assets& assets = engine.assets();

    struct Case {
        const char* name;
        bool inside;
    };
    const Case cases[] = {
        {"Jump", true},
        {"Sub/Missing", true},  // need not exist to be inside
        {"Sub/../Jump", true},  // climbs, but not out
        {"Alias", true},        // a link that stays inside
        {"../../outside/secret", false},
        {"../../../../../../etc/passwd", false},
        {"/etc/passwd", false},
        {"Link", false},         // a link to a file outside
        {"Away/secret", false},  // through a linked folder
        {"Away/../../outside/secret", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inside) {
            EXPECT_NO_THROW(assets.path("audio", c.name, ".wav"));
        } else {
            EXPECT_THAT([&] { assets.path("audio", c.name, ".wav"); },
                        ::testing::ThrowsMessage<LoadError>(::testing::HasSubstr("out of the asset folder")));
        }
    }
}

}  // namespace
}  // namespace booster
