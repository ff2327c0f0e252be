// Slow motion: the time scale and every sound's pitch for a stretch of real time.
#include <gtest/gtest.h>

#include "world/MotionWorld.h"
#include "world/Slow_Motion.h"

namespace booster::test {
namespace {

struct SlowWorld : MotionWorld {
    SlowWorld() {
        slow = &engine.createObject("Slow").add<Slow_Motion>();
        music = &addSource("Music", 1.2f);
        sfx = &addSource("SlowSFX", 0.7f);
        slow->slowdownSFX = Ref<AudioSource>(sfx);
    }
    AudioSource& addSource(const char* name, float pitch) {
        auto& s = engine.createObject(name).add<AudioSource>();
        s.setClip(engine.assets().get<AudioClip>("Level_Music"));
        s.setPitch(pitch);
        return s;
    }
    Slow_Motion* slow;
    AudioSource *music, *sfx;
};

TEST(SlowMotion, TheDefaultsLastFiveRealSecondsAtATenthOfTheTimeAndPitch) {
    SlowWorld w;
    w.frames(1);
    const double gameStart = w.engine.time().time;
    w.slow->ActivateSlowDown();
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 0.1f);
    EXPECT_FLOAT_EQ(w.music->pitch(), 0.12f);
    EXPECT_FLOAT_EQ(w.sfx->pitch(), 1);  // the slow-motion sound plays at normal pitch
    EXPECT_TRUE(w.sfx->isPlaying());
    w.seconds(4.9);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 0.1f);
    w.seconds(0.2);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 1);
    // 5 real seconds at a tenth, then 0.1 s at full speed.
    EXPECT_NEAR(w.engine.time().time - gameStart, 0.5 + 0.1, 0.03);
    // Each back to its own pitch, not to 1.
    EXPECT_FLOAT_EQ(w.music->pitch(), 1.2f);
    EXPECT_FLOAT_EQ(w.sfx->pitch(), 0.7f);
}

TEST(SlowMotion, StartsWhenThePlayerEntersItsZone) {
    for (bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "something else");
        SlowWorld w;
        w.addBox("Ground", {0, -0.5f}, {20, 1});
        w.slow->object().setPosition({0, 1, 0});
        auto& zone = w.slow->object().add<BoxCollider>();
        zone.setSize({2, 2});
        zone.setTrigger(true);
        w.slow->object().setLayer(std::string_view("Zone"));
        SceneObject& walker = w.engine.createObject(isPlayer ? "Player" : "Crate");
        walker.setTag(isPlayer ? "Player" : "Untagged");
        walker.setLayer(std::string_view("Player"));
        walker.setPosition({4, 0.5f, 0});
        walker.add<Body>().setGravityScale(0);
        walker.add<BoxCollider>().setSize({0.5f, 0.5f});
        w.frames(2);
        walker.setPosition({0, 0.5f, 0});
        w.frames(2);
        EXPECT_FLOAT_EQ(w.engine.time().timeScale, isPlayer ? 0.1f : 1.f);
    }
}

TEST(SlowMotion, OverlappingRunsSlowAgainAndEachEndsAtFullSpeed) {
    SlowWorld w;
    w.slow->durationInSeconds = 2;
    w.slow->ActivateSlowDown();
    w.seconds(1);
    w.slow->ActivateSlowDown();
    EXPECT_NEAR(w.music->pitch(), 0.012f, 1e-6f);
    w.seconds(1.1);  // the first run ends and restores everything
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 1);
    EXPECT_FLOAT_EQ(w.music->pitch(), 1.2f);
    w.seconds(1);  // the second finds the pitch from before the first, not its slowed one
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 1);
    EXPECT_FLOAT_EQ(w.music->pitch(), 1.2f);
}

TEST(SlowMotion, SourcesRemovedMeanwhileAreSkippedAndMadeOnesAreLeftAlone) {
    SlowWorld w;
    w.slow->ActivateSlowDown();
    w.engine.remove(w.music->object());
    AudioSource& later = w.addSource("Later", 0.8f);
    w.seconds(5.1);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 1);
    EXPECT_FLOAT_EQ(later.pitch(), 0.8f);
}

TEST(SlowMotion, TheGameIsNotLeftSlowedWhenItsObjectGoesMidway) {
    // Its routine ends with the object; a boss removed as it dies must not leave the level slow.
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "removed" : "switched off");
        SlowWorld w;
        w.slow->ActivateSlowDown();
        w.seconds(1);
        if (remove)
            w.engine.remove(w.slow->object());
        else
            w.slow->object().setActive(false);
        w.frames(1);
        EXPECT_FLOAT_EQ(w.engine.time().timeScale, 1);
        EXPECT_FLOAT_EQ(w.music->pitch(), 1.2f);
    }
}

TEST(SlowMotion, SwitchingOnlyTheComponentOffLetsTheRunFinish) {
    SlowWorld w;
    w.slow->ActivateSlowDown();
    w.slow->setEnabled(false);
    w.seconds(1);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 0.1f);
    w.seconds(4.1);
    EXPECT_FLOAT_EQ(w.engine.time().timeScale, 1);
}

}  // namespace
}  // namespace booster::test
