// The stored settings: values survive a restart; a damaged file is moved aside, never fatal.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "support/Support.h"

namespace booster {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error, which is why the damage tests first find the file by listing the
// folder.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// With a start position of 0, rfind can match only at index 0, so this is a starts-with test. The
// listing comes in no fixed order: index 0 is meaningful only when the size is known to be 1.
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

TEST(Store, ValuesSurviveARestart) {
    // Declared first so that it is destroyed last, after each Store that works in its folder.
    test::TempDir dir;
    {
        Store store(dir.path());
        EXPECT_EQ(store.getInt("Score"), 0) << "absent reads 0";
        store.setInt("Score", 1234);
        store.setInt("CurrentLevel", 3);
        // The lowest 32-bit value: the sign and the full range must come back from the file.
        store.setInt("Low", INT32_MIN);
        store.setInt("Score", 1250);
        EXPECT_EQ(store.getInt("Score"), 1250) << "visible at once";
        EXPECT_TRUE(store.flush());
    }
    Store again(dir.path());
    EXPECT_EQ(again.getInt("Score"), 1250);
    EXPECT_EQ(again.getInt("CurrentLevel"), 3);
    EXPECT_EQ(again.getInt("Low"), INT32_MIN);
    EXPECT_EQ(test::temporaryFilesIn(dir.path()), 0) << "the temporary file is renamed into place";

    // The cleared values read as 0 from memory at once; only a fresh Store on the same folder
    // shows that the file was emptied too.
    again.deleteAll();
    EXPECT_EQ(again.getInt("Score"), 0);
    EXPECT_TRUE(again.flush());
    Store third(dir.path());
    EXPECT_TRUE(third.values().empty());
}

// Writes leave for the disk at the end of the frame they were made in, with no flush asked for;
// the writer thread gets them there without the frame waiting.
TEST(Store, WritesArePersistedAtTheEndOfTheFrame) {
    test::TempDir dir;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    auto& store = engine.addSystem<Store>(dir.path());
    store.setInt("SoundDisabled", 1);
    // setInt alone changes memory only; no file may appear before the frame ends.
    EXPECT_FALSE(fs::exists(store.file()));
    engine.frame(0.02);
    // The write happens on another thread, so poll: at most 500 waits of 10 ms, about 5 seconds,
    // and leave as soon as the file appears. A fixed sleep would be slower or flaky.
    for (int i = 0; i < 500 && !fs::exists(store.file()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Store(dir.path()).getInt("SoundDisabled"), 1);
}

// Many frames of writes while the disk is slow: the file ends as the last frame left it, and
// the destructor waits for it (a normal exit loses nothing).
TEST(Store, WritesInARowEndWithTheLastState) {
    test::TempDir dir;
    {
        Store store(dir.path());
        for (int i = 1; i <= 300; ++i) {
            store.setInt("Score", i);
            // Ties the second key to the first: 300 % 7 is 6, while the frame before would leave
            // 299 % 7 = 5. Checking both keys shows that they come from the same final state.
            store.setInt("CurrentLevel", i % 7);
            store.endFrame();
        }
    }
    Store again(dir.path());
    EXPECT_EQ(again.getInt("Score"), 300);
    EXPECT_EQ(again.getInt("CurrentLevel"), 300 % 7);
    EXPECT_EQ(test::temporaryFilesIn(dir.path()), 0);
}

// Two games sharing one data folder (two windows, a test run beside a game) save at the same
// moments: neither write may undo or break the other's, and both report success.
TEST(Store, TwoGamesSavingIntoOneFolderAtOnceBothSucceed) {
    test::TempDir dir;
    Store first(dir.path()), second(dir.path());
    // Atomic because both threads count into it.
    std::atomic<int> failed{0};
    auto save = [&](Store& store, int base) {
        for (int i = 0; i < 150; ++i) {
            store.setInt("Score", base + i);
            if (!store.flush()) ++failed;
        }
    };
    // std::thread copies its arguments, so the stores go through std::ref to reach the lambda's
    // Store& parameter. Both threads are joined before the captured locals go out of scope.
    std::thread a(save, std::ref(first), 1000), b(save, std::ref(second), 2000);
    a.join();
    b.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(first.failures() + second.failures(), 0);
    int last = Store(dir.path()).getInt("Score");
    // Each thread ends on base + 149, and timing decides which of them saves last. Any other
    // number, such as 1148, would mean that an older state landed over a newer one.
    EXPECT_TRUE(last == 1149 || last == 2149) << last;
    EXPECT_EQ(test::temporaryFilesIn(dir.path()), 0);
}

// One row of the table: name becomes the test's suffix, text is the whole content of
// settings.json, and problem is the reason expected in brackets in the warning.
struct Damage {
    const char* name;
    std::string text;
    const char* problem;
};

// The rows fail for different reasons. 1e309 is well-formed but beyond the largest double (about
// 1.8e308), and the 200 nested brackets are balanced, so only their depth is refused. WrongShape
// parses, hence its own message. In Garbage the second escape ends at the n, which is no hex
// digit.
const Damage kDamage[] = {
    {"Garbage", "\x01\x02not json at all", "it is not valid JSON (a truncated or damaged file)"},
    {"Truncated", R"({"format": "booster-settings", "version": 1, "values": {"Score": 12, "Curr)",
     "it is not valid JSON (a truncated or damaged file)"},
    {"Empty", "", "it is not valid JSON (a truncated or damaged file)"},
    {"WrongShape", R"([1, 2, 3])", "it holds no \"values\" object"},
    {"Overflow", R"({"values": {"Score": 1e309}})", "it is not valid JSON (a truncated or damaged file)"},
    {"TooDeep", std::string(200, '[') + std::string(200, ']'),
     "it is not valid JSON (a truncated or damaged file)"},
};

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, IsMovedAsideWithAWarningAndDefaultsFollow) {
    test::TempDir dir;
    auto file = dir.write("settings.json", GetParam().text);
    auto other = dir.write("highscores.json", R"({"rows": [1, 2, 3]})");
    std::vector<std::string> warnings;
    // Must be in place before the Store is built, since the constructor already reads the file and
    // warns.
    log::Capture capture([&](log::Level level, std::string_view m) {
        if (level == log::Level::Warning) warnings.emplace_back(m);
    });

    Store store(dir.path());
    EXPECT_TRUE(store.values().empty()) << "nothing half-read survives";
    EXPECT_EQ(store.getInt("Score"), 0);
    auto aside = asideFiles(dir.path());
    // ASSERT, because aside[0] is read below and would be out of bounds on an empty list.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), GetParam().text) << "the damaged file is kept as it was";
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(other), R"({"rows": [1, 2, 3]})") << "nothing else in the folder is touched";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "stored settings " + file.string() + " could not be read (" + GetParam().problem +
                               "); moved to " + aside[0].string() + ", starting from defaults");

    // The store stays usable after the damage: the next save creates a new settings.json, and
    // reopening that one moves nothing more aside.
    store.setInt("Score", 7);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(Store(dir.path()).getInt("Score"), 7);
    EXPECT_EQ(asideFiles(dir.path()).size(), 1u);
}

// The row's name replaces the default index in the test name, so names must be unique and hold
// only characters that gtest accepts.
INSTANTIATE_TEST_SUITE_P(Table, DamagedStore, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

// One bad key costs that key, not the player's progress.
TEST(Store, BadKeysAreDroppedAndTheOthersKept) {
    test::TempDir dir;
    // Each bad value would slip through a careless conversion: cut to 32 bits, 4294967296 (2^32)
    // becomes 0 and 18446744073709551615 (2^64 - 1) becomes -1, while 1.5 would lose its fraction.
    const std::string text =
        R"({"values": {"Score": 5, "MusicDisabled": "yes", "CurrentLevel": 4, "Big": 4294967296, "F": 1.5, "Wrap": 18446744073709551615}})";
    auto file = dir.write("settings.json", text);
    std::vector<std::string> warnings;
    log::Capture capture([&](log::Level, std::string_view m) { warnings.emplace_back(m); });
    {
        Store store(dir.path());
        EXPECT_EQ(store.values(),
                  (std::map<std::string, std::int32_t, std::less<>>{{"CurrentLevel", 4}, {"Score", 5}}));
        auto aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), text) << "the file as it was is kept beside";
        ASSERT_EQ(warnings.size(), 1u);
        // The keys are named in sorted order, not in the file's, where MusicDisabled comes first.
        // The file is copied here, not moved, since the good keys stay in use.
        EXPECT_EQ(warnings[0],
                  "stored settings " + file.string() +
                      " could not be read (the values of \"Big\", \"F\", \"MusicDisabled\", \"Wrap\" are not "
                      "32-bit integers); copied to " +
                      aside[0].string() + ", dropped those keys, kept the others");
    }
    Store again(dir.path());
    EXPECT_EQ(again.getInt("Score"), 5);
    EXPECT_EQ(again.getInt("CurrentLevel"), 4);
    EXPECT_FALSE(again.hasKey("MusicDisabled")) << "the good keys were written back alone";
    // The capture is still active, so an unchanged count shows that the second start found nothing
    // to complain about.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(Store, ASecondDamagedFileDoesNotReplaceTheFirst) {
    test::TempDir dir;
    log::Capture quiet([](log::Level, std::string_view) {});
    dir.write("settings.json", "first");
    { Store s(dir.path()); }
    dir.write("settings.json", "second");
    { Store s(dir.path()); }
    auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> texts{readFile(aside[0]), readFile(aside[1])};
    // Sorted because the folder listing may return the two files in either order.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

// A failing disk: one warning, no retry until the next change, another warning only after a
// write has succeeded in between; the values stay readable all along.
TEST(Store, AFailedWriteIsReportedOnceAndRetriedOnTheNextChange) {
    test::TempDir dir;
    // A folder below the temporary one, so that the test can swap it for a plain file and back.
    const auto data = dir / "data";
    std::vector<std::string> warnings;
    log::Capture capture([&](log::Level, std::string_view m) { warnings.emplace_back(m); });
    // A plain file at the folder's path makes the folder impossible to create, so writes fail
    // without touching permissions. It also deletes whatever was saved there.
    auto block = [&] {
        fs::remove_all(data);
        dir.write("data", "a file where the folder should be");
    };
    block();
    Store store(data);
    store.setInt("Score", 1);
    // No value changes in these 50 frames, so the one failed write must not be repeated or
    // reported again.
    for (int i = 0; i < 50; ++i) store.endFrame();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.lastWriteFailed());
    EXPECT_EQ(warnings.size(), 1u) << "not once a frame";
    EXPECT_EQ(store.failures(), 1u);
    EXPECT_FALSE(store.lastFailure().empty());

    store.setInt("Score", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(warnings.size(), 1u) << "still failing: no second warning";

    fs::remove(data);
    // The path is free again, but flush still reports the earlier failure. The absent folder below
    // proves that no write was attempted.
    EXPECT_FALSE(store.flush()) << "nothing changed, so nothing is tried again";
    EXPECT_FALSE(fs::exists(data));
    store.setInt("Score", 3);
    EXPECT_TRUE(store.flush()) << "the next change is";
    EXPECT_FALSE(store.lastWriteFailed());
    EXPECT_EQ(Store(data).getInt("Score"), 3);

    block();
    store.setInt("Score", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(warnings.size(), 2u) << "a new failure after a success is reported again";
    // Three changes failed to save (1, 2 and 4), yet the count is 2: a run of failures counts once
    // until a write succeeds.
    EXPECT_EQ(store.failures(), 2u);
    EXPECT_EQ(store.getInt("Score"), 4);
}

// A relative XDG folder is to be ignored (the XDG rules), and the home folder used instead.
TEST(Store, ARelativeXdgDataHomeIsIgnored) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. After this the old pointers serve
    // only as flags for whether the variable was set.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    setenv("HOME", "/home/tester", 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(Store::defaultDirectory(), fs::path("/home/tester/.local/share/booster"));
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Store::defaultDirectory(), fs::path("/srv/data/booster"));
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was unset is removed again, since unset and empty are different states.
    if (oldXdg)
        setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", keepHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(Store, AnUnwritableFolderIsAWarningNotACrash) {
    test::TempDir dir;
    auto blocker = dir.write("blocker", "a file where the folder should be");
    std::vector<std::string> warnings;
    log::Capture capture([&](log::Level, std::string_view m) { warnings.emplace_back(m); });
    // The parent of this folder is a regular file, so the folder cannot be created.
    Store store(blocker / "booster");
    store.setInt("Score", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("Score"), 3) << "the value stays readable for this run";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("could not be written"), std::string::npos);
}

}  // namespace
}  // namespace booster
