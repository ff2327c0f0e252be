/*
 * Checks which addresses may be opened, how the local high-score table lives through restarts,
 * damage and failed writes, and when recorded advertising turns ready. Most score tests build a
 * LocalLeaderboard on a temporary folder and then look at the folder, or at a second board built
 * on it, to see what reached the disk. A ServiceLog gathers the service calls as text in call
 * order. A log::Capture gathers warnings and is set up before the board, because building one
 * already reads the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "support/Support.h"

namespace booster {
namespace {

TEST(Services, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    };
    // Both the scheme and the rest count: a space or a line break refuses an address even when it
    // starts with https.
    const Case cases[] = {
        {"https://example.org/booster", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
}

TEST(Services, LocalHighScoresKeepTheBestAndSurviveARestart) {
    test::TempDir dir;
    {
        // Declared before the board, which writes to it through a pointer, so that it is destroyed
        // after it.
        ServiceLog log;
        LocalLeaderboard board(dir.path(), &log, "ana");
        board.submitScore("HighScore", 300);
        board.submitScore("HighScore", 1250);
        board.submitScore("Other", 5);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"submit HighScore 300", "submit HighScore 1250",
                                                       "submit Other 5"}));
    }
    // The new name applies to scores submitted from here on; rows read from the file keep "ana".
    LocalLeaderboard again(dir.path(), nullptr, "ben");
    auto top = again.topScores("HighScore", 10);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].score, 1250);
    EXPECT_EQ(top[0].player, "ana");
    EXPECT_EQ(top[1].score, 300);
    // These scores, 0 to 29, all rank below the two already there. That makes 32 rows for the
    // board, so the size check below can hold only while kKept is at most 32.
    for (int i = 0; i < 30; ++i) again.submitScore("HighScore", i);
    EXPECT_EQ(again.topScores("HighScore", 100).size(), LocalLeaderboard::kKept);
    EXPECT_EQ(again.topScores("HighScore", 1)[0].score, 1250);
}

TEST(Services, ADamagedHighScoreTableIsMovedAsideWithTheFaultsPlace) {
    struct Case {
        const char* text;
        const char* place;  // in the warning
    };
    // Text that is not JSON is placed by line and column: the first is 15 characters long, so 1:16
    // is just past its end. JSON of the wrong shape is placed by a path: the second row, index 1,
    // has no score.
    const Case cases[] = {
        {"{\"boards\": [tru", "highscores.json:1:16: not valid JSON"},
        {"{\"scores\": {}}", "/boards"},
        {"{\"boards\": {\"HighScore\": [{\"player\": \"ana\", \"score\": 5}, {\"player\": \"ben\"}]}}",
         "/boards/HighScore/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempDir dir;
        dir.write("highscores.json", c.text);
        std::vector<std::string> lines;
        log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
        LocalLeaderboard board(dir.path(), nullptr, "ana");
        // One bad row sets the whole table aside; in the last case the sound row of 5 points is
        // not kept either.
        EXPECT_TRUE(board.topScores("HighScore", 10).empty());
        EXPECT_TRUE(std::filesystem::exists(dir / "highscores.json.corrupt-1"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("could not be read"), std::string::npos);
        EXPECT_NE(lines[0].find((dir / "highscores.json").string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.place), std::string::npos) << lines[0];
    }
}

// Moving the first file aside frees the name highscores.json for the second, whose copy takes the
// next number because -1 is in use.
TEST(Services, ASecondDamagedTableDoesNotReplaceTheFirstCopy) {
    test::TempDir dir;
    log::Capture quiet([](log::Level, std::string_view) {});
    dir.write("highscores.json", "first");
    { LocalLeaderboard board(dir.path(), nullptr, "ana"); }
    dir.write("highscores.json", "second");
    { LocalLeaderboard board(dir.path(), nullptr, "ana"); }
    auto text = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(dir / "highscores.json.corrupt-1"), "first");
    EXPECT_EQ(text(dir / "highscores.json.corrupt-2"), "second");
}

// A login name is bytes, not necessarily UTF-8; the table must still be written, and a score
// must never end the game.
TEST(Services, ANameThatIsNotUtf8IsWrittenAndReadBack) {
    test::TempDir dir;
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    {
        // The bytes ff and fe occur nowhere in valid UTF-8, so the name cannot go into the JSON
        // file unchanged.
        LocalLeaderboard board(dir.path(), nullptr, "ana\xff\xfe");
        EXPECT_NO_THROW(board.submitScore("HighScore", 900));
    }
    EXPECT_EQ(test::temporaryFilesIn(dir.path()), 0);
    LocalLeaderboard again(dir.path(), nullptr, "ben");
    auto top = again.topScores("HighScore", 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 900);
    EXPECT_EQ(top[0].player, "ana\xef\xbf\xbd\xef\xbf\xbd") << "each bad byte becomes U+FFFD";
    EXPECT_TRUE(lines.empty());
}

TEST(Services, AnUnwritableTableIsReportedOnceAndThePlayGoesOn) {
    test::TempDir dir;
    // A plain file in the folder's place makes creating "booster" below it fail for every user,
    // root included, which permission bits would not.
    auto blocker = dir.write("blocker", "a file where the folder should be");
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    LocalLeaderboard board(blocker / "booster", nullptr, "ana");
    board.submitScore("HighScore", 1);
    board.submitScore("HighScore", 2);
    EXPECT_EQ(board.topScores("HighScore", 1)[0].score, 2) << "kept in memory";
    // Both submissions fail to save, yet only one warning is logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not be written"), std::string::npos);
}

TEST(Services, RecordedAdvertisingBecomesReadyAfterAFewFrames) {
    ServiceLog log;
    RecordingAdService ads(log);
    EXPECT_FALSE(ads.isReady());
    ads.initialize("1234567", false);
    // Stops one frame short, so the single advance() after it is the one that turns isReady()
    // true.
    for (int i = 0; i < ads.readyAfterFrames - 1; ++i) ads.advance();
    EXPECT_FALSE(ads.isReady());
    ads.advance();
    EXPECT_TRUE(ads.isReady());
    ads.show("video");
    // Only initialize and show leave entries; advance() and isReady() are not recorded.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"initialize 1234567 false", "show video"}));
}

}  // namespace
}  // namespace booster
