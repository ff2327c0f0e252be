/*
 * Feeds argument lists to parseOptions and checks both outcomes: a filled result when the list is
 * accepted, or an empty one with a message written to the caller's string. The accepting tests
 * read single fields back, covering both the spaced and the equals-sign spelling. The refusing
 * test runs a table of bad lists and compares each message in full, so rewording a message means
 * changing its row too.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace booster::app {
namespace {

TEST(Options, ReadsAHeadlessRun) {
    std::string error;
    auto o = parseOptions({"--headless", "--scene", "Sandbox", "--frames", "600", "--dt", "0.02", "--seed",
                           "7", "--data-dir", "/tmp/x", "--input", "in.txt"},
                          error);
    // Stops the test here on a refused list, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Sandbox");
    EXPECT_EQ(o->frames, 600);
    EXPECT_DOUBLE_EQ(*o->dt, 0.02);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o->inputScript, std::filesystem::path("in.txt"));
}

TEST(Options, AValueMayFollowAnEqualsSign) {
    std::string error;
    // The last flag also shows that a joined value leaves the next argument alone: were -q
    // swallowed as a value, quiet would stay false.
    auto o = parseOptions({"--scene=Lab_Level_1", "--dt=0.5", "--data-dir=/tmp/a=b", "-q"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "Lab_Level_1");
    EXPECT_DOUBLE_EQ(*o->dt, 0.5);
    EXPECT_EQ(o->dataDir, std::filesystem::path("/tmp/a=b"));  // only the first '=' splits
    EXPECT_TRUE(o->quiet);
}

TEST(Options, ASizeIsWidthByHeight) {
    std::string error;
    // Two different numbers, so a swapped width and height would fail.
    auto o = parseOptions({"--headless", "--size", "2560x1080"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 2560);
    EXPECT_EQ(o->height, 1080);
}

TEST(Options, TheRendererIsAskedForByName) {
    std::string error;
    auto o = parseOptions({"--renderer=software"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowDrawing, WindowDrawing::Software);
    // An empty list is accepted and leaves the choice unset, which differs from naming a renderer.
    EXPECT_FALSE(parseOptions({}, error)->windowDrawing) << "left to the renderer";
}

TEST(Options, RejectsMistakesWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // In the spaced form "-3" is still taken as the value of --frames, so its message quotes it
    // instead of reporting an unknown option.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number of frames"},
        {{"--frames", "-3"}, "--frames needs a whole number of 0 or more, not \"-3\""},
        {{"--dt", "0"}, "--dt needs a frame time above 0 and at most 1 second, not \"0\""},
        {{"--dt", "fast"}, "--dt needs a frame time above 0 and at most 1 second, not \"fast\""},
        {{"--seed", "x"}, "--seed needs a whole number of 0 or more, not \"x\""},
        {{"--data-dir", ""}, "--data-dir needs a non-empty path"},
        {{"--input", "a", "--record", "b"}, "--input and --record cannot be used together"},
        {{"--bogus"}, "unknown option \"--bogus\" (see booster --help)"},
        {{"--frames=-3"}, "--frames needs a whole number of 0 or more, not \"-3\""},
        {{"--data-dir="}, "--data-dir needs a non-empty path"},
        {{"--fullscreen=no"}, "--fullscreen takes no value"},
        {{"--size", "1280"},
         "--size needs a width and a height from 1 to 16384 pixels, as 1280x720, not \"1280\""},
        {{"--size=0x720"},
         "--size needs a width and a height from 1 to 16384 pixels, as 1280x720, not \"0x720\""},
        {{"--size", "wide"},
         "--size needs a width and a height from 1 to 16384 pixels, as 1280x720, not \"wide\""},
        {{"--renderer", "opengl"}, "--renderer needs auto, gpu or software, not \"opengl\""},
        {{"--renderer"}, "--renderer needs auto, gpu or software"},
    };
    for (auto& c : cases) {
        // Fresh for each row, so a message left by the previous one cannot satisfy the comparison.
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error)) << c.args.front();
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace booster::app
