// The level countdown and its label.
#include <gtest/gtest.h>

#include "level/Level_Timer.h"
#include "level/Timer_Text.h"
#include "platform/services/Services.h"
#include "player/PlayerWorld.h"
#include "services/Ads_Manager.h"

namespace booster::test {
namespace {

// Steps a small player world frame by frame and compares the countdown with exact amounts of game
// time, one frame being 0.02 s. The timer is reached through a static instance and its death
// counter is static too, so the expiry tests read the counter first and compare against that
// reading. A frame has to run before a test sets the time left, because the timer's start resets
// it. The label tests switch the timer off and write the time left by hand, so the text and colour
// depend on chosen values alone.
TEST(LevelTimer, OneInstancePerRunThatSurvivesSceneLoads) {
    PlayerWorld w;
    Level_Timer& first = w.addTimer(50);
    EXPECT_EQ(Level_Timer::instance(), &first);
    EXPECT_TRUE(first.object().keptAcrossLoads());
    w.frames(1);
    // Set after the first frame, since the reset at start would overwrite it. 12 also differs from
    // the start value of 50, so a second reset would show.
    first.currentTimeLeft = 12;
    SceneObject& late = w.engine.createObject("Level_Timer");
    // The reference is taken before the component is added, because adding it removes the object
    // and a plain reference could no longer be tested.
    Ref<SceneObject> lateRef(&late);
    late.add<Level_Timer>();
    EXPECT_FALSE(lateRef);  // removed at creation
    EXPECT_EQ(Level_Timer::instance(), &first);
    w.frames(1);
    // One frame is taken off once: a duplicate that also counted would leave 11.96, and one that
    // reset the timer would leave about 50.
    EXPECT_NEAR(first.currentTimeLeft, 12 - 0.02f, 1e-4f);
}

TEST(LevelTimer, CountsDownInScaledTime) {
    PlayerWorld w;
    Level_Timer& t = w.addTimer();
    w.frames(1);  // starts: reset to 400, then the first frame counts
    EXPECT_TRUE(t.isTimerActive);
    EXPECT_TRUE(t.shouldFadeIn);
    EXPECT_NEAR(t.currentTimeLeft, 400 - 0.02f, 1e-3f);
    w.seconds(1);
    // The frame already spent stays in the sum: 399.98 less one second is 398.98.
    EXPECT_NEAR(t.currentTimeLeft, 399 - 0.02f, 1e-3f);
    w.engine.setTimeScale(0);
    w.seconds(5);
    EXPECT_NEAR(t.currentTimeLeft, 399 - 0.02f, 1e-3f);
    w.engine.setTimeScale(0.5f);
    w.seconds(2);
    // Two real seconds at half speed are one second of countdown.
    EXPECT_NEAR(t.currentTimeLeft, 398 - 0.02f, 1e-3f);
}

TEST(LevelTimer, EveryFifthDeathShowsAnAdvertisementASecondLater) {
    PlayerWorld w;
    Services& services = w.engine.addSystem<Services>(ServicesConfig{});
    w.engine.createObject("Ads_Manager").add<Ads_Manager>();
    Level_Timer& t = w.addTimer();
    w.frames(10);
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, 5);
    struct Death {
        int left;
        bool ad;
    };
    for (Death d : {Death{4, false}, Death{3, false}, Death{2, false}, Death{1, false}, Death{5, true},
                    Death{4, false}, Death{3, false}, Death{2, false}, Death{1, false}, Death{5, true}}) {
        // Counted afresh before each death, so advertisements from earlier rounds cancel out: at
        // the tenth death this is 1 and 2 is expected.
        const std::size_t shown = services.log().count("show");
        // Spoiled on purpose, so that the 400 and the fade-in flag checked below can only come
        // from PlayerDied.
        t.currentTimeLeft = 17;
        t.shouldFadeIn = false;
        t.PlayerDied();
        EXPECT_EQ(Level_Timer::deathsUntilNextAd, d.left);
        EXPECT_EQ(t.currentTimeLeft, 400);
        EXPECT_TRUE(t.shouldFadeIn);
        // 0.9 s and then 1.1 s bracket the one-second delay. The count is also checked after
        // deaths that show nothing.
        w.seconds(0.9);
        EXPECT_EQ(services.log().count("show"), shown);
        w.seconds(0.2);
        EXPECT_EQ(services.log().count("show"), shown + (d.ad ? 1 : 0)) << d.left;
    }
}

TEST(LevelTimer, ExpiryWithoutAPlayerOnlyRestarts) {
    PlayerWorld w;
    Level_Timer& t = w.addTimer(1);
    w.frames(1);
    const int ads = Level_Timer::deathsUntilNextAd;
    // The first frame left 0.98 s, so the countdown expires and restarts at 1 with roughly 0.12 s
    // already run off, which is why more than 0.8 must remain.
    w.seconds(1.1);
    EXPECT_GT(t.currentTimeLeft, 0.8f);
    EXPECT_TRUE(t.shouldFadeIn);
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, ads);
}

TEST(LevelTimer, ExpiryKillsThePlayerAndTheLevelStillReloads) {
    PlayerWorld w;
    w.engine.scenes().add(SceneEntry{41, "TimerLevel", (fixturesDir() / "player" / "Level.json").string()});
    w.engine.loadSceneNow(41);
    w.frames(1);
    Level_Timer& t = *Level_Timer::instance();
    t.levelTimerStart = 2;
    // The new start value reaches the running countdown through this reset.
    t.ResetTimer();
    // Goes false when the reload destroys this player, which tells the old player from the new one
    // of the same name.
    Ref<Player_Base_Class> player(w.engine.find("Player")->get<Player_Base_Class>());
    ASSERT_EQ(t.playerClass.get(), player.get());
    const int ads = Level_Timer::deathsUntilNextAd;
    // Stops just short of the two-second countdown; the next 0.2 s carries it past zero.
    w.seconds(1.9);
    EXPECT_TRUE(player->isInputEnabled);
    w.seconds(0.2);
    // The kill routine ran its first steps: input off, a death counted, no fade-in next time.
    EXPECT_FALSE(player->isInputEnabled);
    // Holds while the counter enters above 1, because the death that uses up the last one refills
    // it to 5.
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, ads - 1);
    EXPECT_FALSE(t.shouldFadeIn);
    EXPECT_GT(t.currentTimeLeft, 1.5f);
    // The routine belongs to the surviving timer; the reload happens 3 s later. Keep the countdown
    // from expiring again meanwhile.
    t.levelTimerStart = 100;
    t.currentTimeLeft = 100;
    // With the 0.1 s since expiry this makes about 2.9 s, just inside the wait; the next 0.3 s
    // passes it.
    w.seconds(2.8);
    EXPECT_TRUE(player);
    w.seconds(0.3);
    EXPECT_FALSE(player);
    ASSERT_NE(w.engine.find("Player"), nullptr);
    w.frames(1);
    // The surviving timer has dropped the destroyed player and found the one in the reloaded
    // level.
    EXPECT_EQ(t.playerClass.get(), w.engine.find("Player")->get<Player_Base_Class>());
    EXPECT_EQ(Level_Timer::instance(), &t);
}

// A label driven by a countdown held still at chosen values.
struct LabelWorld : PlayerWorld {
    LabelWorld() {
        timer = &addTimer();
        SceneObject& o = engine.createObject("Timer_Label");
        label = &o.add<Text>();
        text = &o.add<Timer_Text>();
        text->timerText = Ref<Text>(label);
        frames(1);
        // Switched off after the first frame, because the timer's start leaves it active.
        timer->isTimerActive = false;
    }
    // The frame gives the label a chance to pick up the new value before the test reads it.
    void show(float secondsLeft) {
        timer->currentTimeLeft = secondsLeft;
        frames(1);
    }
    Level_Timer* timer = nullptr;
    Text* label = nullptr;
    Timer_Text* text = nullptr;
};

TEST(TimerText, ShowsWholeSecondsTruncated) {
    struct Case {
        float left;
        const char* shown;
    };
    LabelWorld w;
    // 399.7 tells truncation from rounding, and -0.4 tells it from rounding down: the label shows
    // 0, without a minus sign.
    for (Case c : {Case{400, "400"}, Case{399.7f, "399"}, Case{10.0f, "10"}, Case{9.99f, "9"},
                   Case{0.5f, "0"}, Case{-0.4f, "0"}}) {
        w.show(c.left);
        EXPECT_EQ(w.label->text(), c.shown) << c.left;
    }
}

TEST(TimerText, FlashesBelowTenNotAtTen) {
    LabelWorld w;
    // Red is neither of the two flashing colours, so a single flash would be noticed.
    w.label->setColor({1, 0, 0, 1});
    w.show(10.0f);
    // 30 frames are 0.6 s, longer than one half-second flash step.
    w.frames(30);
    EXPECT_FALSE(w.text->isTextFlashing);
    EXPECT_EQ(w.label->color(), (Color{1, 0, 0, 1}));

    w.show(9.99f);
    EXPECT_TRUE(w.text->isTextFlashing);
    // Checked a quarter of a second into each half second.
    w.seconds(0.25);
    EXPECT_EQ(w.label->color(), Color::white());
    w.seconds(0.5);
    EXPECT_EQ(w.label->color(), Color::clear());
    w.seconds(0.5);
    EXPECT_EQ(w.label->color(), Color::white());
    // Paused: the flashing stands still.
    w.engine.setTimeScale(0);
    w.seconds(2);
    EXPECT_EQ(w.label->color(), Color::white());
    w.engine.setTimeScale(1);
    w.seconds(0.5);
    EXPECT_EQ(w.label->color(), Color::clear());

    // Back above ten (a restart): the flashing ends with the last colour, for good.
    w.show(400);
    w.seconds(2);
    EXPECT_EQ(w.label->color(), Color::clear());
    w.show(5);
    w.seconds(2);
    EXPECT_EQ(w.label->color(), Color::clear());
    // The flag records that flashing has begun, not that it is going on: it is still set here
    // although the colour no longer changes.
    EXPECT_TRUE(w.text->isTextFlashing);
}

}  // namespace
}  // namespace booster::test
