// The level-complete screen on a real level: the score lines, the running total, both
// leaderboards, the music and the fanfare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/FlowGame.h"
#include "level/LevelTypes.h"
#include "level/Level_Complete_Menu_Behaviour.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace booster::test {
namespace {

// Finishes real levels with chosen values and reads the outcome from the screen's text lines, the
// store, the service log and the two audio sources. The level score is the whole seconds left plus
// ten for each vaccine and each person cured; it is added to the stored total, and that total goes
// to the screen and both boards. The time left is set after the level opens and just before the
// goal, because the countdown runs meanwhile. The helper looks objects up at each call, so it can
// be made before the goal is reached, but it must not outlive the game it refers to.
struct Screen {
    explicit Screen(FlowGame& g) : g(g) {}
    std::string line(const std::string& name) const { return g.need(name).get<Text>()->text(); }
    AudioSource& fanfare() const { return *g.need("Level_Complete_Screen").get<AudioSource>(); }
    AudioSource& music() const { return *g.need("World").get<AudioSource>(); }
    FlowGame& g;
};

TEST(Score, FiftySevenPointNineSecondsAndNothingElseScoresFiftySeven) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_1");
    // The fraction is dropped, not rounded: 57.9 scores 57.
    Level_Timer::instance()->currentTimeLeft = 57.9f;
    g.reachGoal();
    Screen s(g);
    // The line holds the amount first and then the points it earned, which are equal for time.
    EXPECT_EQ(s.line("Time"), "57 s  57");
    EXPECT_EQ(s.line("Vaccines"), "X 0  0");
    EXPECT_EQ(s.line("Cured"), "X 0  0");
    EXPECT_EQ(s.line("Score"), "SCORE: 57");
    EXPECT_EQ(s.line("Total_Score"), "TOTAL SCORE: 57");
    EXPECT_EQ(g.store->getInt("Score"), 57);
    // The player was stopped and the gameplay interface hidden.
    EXPECT_FALSE(g.player()->isInputEnabled);
    EXPECT_FALSE(g.need("Gameplay_GUI").activeSelf());
}

TEST(Score, TheNewTotalGoesToTheStoreTheScreenAndBothLeaderboards) {
    TempDir data;
    FlowGame g(data.path());
    // Stored before the level is played, to stand for the total from earlier levels.
    g.store->setInt("Score", 1000);
    g.open("Lab_Level_3");
    std::vector<std::string> lines;
    // The message arrives as a view, so it is copied into a string to be read after the callback
    // returns.
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    // Set straight on the player instead of being collected: three vaccines give 30 points, two
    // people 20.
    g.player()->vaccinesCollected = 3;
    g.player()->peopleVaccinated = 2;
    Level_Timer::instance()->currentTimeLeft = 200.6f;  // 200 + 30 + 20 = 250
    g.reachGoal();
    Screen s(g);
    EXPECT_EQ(s.line("Time"), "200 s  200");
    EXPECT_EQ(s.line("Vaccines"), "X 3  30");
    EXPECT_EQ(s.line("Cured"), "X 2  20");
    EXPECT_EQ(s.line("Score"), "SCORE: 250");
    // 1000 from the store plus this level's 250.
    EXPECT_EQ(s.line("Total_Score"), "TOTAL SCORE: 1250");
    EXPECT_EQ(g.store->getInt("Score"), 1250);
    const auto& calls = g.services->log().calls;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "submit GlobalScore 1250"), 1);
    // Both boards get the new total: the phone board is not left a level behind.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "submit HighScore 1250"), 1);
    // The total from before this level must not be sent.
    EXPECT_EQ(g.services->log().count("submit HighScore 1000"), 0u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Score submitting.."), 1);
    // The desktop table keeps what was sent, for the main menu's high scores.
    auto top = g.services->leaderboards().topScores("GlobalScore", 10);
    // Fatal if the size is wrong, because the first entry is read next.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 1250);
}

TEST(Score, TheLastLevelsScoreReachesThePhoneBoardBeforeTheTotalIsCleared) {
    TempDir data;
    FlowGame g(data.path());
    g.store->setInt("Score", 2000);
    g.open("Lab_Level_5");
    // Adds 123 whole seconds to the stored 2000, which makes the 2123 expected on both boards.
    g.finishLevel(123.4f);
    EXPECT_EQ(g.scene(), "Ending");
    // The total is already cleared once the ending is open, so a submission made later would send
    // 0.
    EXPECT_EQ(g.store->getInt("Score"), 0);
    EXPECT_EQ(g.services->log().count("submit HighScore 2123"), 1u);
    EXPECT_EQ(g.services->log().count("submit GlobalScore 2123"), 1u);
}

TEST(Score, TheFanfarePlaysOnlyWithSoundOnAndTheMusicStopsEitherWay) {
    for (int disabled : {0, 1}) {
        SCOPED_TRACE("SoundDisabled " + std::to_string(disabled));
        TempDir data;
        FlowGame g(data.path());
        g.store->setInt("SoundDisabled", disabled);
        g.open("Lab_Level_2");
        Screen s(g);
        // Without music playing beforehand, finding it stopped afterwards would prove nothing.
        ASSERT_TRUE(s.music().isPlaying());
        g.reachGoal();
        EXPECT_FALSE(s.music().isPlaying());
        ASSERT_NE(s.fanfare().clip(), nullptr);
        // The clip is assigned even with sound off; the setting decides only whether it plays.
        EXPECT_EQ(s.fanfare().clip(), g.engine.assets().get<AudioClip>("Level_Finish_Audio"));
        EXPECT_EQ(s.fanfare().isPlaying(), disabled == 0);
    }
}

TEST(Score, TheCountdownRunningOutOnTheScreenNeitherKillsNorScoresTheLevelAgain) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_2");  // scene 3
    Level_Timer::instance()->currentTimeLeft = 1.5f;
    g.reachGoal();
    // Read after the goal, so it already contains this level's score and may not grow again.
    const int total = g.store->getInt("Score");
    const int deaths = Level_Timer::deathsUntilNextAd;
    // The countdown keeps running behind the screen and expires there.
    g.seconds(5);
    // Five seconds cover the expiry at 1.5 s and the three-second wait before a reload, so a
    // restart would have happened by now.
    EXPECT_EQ(g.scene(), "Lab_Level_2");
    EXPECT_TRUE(g.need("Level_Complete").activeSelf()) << "the level restarted behind the screen";
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, deaths);
    EXPECT_EQ(g.store->getInt("Score"), total);
    // The countdown did expire and start over: about 3.5 s have run off the new 400.
    EXPECT_GT(Level_Timer::instance()->currentTimeLeft, 390);

    // Expiring just before continue does not restart the next level either.
    Level_Timer::instance()->currentTimeLeft = 0.01f;
    g.frames(1);
    g.click("Continue_Button");
    // Longer than the three seconds a kill waits, so a reload left over from the expiry would show
    // in the next level.
    g.seconds(4);
    EXPECT_EQ(g.sceneIndex(), 4);
    ASSERT_NE(g.player(), nullptr);
    EXPECT_TRUE(g.player()->isInputEnabled);
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, deaths);
    // Continue stores the scene number of the level just finished, 3, and opens the one after it.
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 3);
    EXPECT_EQ(g.store->getInt("Score"), total);
}

TEST(Score, AMissingFanfareIsReportedByNameAndTheScreenStillScores) {
    TempDir assets;  // a game folder without the fanfare
    Engine engine{EngineConfig{assets.path(), 1, false}};
    registerLevelTypes(engine.types());
    Store& store = engine.addSystem<Store>(std::filesystem::path{});
    engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::Headless});
    store.setInt("Score", 40);
    SceneObject& screen = engine.createObject("Level_Complete_Screen");
    // Kept inactive while the components are added, so the screen does its scoring when it is
    // switched on below, with the log capture already in place.
    screen.setActive(false);
    screen.add<AudioSource>();
    screen.add<Level_Complete_Menu_Behaviour>();
    std::vector<std::string> lines;
    log::Capture capture([&](log::Level, std::string_view m) { lines.emplace_back(m); });
    screen.setActive(true);
    EXPECT_EQ(store.getInt("Score"), 40);  // no countdown, no player: a level score of 0
    EXPECT_FALSE(screen.get<AudioSource>()->isPlaying());
    // Exactly one message: the missing countdown and player are not reported, only the clip.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Level_Finish_Audio"), std::string::npos) << lines[0];
}

TEST(Score, ContinueStoresTheLevelAndRestartsTheCountdownAtFullSpeed) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_3");  // scene 4
    g.reachGoal();
    g.engine.setTimeScale(0);  // whatever the screen's transition left it at
    // Cleared so that finding it set afterwards shows that continue restarted the timer.
    Level_Timer::instance()->shouldFadeIn = false;
    g.click("Continue_Button");
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 4);
    EXPECT_EQ(g.sceneIndex(), 5);
    // Continue has to undo the zero scale set above, or the next level would open frozen.
    EXPECT_EQ(g.engine.time().timeScale, 1);
    EXPECT_TRUE(Level_Timer::instance()->shouldFadeIn);
    // Less than a second may have run off the fresh 400.
    EXPECT_GT(Level_Timer::instance()->currentTimeLeft, 399);
}

}  // namespace
}  // namespace booster::test
