// Progress through a run as the store records it, on the real scenes: the main menu, the five
// levels, the ending, deaths and a second run of the game.
#include <gtest/gtest.h>

#include "level/FlowGame.h"
#include "level/Main_Menu_Manager.h"
#include "platform/ui/Image.h"

namespace booster::test {
namespace {

TEST(FlowProgress, AWholeRunFromFirstLaunchToTheEndingAndContinueAfterIt) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    // First launch: no progress stored (the menu's sound switches store their 0s at start), Continue
    // hidden.
    for (const char* key : {"CurrentLevel", "Score", "isGameStarted", "isGameCompleted"})
        EXPECT_FALSE(g.store->hasKey(key)) << key;
    EXPECT_EQ(g.store->getInt("SoundDisabled"), 0);
    EXPECT_EQ(g.store->getInt("MusicDisabled"), 0);
    EXPECT_FALSE(g.need("Continue_Button").activeSelf());

    g.click("New_Game_Button");
    EXPECT_EQ(g.scene(), "Lab_Level_1");
    EXPECT_EQ(g.sceneIndex(), 2);
    EXPECT_EQ(g.store->getInt("Score"), 0);
    EXPECT_TRUE(g.store->hasKey("Score"));
    EXPECT_EQ(g.store->getInt("isGameStarted"), 1);
    EXPECT_FALSE(g.store->hasKey("CurrentLevel"));  // new game leaves it alone

    // Each completion adds the level's score (here only the seconds left) and moves on.
    const float left[] = {300.5f, 250.9f, 200, 150.2f};
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        const int index = 2 + i;
        ASSERT_EQ(g.sceneIndex(), index);
        g.finishLevel(left[i]);
        total += static_cast<int>(left[i]);
        EXPECT_EQ(g.store->getInt("Score"), total) << "after scene " << index;
        EXPECT_EQ(g.store->getInt("CurrentLevel"), index);
        EXPECT_EQ(g.sceneIndex(), index + 1);
    }

    // The last level clears the run and leads to the ending.
    ASSERT_EQ(g.scene(), "Lab_Level_5");
    Level_Timer::instance()->currentTimeLeft = 99;
    g.reachGoal();
    EXPECT_EQ(g.store->getInt("Score"), total + 99);  // grows first...
    g.click("Continue_Button");
    EXPECT_EQ(g.store->getInt("Score"), 0);  // ...and is then cleared
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 0);
    EXPECT_EQ(g.scene(), "Ending");
    EXPECT_EQ(g.sceneIndex(), 7);
    EXPECT_EQ(g.store->getInt("isGameCompleted"), 0);

    // The ending plays out, records the completion and returns to the menu.
    for (int i = 0; i < 500 && g.scene() == "Ending"; ++i) g.frames(1);
    EXPECT_EQ(g.scene(), "Main_Menu");
    EXPECT_EQ(g.store->getInt("isGameCompleted"), 1);
    EXPECT_EQ(g.store->getInt("isGameStarted"), 1);
    g.frames(2);
    EXPECT_TRUE(g.need("Continue_Button").activeSelf());

    // Continue after the ending starts the first level again.
    g.click("Continue_Button");
    EXPECT_EQ(g.sceneIndex(), 2);
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 1);
}

TEST(FlowProgress, ContinueLoadsTheLevelAfterTheStoredOne) {
    struct Case {
        int stored, scene, storedAfter;
    };
    // Values no level has: the run starts at its first level, as from 0.
    for (Case c : {Case{0, 2, 1}, Case{1, 2, 1}, Case{4, 5, 4}, Case{6, 7, 6}, Case{2147483647, 2, 1},
                   Case{99, 2, 1}, Case{-5, 2, 1}, Case{7, 2, 1}}) {
        SCOPED_TRACE("CurrentLevel " + std::to_string(c.stored));
        TempDir data;
        FlowGame g(data.path());
        g.store->setInt("isGameStarted", 1);
        g.store->setInt("CurrentLevel", c.stored);
        g.store->setInt("Score", 640);
        g.open("Main_Menu");
        Level_Timer::instance()->currentTimeLeft = 12;
        Level_Timer::instance()->shouldFadeIn = false;
        g.click("Continue_Button");
        EXPECT_EQ(g.sceneIndex(), c.scene);
        EXPECT_EQ(g.store->getInt("CurrentLevel"), c.storedAfter);
        EXPECT_EQ(g.store->getInt("Score"), 640);
        // The countdown was reset before the level loaded.
        EXPECT_GT(Level_Timer::instance()->currentTimeLeft, 399);
        EXPECT_TRUE(Level_Timer::instance()->shouldFadeIn);
    }
}

TEST(FlowProgress, NewGameOverAStoredRunAsksFirst) {
    TempDir data;
    FlowGame g(data.path());
    g.store->setInt("isGameStarted", 1);
    g.store->setInt("CurrentLevel", 4);
    g.store->setInt("Score", 900);
    g.open("Main_Menu");
    ASSERT_TRUE(g.need("Continue_Button").activeSelf());

    g.click("New_Game_Button");
    EXPECT_EQ(g.scene(), "Main_Menu");
    EXPECT_TRUE(g.need("Overwrite_Popup").activeSelf());
    EXPECT_FALSE(g.need("Main_Menu").activeSelf());
    EXPECT_EQ(g.store->getInt("Score"), 900);
    // The popup's first control is the safe one.
    EXPECT_EQ(g.ui->selected(), g.object("No_Button"));

    // Declining goes back to the menu and changes nothing.
    g.click("No_Button");
    EXPECT_FALSE(g.need("Overwrite_Popup").activeSelf());
    EXPECT_TRUE(g.need("Main_Menu").activeSelf());
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 4);

    g.click("New_Game_Button");
    g.click("Yes_Button");
    EXPECT_EQ(g.sceneIndex(), 2);
    EXPECT_EQ(g.store->getInt("Score"), 0);
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 1);
    EXPECT_EQ(g.store->getInt("isGameStarted"), 1);
}

TEST(FlowProgress, ProgressSurvivesARestartAndDeleteSavesForgetsIt) {
    TempDir data;
    {
        FlowGame g(data.path());
        g.open("Main_Menu");
        g.click("New_Game_Button");
        g.finishLevel(321);
        ASSERT_EQ(g.sceneIndex(), 3);
        g.frames(1);  // the store writes at the end of the frame
    }
    FlowGame again(data.path());
    EXPECT_EQ(again.store->getInt("CurrentLevel"), 2);
    EXPECT_EQ(again.store->getInt("Score"), 321);
    again.open("Main_Menu");
    ASSERT_TRUE(again.need("Continue_Button").activeSelf());

    // The developer action: every key goes, on disk too, and the menu is a first launch again.
    again.need("Menu_Manager").get<Main_Menu_Manager>()->DeleteSaves();
    EXPECT_TRUE(again.store->values().empty());
    EXPECT_TRUE(Store(data.path()).values().empty());
    again.open("Main_Menu");
    EXPECT_FALSE(again.need("Continue_Button").activeSelf());
    again.click("New_Game_Button");
    EXPECT_EQ(again.sceneIndex(), 2);  // no overwrite question
}

TEST(FlowProgress, ADeathRestartsTheLevelWithoutItsFadeAndKeepsTheProgress) {
    TempDir data;
    FlowGame g(data.path());
    g.store->setInt("isGameStarted", 1);
    g.store->setInt("CurrentLevel", 2);
    g.store->setInt("Score", 77);
    g.open("Main_Menu");
    g.click("Continue_Button");
    ASSERT_EQ(g.scene(), "Lab_Level_2");
    g.frames(1);
    // Entered from the menu: the fade-in plays.
    EXPECT_TRUE(g.need("Fade").get<Animator>()->enabled());

    g.dieInPit();
    g.seconds(3.1);
    ASSERT_EQ(g.scene(), "Lab_Level_2");
    ASSERT_NE(g.player(), nullptr);
    EXPECT_FALSE(g.need("Fade").get<Animator>()->enabled());
    // ...and the skipped fade does not leave the screen covered.
    EXPECT_EQ(g.need("Fade").get<Image>()->color().a, 0);
    EXPECT_EQ(g.store->getInt("CurrentLevel"), 2);
    EXPECT_EQ(g.store->getInt("Score"), 77);
    // The restarted attempt's countdown began at the death.
    EXPECT_NEAR(Level_Timer::instance()->currentTimeLeft, 400 - 3.1f, 0.2f);

    // Finishing it leads to a next level that fades in again.
    g.finishLevel(10);
    ASSERT_EQ(g.scene(), "Lab_Level_3");
    EXPECT_TRUE(g.need("Fade").get<Animator>()->enabled());
    EXPECT_EQ(g.store->getInt("Score"), 87);
}

}  // namespace
}  // namespace booster::test
