// The whole game played headlessly from the intro to the ending and back to the main menu, with
// the committed input scripts of assets/input/playthrough (one per scene that needs input; their
// frame numbers count from the scene's first frame).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "level/FlowGame.h"
#include "level/Level_Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Services.h"
#include "platform/store/Store.h"
#include "support/Support.h"

namespace booster::test {
namespace {

// The script's frame numbers moved on by `offset` frames.
std::string shiftFrames(const std::string& text, std::uint64_t offset) {
    static const std::regex head(R"(^(\s*)(\d+)(?:-(\d+))?(\s*:))");
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, head)) {
            std::string shifted = m[1].str() + std::to_string(std::stoull(m[2].str()) + offset);
            if (m[3].matched) shifted += "-" + std::to_string(std::stoull(m[3].str()) + offset);
            line = shifted + m[4].str() + m.suffix().str();
        }
        out << line << "\n";
    }
    return out.str();
}

// The headless game of the flow tests, fed each scene's script as the scene starts.
class Game : public FlowGame {
  public:
    using FlowGame::FlowGame;

    void start(const std::string& scene = "Intro") {
        engine.loadSceneNow(scene);
        sceneStarted();
    }

    // Runs frames until the scene named `scene` is running (or `limit` frames have passed).
    bool runUntilScene(const std::string& scene, int limit) {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (engine.fatalError()) {
                ADD_FAILURE() << *engine.fatalError();
                return false;
            }
            if (engine.activeSceneName() == scene) return true;
        }
        return false;
    }

    void frame() {
        const int before = engine.activeSceneIndex();
        engine.frame(kDt);
        if (engine.activeSceneIndex() != before) sceneStarted();
        if (std::getenv("BOOSTER_PLAYTHROUGH_TRACE") && input->frame() % 10 == 0)
            if (SceneObject* p = engine.find("Player"))
                std::printf("%s frame %llu: x %.2f y %.2f\n", engine.activeSceneName().c_str(),
                            static_cast<unsigned long long>(input->frame() - sceneFrame), p->position().x,
                            p->position().y);
    }

    std::vector<std::string> scenesSeen;
    std::uint64_t sceneFrame = 0;

  private:
    void sceneStarted() {
        scenesSeen.push_back(engine.activeSceneName());
        sceneFrame = input->frame();
        // A key pressed to leave the last scene comes up as the next one starts, as the old
        // script's release would have done.
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            if (input->keyHeld(static_cast<Key>(k)))
                input->queue(InputEvent{InputEvent::Kind::KeyUp, static_cast<Key>(k)});
        auto file = assetsDir() / "input" / "playthrough" / (engine.activeSceneName() + ".txt");
        std::ifstream in(file);
        if (!in) {
            input->loadScriptText("");
            return;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        input->loadScriptText(shiftFrames(ss.str(), sceneFrame), file.string());
    }
};

// For whoever re-tunes a level's script: BOOSTER_PLAYTHROUGH_FROM=Lab_Level_3 and
// BOOSTER_PLAYTHROUGH_TRACE=1 play from that scene on and print the player's place every 10 frames.
TEST(Playthrough, TraceFromOneScene) {
    const char* from = std::getenv("BOOSTER_PLAYTHROUGH_FROM");
    if (!from) GTEST_SKIP() << "set BOOSTER_PLAYTHROUGH_FROM to a scene name";
    TempDir data;
    Game game(data.path());
    game.start(from);
    game.runUntilScene("Ending", 5000);
}

TEST(Playthrough, ScriptFramesCountFromTheSceneStart) {
    EXPECT_EQ(shiftFrames("# a comment\n1-440: hold key rightArrow\n118: hold key space # jump\n", 100),
              "# a comment\n101-540: hold key rightArrow\n218: hold key space # jump\n");
}

TEST(Playthrough, FromTheIntroThroughFiveLevelsToTheEndingAndBack) {
    TempDir data;
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    Game game(data.path());
    game.start();
    ASSERT_EQ(game.engine.activeSceneName(), "Intro");
    ASSERT_TRUE(game.runUntilScene("Main_Menu", 400));
    for (int level = 1; level <= 5; ++level) {
        const std::string name = "Lab_Level_" + std::to_string(level);
        ASSERT_TRUE(game.runUntilScene(name, 9000))
            << "did not reach " << name << " from " << game.engine.activeSceneName();
        // Every level is entered with a fresh countdown.
        EXPECT_GT(Level_Timer::instance()->currentTimeLeft, 399);
    }
    ASSERT_TRUE(game.runUntilScene("Ending", 9000)) << "stuck in " << game.engine.activeSceneName();
    ASSERT_TRUE(game.runUntilScene("Main_Menu", 600));
    game.frame();

    const std::vector<std::string> order = {"Intro",       "Main_Menu",   "Lab_Level_1",
                                            "Lab_Level_2", "Lab_Level_3", "Lab_Level_4",
                                            "Lab_Level_5", "Ending",      "Main_Menu"};
    EXPECT_EQ(game.scenesSeen, order) << "a death or a wrong turn on the way";
    Store& s = *game.store;
    EXPECT_EQ(s.getInt("isGameStarted"), 1);
    EXPECT_EQ(s.getInt("isGameCompleted"), 1);
    EXPECT_EQ(s.getInt("CurrentLevel"), 0);
    EXPECT_EQ(s.getInt("Score"), 0);
    // Five completions, each sent to both boards, the phone board's last one being the full total.
    EXPECT_EQ(game.services->log().count("submit GlobalScore "), 5u);
    EXPECT_EQ(game.services->log().count("submit HighScore "), 5u);
    std::vector<long long> totals;
    for (auto& c : game.services->log().calls)
        if (c.rfind("submit HighScore ", 0) == 0) totals.push_back(std::stoll(c.substr(17)));
    ASSERT_EQ(totals.size(), 5u);
    for (std::size_t i = 1; i < totals.size(); ++i) EXPECT_GT(totals[i], totals[i - 1]);
    // The high-score table holds the run once, with its full total.
    const auto rows = game.services->leaderboards().topScores("GlobalScore", 100);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, totals.back());
    // No advertisement: nobody died.
    EXPECT_EQ(game.services->log().count("show "), 0u);
    // The main menu now offers Continue.
    SceneObject* cont = nullptr;
    for (auto* o : game.engine.objects())
        if (o->name() == "Continue_Button") cont = o;
    ASSERT_NE(cont, nullptr);
    EXPECT_TRUE(cont->activeSelf());

    // The progress is on disk: a second run of the game starts from it.
    game.engine.frame(Game::kDt);
    ASSERT_TRUE(game.store->flush());  // the writer thread may still be at it
    Store again(data.path());
    EXPECT_EQ(again.getInt("isGameStarted"), 1);
    EXPECT_EQ(again.getInt("isGameCompleted"), 1);
}

}  // namespace
}  // namespace booster::test
