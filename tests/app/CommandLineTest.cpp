// The booster command as a user meets it: messages and exit statuses of whole runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Options.h"

namespace booster::app {
namespace {

namespace fs = std::filesystem;

// ctest runs test cases as parallel processes: each gets folders of its own.
fs::path scratch(const std::string& what) {
    // The process id alone tells processes apart, so two calls with the same `what` in one process
    // give the same path. Nothing is created here, and callers make and remove what they put
    // there.
    return fs::temp_directory_path() / ("booster-cli-" + what + "-" + std::to_string(::getpid()));
}

// The status stays -1 unless a run ends with an exit status of its own, so a failed launch cannot
// pass for success.
struct RunResult {
    int status = -1;
    std::string err;
};

// Runs the built program under `sh`, with `env` in front (e.g. "env -u DISPLAY").
RunResult run(const std::string& args, const std::string& env = "") {
    const fs::path errFile = scratch("stderr");
    // `args` goes in unquoted so that the shell splits it into words, which is why callers put
    // single quotes round paths. Only standard error is kept, since standard output is discarded.
    const std::string cmd =
        env + " '" BOOSTER_PROGRAM "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
    const int raw = std::system(cmd.c_str());
    RunResult r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    fs::remove(errFile);
    return r;
}

TEST(CommandLine, MessagesAndExitStatuses) {
    const fs::path data = scratch("data");
    // The trailing space matters, because each case appends its own options directly to this
    // string.
    const std::string headless = "--headless --data-dir '" + data.string() + "' ";
    struct Case {
        std::string args, env;
        int status;
        std::string err;  // the whole of standard error, or its start when `prefix`
        bool prefix = false;
    };
    // An empty `err` without `prefix` demands silence on standard error, so a stray warning fails
    // the two Sandbox cases that run without -v.
    const Case cases[] = {
        {headless + "--scene=Sandbox --frames=2", "", kExitOk, ""},
        {headless + "--scene Sandbox --frames 2 -q", "", kExitOk, ""},
        {headless + "--scene=Nope", "", kExitUsage,
         "booster: error: no scene \"Nope\"; the scenes are: Intro, Main_Menu, Lab_Level_1,", true},
        {headless + "--scene 99", "", kExitUsage, "booster: error: no scene \"99\"; the scenes are: ", true},
        {"--bogus", "", kExitUsage, "booster: error: unknown option \"--bogus\" (see booster --help)\n"},
        {"--headless=yes", "", kExitUsage, "booster: error: --headless takes no value\n"},
        {"-v -q", "", kExitUsage, "booster: error: --verbose and --quiet cannot be used together\n"},
        {headless + "--assets /nonexistent/booster", "", kExitRuntime,
         "booster: error: the asset folder /nonexistent/booster does not exist (see --assets and "
         "BOOSTER_ASSETS)\n"},
        {headless + "--frames 1", "env BOOSTER_ASSETS=/nonexistent/env", kExitRuntime,
         "booster: error: the asset folder /nonexistent/env does not exist (see --assets and "
         "BOOSTER_ASSETS)\n"},
        // No display and no --headless: one clear line, not a game running unseen for ever.
        {"--frames 1 --data-dir '" + data.string() + "'",
         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", kExitRuntime,
         "booster: error: no display found; use --headless\n"},
        {headless + "--scene Sandbox --frames 1 -v", "", kExitOk, "assets from ", true},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        // When the output is shorter than the expected prefix, substr returns what there is, so
        // the comparison fails and shows it instead of throwing.
        if (c.prefix)
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args;
        else
            EXPECT_EQ(r.err, c.err) << c.args;
    }
    fs::remove_all(data);
}

TEST(CommandLine, ABrokenSceneIsARuntimeErrorNamingItsFile) {
    const fs::path assets = scratch("assets");
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(assets);
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "build.json")
        << R"({"scenes": [{"index": 0, "name": "Broken", "file": "Broken.json"}]})";
    std::ofstream(assets / "scenes" / "Broken.json") << "{\n  \"objects\": [,]\n}\n";
    RunResult r = run("--headless --frames 1 --assets '" + assets.string() + "'");
    EXPECT_EQ(r.status, kExitRuntime);
    EXPECT_EQ(r.err.rfind("booster: error: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("scenes/Broken.json:2:15: not valid JSON"), std::string::npos) << r.err;
    fs::remove_all(assets);
}

TEST(CommandLine, VersionNamesTheLicence) {
    std::string err;
    // --version prints to standard output; run it through a pipe.
    std::FILE* p = popen("'" BOOSTER_PROGRAM "' --version", "r");
    ASSERT_TRUE(p);
    std::string out;
    // `c` is an int so that EOF stays distinct from every byte. Reading to the end before pclose
    // lets the program finish writing before its status is collected.
    for (int c; (c = std::fgetc(p)) != EOF;) out += char(c);
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0);
    EXPECT_EQ(out.rfind("booster ", 0), 0u);
    EXPECT_NE(out.find("MIT licence"), std::string::npos);
}

}  // namespace
}  // namespace booster::app
