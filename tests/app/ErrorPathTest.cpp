// The booster command when something outside it is wrong: each gets a message that says what and
// where, and an exit status that is not success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/SaveNotice.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "support/Support.h"

namespace booster::app {
namespace {

using ::testing::HasSubstr;

struct Outcome {
    int status = 0;
    std::vector<std::string> errors, warnings;
};

Outcome run(std::vector<std::string> args) {
    Outcome r;
    log::Capture capture([&](log::Level level, std::string_view m) {
        if (level == log::Level::Error) r.errors.emplace_back(m);
        if (level == log::Level::Warning) r.warnings.emplace_back(m);
    });
    args.insert(args.begin(), "booster");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    r.status = main(static_cast<int>(argv.size()), argv.data());
    return r;
}

TEST(ErrorPaths, OutsideMistakesAreNamedErrors) {
    test::TempDir dir;
    dir.write("noscenes/readme.txt", "an asset folder without scenes");
    dir.write("nolist/scenes/Intro.json", R"({"objects": []})");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string data = (dir / "data").string();
    const Case cases[] = {
        {{"--headless", "--frames", "1", "--data-dir", data, "--input", dir.path().string()},
         dir.path().string() + ": is a folder, not an input script"},
        {{"--headless", "--frames", "1", "--data-dir", data, "--record", "/nonexistent/folder/run.txt"},
         "/nonexistent/folder/run.txt: cannot write the input recording (No such file or directory)"},
        {{"--headless", "--frames", "1", "--data-dir", data, "--assets", (dir / "noscenes").string()},
         "no scenes folder in the asset folder " + (dir / "noscenes").string()},
        {{"--headless", "--frames", "1", "--data-dir", data, "--assets", (dir / "nolist").string()},
         "scenes/build.json: the scene order is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Outcome r = run(c.args);
        EXPECT_NE(r.status, 0);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_THAT(r.errors[0], HasSubstr(c.message));
        EXPECT_THAT(r.errors[0], ::testing::Not(HasSubstr("unexpected failure")));
    }
}

// A data folder that cannot be written: one warning, a notice on the screen, the game plays on,
// and the exit status says the progress was lost.
TEST(ErrorPaths, AnUnwritableDataFolderIsReportedOnceAndFailsTheRun) {
    test::TempDir dir;
    auto blocker = dir.write("blocker", "a file where the data folder should be");
    const auto shot = dir / "shot.png";
    Outcome r = run({"--headless", "--scene", "Main_Menu", "--frames", "120", "--dt", "0.02", "--data-dir",
                     (blocker / "booster").string(), "--screenshot", shot.string()});
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.warnings.size(), 1u) << "not once a frame";
    EXPECT_THAT(r.warnings[0], HasSubstr("could not be written"));
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_THAT(r.errors[0], HasSubstr("progress could not be saved"));

    auto picture = Texture::loadPng(shot, "shot.png");
    const Color top = picture->pixel(1, 1);
    EXPECT_NEAR(top.r, kSaveNoticeColor.r, 0.02) << "the notice bar is on the screen";
    EXPECT_NEAR(top.g, kSaveNoticeColor.g, 0.02);

    test::TempDir good;
    Outcome fine = run({"--headless", "--scene", "Main_Menu", "--frames", "120", "--dt", "0.02", "--data-dir",
                        good.path().string(), "--screenshot", (good / "shot.png").string()});
    EXPECT_EQ(fine.status, 0);
    EXPECT_TRUE(fine.warnings.empty());
    EXPECT_NE(Texture::loadPng(good / "shot.png", "shot.png")->pixel(1, 1).r, kSaveNoticeColor.r);
}

}  // namespace
}  // namespace booster::app
