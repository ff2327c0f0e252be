// The high-score table keeps one row per run of the game, under the name its player gives once,
// when the run first enters the table; played through the real levels and level-complete screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "level/FlowGame.h"
#include "level/High_Score_Name_Entry.h"
#include "level/StoredKeys.h"
#include "platform/ui/Text.h"
#include "services/Steam_Manager.h"

namespace booster::test {
namespace {

// The data folder is made before the game, so that a table from an older version is there first.
struct DataDir {
    explicit DataDir(const std::string& table) {
        if (!table.empty()) dir.write("highscores.json", table);
    }
    TempDir dir;
};

struct RunGame : DataDir, FlowGame {
    explicit RunGame(const std::string& oldTable = {}) : DataDir(oldTable), FlowGame(dir.path()) {}

    std::vector<ScoreEntry> rows() const {
        return services->leaderboards().topScores(Steam_Manager::kBoard, LocalLeaderboard::kKept);
    }
    // Finishes the level, leaving its level-complete screen open.
    void complete(const std::string& level, float secondsLeft) {
        open(level);
        Level_Timer::instance()->currentTimeLeft = secondsLeft;
        reachGoal();
        frames(1);
    }
    void type(const std::string& keys) {
        for (char c : keys) key(*this, *keyFromName(std::string(1, c)));
    }
    bool asked() const { return object("Name_Panel")->activeInHierarchy(); }
    bool keysOpen() const { return object("Name_Keys")->activeInHierarchy(); }
    std::string shownName() const { return need("Name").get<Text>()->text(); }
    std::string file() const {
        std::ifstream in(dir.path() / "highscores.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(HighScoreRuns, ARunKeepsOneRowUnderTheNameTypedOnce) {
    RunGame g;
    g.complete("Lab_Level_1", 100.5f);
    ASSERT_TRUE(g.asked()) << "the run's first entry asks for a name";
    EXPECT_EQ(g.ui->selected(), g.object("Continue_Button")) << "Enter still moves on at once";
    EXPECT_FALSE(g.ui->navigate(NavDirection::Right)) << "an arrow still held from play leaves it there";
    g.type("ana");
    EXPECT_EQ(g.shownName(), "ANA_");
    ASSERT_EQ(g.rows().size(), 1u);
    EXPECT_EQ(g.rows()[0].player, "ANA") << "written as typed, so leaving now keeps it";
    EXPECT_NE(g.file().find(R"("player": "ANA")"), std::string::npos) << g.file();
    const int first = g.store->getInt(StoredKeys::Score);
    EXPECT_EQ(g.rows()[0].score, first);
    key(g, Key::Enter);  // CONTINUE, with the name as it stands
    EXPECT_EQ(g.scene(), "Lab_Level_2");

    g.complete("Lab_Level_2", 50);
    EXPECT_FALSE(g.asked()) << "the name is asked once per run";
    g.type("zz");
    ASSERT_EQ(g.rows().size(), 1u) << "the run's running total updates its own row";
    EXPECT_EQ(g.rows()[0].player, "ANA");
    EXPECT_EQ(g.rows()[0].score, g.store->getInt(StoredKeys::Score));
    EXPECT_GT(g.rows()[0].score, first);
    EXPECT_EQ(g.services->log().count("submit GlobalScore"), 2u) << "every level still submits";
    EXPECT_EQ(g.services->leaderboards().topScores("HighScore", 10).size(), 1u) << "the phone board too";

    // A new game is a run of its own.
    g.click("Continue_Button");
    g.store->setInt(StoredKeys::isGameStarted, 0);
    g.open("Main_Menu");
    g.click("New_Game_Button");
    g.complete("Lab_Level_1", 10);
    ASSERT_TRUE(g.asked());
    g.type("bo");
    ASSERT_EQ(g.rows().size(), 2u);
    EXPECT_EQ(g.rows()[0].player, "ANA");
    EXPECT_EQ(g.rows()[1].player, "BO");
    EXPECT_EQ(g.rows()[1].score, 10);
}

TEST(HighScoreRuns, LettersFromTheGridByGamepadOrTouchWithDeleteAndALengthCap) {
    RunGame g;
    g.complete("Lab_Level_1", 100);
    ASSERT_TRUE(g.asked());
    const std::string defaultName = g.rows()[0].player;  // the login name, until one is given
    // A gamepad goes up from CONTINUE to the name field and opens the grid with A.
    g.ui->navigate(NavDirection::Up);
    EXPECT_EQ(g.ui->selected(), g.object("Name_Field"));
    g.ui->submit();
    g.frames(1);
    ASSERT_TRUE(g.keysOpen());
    EXPECT_EQ(g.ui->selected(), g.object("Key_A")) << "the grid starts on its first letter";
    EXPECT_FALSE(g.object("Continue_Button")->get<Button>()->isInteractable()) << "out of the grid's way";
    g.ui->navigate(NavDirection::Right);
    g.ui->navigate(NavDirection::Down);
    EXPECT_EQ(g.ui->selected(), g.object("Key_L"));
    g.ui->submit();
    for (const char* k : {"Key_Z", "Key_O", "Key_E", "Key_Delete", "Key_7"}) g.click(k);  // taps
    EXPECT_EQ(g.rows()[0].player, "LZO7");
    for (int i = 0; i < 12; ++i) g.click("Key_X");
    EXPECT_EQ(g.rows()[0].player, "LZO7XXXXXX") << "ten letters at most";
    EXPECT_EQ(g.shownName(), "LZO7XXXXXX") << "no cursor once full";
    // Typing while the grid is open leaves OK selected, so that Enter finishes.
    for (int i = 0; i < 10; ++i) g.click("Key_Delete");
    EXPECT_EQ(g.rows()[0].player, defaultName) << "an emptied name is the default again";
    g.type("q");
    EXPECT_EQ(g.ui->selected(), g.object("Key_Done"));
    key(g, Key::Enter);
    EXPECT_FALSE(g.keysOpen());
    EXPECT_TRUE(g.asked()) << "the strip stays to show the name";
    EXPECT_EQ(g.ui->selected(), g.object("Continue_Button"));
    EXPECT_TRUE(g.object("Continue_Button")->get<Button>()->isInteractable());
    // Escape (or B) closes the grid as well.
    g.click("Name_Field");
    ASSERT_TRUE(g.keysOpen());
    key(g, Key::Escape);
    EXPECT_FALSE(g.keysOpen());
    EXPECT_EQ(g.rows()[0].player, "Q");
}

TEST(HighScoreRuns, ARunThatDoesNotMakeTheTableIsAskedWhenItFirstDoes) {
    // A full table of scores between the run's first and second totals.
    std::string table = R"({"boards": {"GlobalScore": [)";
    for (std::size_t i = 0; i < LocalLeaderboard::kKept; ++i)
        table += std::string(i ? "," : "") + R"({"player": "OLD", "score": 150})";
    table += "]}}";
    RunGame g(table);
    g.complete("Lab_Level_1", 100);
    EXPECT_FALSE(g.asked());
    EXPECT_EQ(g.rows().size(), LocalLeaderboard::kKept);
    for (const ScoreEntry& r : g.rows()) EXPECT_EQ(r.player, "OLD");
    g.click("Continue_Button");
    g.complete("Lab_Level_2", 100);  // 200 in all
    ASSERT_TRUE(g.asked());
    g.type("cy");
    ASSERT_EQ(g.rows().size(), LocalLeaderboard::kKept);
    EXPECT_EQ(g.rows()[0].player, "CY");
    EXPECT_EQ(g.rows()[0].score, 200);
}

TEST(HighScoreRuns, AnOlderTableLoadsAndItsRowsStandAlone) {
    RunGame g(
        R"({"boards": {"GlobalScore": [{"player": "Player", "score": 40}, {"player": "Player", "score": 30}]}})");
    ASSERT_EQ(g.rows().size(), 2u);
    g.complete("Lab_Level_1", 100);
    g.type("cy");
    ASSERT_EQ(g.rows().size(), 3u);
    EXPECT_EQ(g.rows()[0].player, "CY");
    EXPECT_EQ(g.rows()[1].score, 40);
    EXPECT_EQ(g.rows()[2].score, 30);
    // What is written reads back the same, runs and all.
    LocalLeaderboard again(g.dir.path(), nullptr, "x");
    auto rows = again.topScores(Steam_Manager::kBoard, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].run, g.store->getInt(StoredKeys::RunId));
    EXPECT_EQ(rows[1].run, 0);
    EXPECT_EQ(rows[0].player, "CY");
}

}  // namespace
}  // namespace booster::test
