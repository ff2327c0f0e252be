// Advertisements: every fifth death of a run, a second later; the service calls; the desktop
// interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/FlowGame.h"
#include "level/Pause_Button.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "services/Ads_Manager.h"
#include "services/InterstitialAdService.h"
#include "services/Interstitial_Ad.h"

namespace booster::test {
namespace {

struct LogLines {
    LogLines() : capture([this](log::Level, std::string_view m) { lines.emplace_back(m); }) {}
    long count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    std::vector<std::string> lines;
    log::Capture capture;
};

TEST(FlowAds, TheFifthAndTenthDeathsAreEachFollowedASecondLaterByOneAdvertisement) {
    TempDir data;
    FlowGame g(data.path());
    LogLines log;
    g.open("Lab_Level_1");
    auto shows = [&] { return g.services->log().count("show video"); };
    for (int death = 1; death <= 10; ++death) {
        SCOPED_TRACE("death " + std::to_string(death));
        g.dieInPit();  // three frames after entering the zone
        g.seconds(0.9);
        // Advertisements so far: one per five deaths, the latest a second after its death.
        const std::size_t before = static_cast<std::size_t>((death - 1) / 5);
        EXPECT_EQ(shows(), before);
        g.seconds(0.2);
        const std::size_t after = static_cast<std::size_t>(death / 5);
        EXPECT_EQ(shows(), after);
        EXPECT_EQ(log.count("Ad displayed"), static_cast<long>(after));
        g.seconds(2);  // the level reloads three seconds after the death
        ASSERT_NE(g.player(), nullptr);
    }
    // Deaths do not touch the progress.
    EXPECT_FALSE(g.store->hasKey("CurrentLevel"));
    EXPECT_FALSE(g.store->hasKey("Score"));
}

TEST(FlowAds, TheServiceIsStartedOnceAndAskedEvenBeforeItIsReady) {
    TempDir data;
    FlowGame g(data.path());
    LogLines log;
    g.open("Intro");
    const auto& calls = g.services->log().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "initialize 4108235 false");
    // The recording service is not ready for its first frames; a request then still goes out.
    ASSERT_FALSE(g.services->ads().isReady());
    Ads_Manager::instance()->ShowAd();
    EXPECT_EQ(g.services->log().count("show video"), 1u);
    EXPECT_EQ(log.count("Ad displayed"), 1);
    // A later scene's managers give way to the first ones.
    g.engine.loadScene("Main_Menu");
    g.frames(3);
    EXPECT_EQ(g.services->log().count("initialize"), 1u);
    int managers = 0;
    for (auto* o : g.engine.objects())
        if (o->name() == "Steam_Manager") ++managers;
    EXPECT_EQ(managers, 1);
}

TEST(FlowAds, TheDelayedAdvertisementWaitsInScaledTime) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_1");
    Level_Timer::instance()->startRoutine(Ads_Manager::instance()->ShowAdAfterDelay(1));
    g.seconds(0.5);
    g.engine.setTimeScale(0);  // paused
    g.seconds(2);
    EXPECT_EQ(g.services->log().count("show video"), 0u);
    g.engine.setTimeScale(1);
    g.seconds(0.4);
    EXPECT_EQ(g.services->log().count("show video"), 0u);
    g.seconds(0.2);
    EXPECT_EQ(g.services->log().count("show video"), 1u);
}

// Records what the service tells its listeners.
struct Listener : AdListener {
    void onAdStarted(const std::string& p) override { events.push_back("started " + p); }
    void onAdFinished(const std::string& p) override { events.push_back("finished " + p); }
    void onAdError(const std::string&) override { events.push_back("error"); }
    std::vector<std::string> events;
};

TEST(FlowAds, TheDesktopInterstitialStopsTheGameUntilItIsClosed) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_1");
    InterstitialAdService ads(g.engine);
    Listener listener;
    ads.addListener(&listener);
    ads.initialize("4108235", false);
    EXPECT_TRUE(ads.isReady());
    g.engine.setTimeScale(0.5f);  // slow motion, say

    ads.show("video");
    Interstitial_Ad* ad = ads.showing();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(g.engine.time().timeScale, 0);
    EXPECT_EQ(listener.events, std::vector<std::string>{"started video"});
    const float countdown = Level_Timer::instance()->currentTimeLeft;
    const Ref<Interstitial_Ad> first(ad);
    ads.show("video");  // one at a time
    EXPECT_EQ(ads.showing(), first.get());

    // Too early: neither the key nor the control closes it, and the game stands still.
    SceneObject& close = g.need("Close_Button");
    EXPECT_FALSE(close.activeSelf());
    g.seconds(1);
    g.input->queue({InputEvent::Kind::KeyDown, Key::Escape});
    g.frames(1);
    g.input->queue({InputEvent::Kind::KeyUp, Key::Escape});
    ad->Close();
    g.frames(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(Level_Timer::instance()->currentTimeLeft, countdown);
    EXPECT_EQ(g.need("Countdown").get<Text>()->text(), "CLOSE IN 2");

    // After three seconds of real time the close control shows and is selected; a key closes it.
    g.seconds(2.1);
    EXPECT_TRUE(close.activeSelf());
    EXPECT_EQ(g.ui->selected(), &close);
    g.input->queue({InputEvent::Kind::KeyDown, Key::Escape});
    g.frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(ads.showing(), nullptr);
    EXPECT_EQ(g.engine.time().timeScale, 0.5f);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"started video", "finished video"}));
}

TEST(FlowAds, TheInterstitialTakesEscapeForItselfAndGivesBackTheSoundItFound) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_1");
    Audio& audio = *g.engine.system<Audio>();
    Pause_Button& pause = *g.need("Pause_Menu").get<Pause_Button>();
    InterstitialAdService ads(g.engine);
    ads.initialize("4108235", false);
    ads.show("video");
    const Ref<Interstitial_Ad> ad(ads.showing());
    EXPECT_TRUE(audio.paused());  // the game's sound stops with it

    auto escape = [&] {
        g.input->queue({InputEvent::Kind::KeyDown, Key::Escape});
        g.frames(1);
        g.input->queue({InputEvent::Kind::KeyUp, Key::Escape});
        g.frames(1);
    };
    // Escape while it cannot be closed yet, then the Escape that closes it: the pause sees
    // neither, and the game comes back running with its sound on.
    g.seconds(1);
    escape();
    EXPECT_FALSE(pause.isPaused);
    g.seconds(2.1);
    g.input->queue({InputEvent::Kind::KeyDown, Key::Escape});
    g.frames(1);
    EXPECT_FALSE(ad);
    g.frames(2);  // the key still down after the panel went
    g.input->queue({InputEvent::Kind::KeyUp, Key::Escape});
    g.frames(1);
    EXPECT_FALSE(pause.isPaused);
    EXPECT_FALSE(g.need("Pause_Panel").activeSelf());
    EXPECT_EQ(g.engine.time().timeScale, 1);
    EXPECT_FALSE(audio.paused());
    // The next press is the game's again.
    escape();
    EXPECT_TRUE(pause.isPaused);

    // Shown over a paused game, it leaves the sound paused when it goes.
    ads.show("video");
    g.seconds(3.1);
    g.click("Close_Button");
    EXPECT_EQ(g.engine.time().timeScale, 0);
    EXPECT_TRUE(audio.paused());
}

TEST(FlowAds, TheInterstitialClosesWithItsControlAndSurvivesALoad) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Lab_Level_1");
    InterstitialAdService ads(g.engine);
    ads.initialize("4108235", false);
    ads.show("video");
    const Ref<Interstitial_Ad> ad(ads.showing());
    g.engine.loadScene("Lab_Level_2");
    g.frames(1);
    ASSERT_EQ(g.scene(), "Lab_Level_2");
    ASSERT_TRUE(ad);
    EXPECT_EQ(g.engine.time().timeScale, 0);
    g.seconds(3.1);
    g.click("Close_Button");
    EXPECT_FALSE(ad);
    EXPECT_EQ(g.engine.time().timeScale, 1);
}

TEST(FlowAds, AMissingInterstitialIsReportedAndTheGameGoesOn) {
    TempDir data;
    FlowGame g(data.path());
    g.open("Main_Menu");
    InterstitialAdService ads(g.engine, "No_Such_Interstitial");
    Listener listener;
    ads.addListener(&listener);
    ads.initialize("4108235", false);
    EXPECT_FALSE(ads.isReady());
    LogLines log;
    ads.show("video");
    EXPECT_EQ(ads.showing(), nullptr);
    EXPECT_EQ(listener.events, std::vector<std::string>{"error"});
    EXPECT_EQ(g.engine.time().timeScale, 1);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("No_Such_Interstitial"), std::string::npos);
}

}  // namespace
}  // namespace booster::test
