// The booster command when something outside it is wrong: each gets a message that says what and
// where, and an exit status that is not success.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "app/Setup.h"
#include "app/SaveNotice.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "support/Support.h"

namespace booster::app {
namespace {

using ::testing::HasSubstr;

// What one run in this process left behind: the value main returned, and the logged errors and
// warnings in the order they came. Other levels are dropped.
struct Outcome {
    int status = 0;
    std::vector<std::string> errors, warnings;
};

// Calls the program's main directly instead of starting a process, so messages are caught at the
// logger as separate entries and can be counted. The list is taken by value because argv needs
// writable characters that live until main returns.
Outcome run(std::vector<std::string> args) {
    Outcome r;
    log::Capture capture([&](log::Level level, std::string_view m) {
        if (level == log::Level::Error) r.errors.emplace_back(m);
        if (level == log::Level::Warning) r.warnings.emplace_back(m);
    });
    // The program name must go in before any pointer is taken: inserting moves the strings, and
    // pointers from data() would then dangle.
    args.insert(args.begin(), "booster");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    r.status = main(static_cast<int>(argv.size()), argv.data());
    return r;
}

TEST(ErrorPaths, OutsideMistakesAreNamedErrors) {
    test::TempDir dir;
    // Two asset folders fail at successive steps: the first has no scenes folder at all, the
    // second has one with a scene in it but no build.json.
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
        // This has to be an ASSERT, because the checks below index errors[0]. Exactly one entry
        // also means the same mistake is not reported twice.
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_THAT(r.errors[0], HasSubstr(c.message));
        EXPECT_THAT(r.errors[0], ::testing::Not(HasSubstr("unexpected failure")));
    }
}

// A data folder that cannot be written: one warning, the game plays on, and the exit status says
// the progress was lost.
TEST(ErrorPaths, AnUnwritableDataFolderIsReportedOnceAndFailsTheRun) {
    test::TempDir dir;
    // A path below a regular file cannot be created by any user, root included, so this fails
    // reliably where permission bits might not.
    auto blocker = dir.write("blocker", "a file where the data folder should be");
    Outcome r = run({"--headless", "--scene", "Main_Menu", "--frames", "120", "--dt", "0.02", "--data-dir",
                     (blocker / "booster").string()});
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.warnings.size(), 1u) << "not once a frame";
    EXPECT_THAT(r.warnings[0], HasSubstr("could not be written"));
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_THAT(r.errors[0], HasSubstr("progress could not be saved"));

    // The same arguments with a writable folder must succeed without warnings, which ties the
    // failure above to the data folder alone.
    test::TempDir good;
    Outcome fine = run({"--headless", "--scene", "Main_Menu", "--frames", "120", "--dt", "0.02", "--data-dir",
                        good.path().string()});
    EXPECT_EQ(fine.status, 0);
    EXPECT_TRUE(fine.warnings.empty());
}

// The player sees it too: a bar over the top of the screen once the failure is known.
TEST(ErrorPaths, AFailedSaveShowsANoticeOnTheScreen) {
    test::TempDir dir;
    auto blocker = dir.write("blocker", "a file where the data folder should be");
    // The failed save is meant to happen here, so the handler swallows its messages.
    log::Capture quiet([](log::Level, std::string_view) {});
    Engine engine{EngineConfig{test::assetsDir(), 1, true}};
    registerAllTypes(engine.types());
    Options o;
    o.headless = true;
    o.screenshot = dir / "shot.png";  // an offscreen renderer
    setUpSubsystems(engine, o, blocker / "booster");
    engine.loadSceneNow("Main_Menu");
    auto* renderer = engine.system<Renderer>();
    ASSERT_NE(renderer, nullptr);
    // Renders afresh before each reading, so the pixel near the corner shows the state at the time
    // of the call and not an earlier picture.
    auto top = [&] {
        renderer->renderNow();
        return renderer->readPixel(1, 1);
    };
    EXPECT_NE(top().r, kSaveNoticeColor.r) << "no notice while nothing failed";
    auto* store = engine.system<Store>();
    // Gives the flush a value to write. The flush must fail before the second picture is taken,
    // since the notice depends on a known failure.
    store->setInt("Score", 5);
    EXPECT_FALSE(store->flush());
    const Color shown = top();
    // A tolerance of 0.02 is about five steps of a 255-step colour channel, enough for rounding in
    // the picture.
    EXPECT_NEAR(shown.r, kSaveNoticeColor.r, 0.02);
    EXPECT_NEAR(shown.g, kSaveNoticeColor.g, 0.02);
}

}  // namespace
}  // namespace booster::app
