// Breaking platforms with the real breaking controller: its events time the crack and the
// break, and the platform's own routine the return.
#include <gtest/gtest.h>

#include <string>

#include "world/Breaking_Platform.h"
#include "world/PropWorld.h"

namespace booster::test {
namespace {

// Holds one platform, remembered by addPlatform, which must run before the helpers are used. They
// reach through that pointer, so they must not be called once a platform without respawn has been
// removed.
struct BreakWorld : PropWorld {
    Breaking_Platform& addPlatform(bool respawn, float timeUntilRespawn, bool fast = false) {
        SceneObject& o = engine.createObject("Breaking_Platform");
        o.setTag("Breakable");
        o.setLayer(std::string_view("Ground"));
        o.setPosition({3, 2, 0});
        o.add<BoxCollider>().setSize({2, 0.5f});
        o.add<SpriteRenderer>();
        o.add<Animator>().controller = engine.assets().get<AnimatorController>("Breaking_Platform");
        auto& p = o.add<Breaking_Platform>();
        p.allowRespawn = respawn;
        p.timeUntilRespawn = timeUntilRespawn;
        p.isBreakingFast = fast;
        p.brokenPlatformPrefab = markerTemplate(engine, "Platform_Debris");
        p.crackSound = &addSound(o, "Crack");
        p.breakSound = &addSound(o, "Break", "Splash");
        platform = &p;
        // Runs one frame after all fields are set, so a test begins with a platform that has
        // already started.
        frames(1);
        return p;
    }
    bool solid() const { return platform->object().get<BoxCollider>()->isActiveAndEnabled(); }
    bool shown() const { return platform->object().get<SpriteRenderer>()->isActiveAndEnabled(); }
    // Frames until the collider goes off, at most `limit`.
    int framesUntilBroken(int limit = 200) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (!solid()) return n;
        }
        return -1;
    }
    Breaking_Platform* platform = nullptr;
};

TEST(BreakingPlatform, TheAnimationPicksTheSpeedAndCallsTheBreak) {
    struct Case {
        bool fast;
        const char* flag;
        float seconds;  // the clip's length in the controller
    };
    for (const Case& c : {Case{false, "isBreaking", 1.0f}, Case{true, "isBreakingFast", 0.4f}}) {
        SCOPED_TRACE(c.flag);
        BreakWorld w;
        Breaking_Platform& p = w.addPlatform(true, 1, c.fast);
        Animator& anim = *p.object().get<Animator>();
        p.StartBreak();
        EXPECT_TRUE(p.isBreaking);
        EXPECT_TRUE(anim.getBool(c.flag));
        w.frames(1);
        EXPECT_TRUE(p.crackSound->isPlaying());
        const int n = w.framesUntilBroken();
        // The extra 1 is the frame run before counting began: a break at 1.0 s comes at n = 49,
        // and (49 + 1) * 0.02 = 1.0. The tolerance is two and a half frames.
        EXPECT_NEAR((n + 1) * 0.02, c.seconds, 0.05);
        EXPECT_FALSE(w.shown());
        EXPECT_FALSE(p.isBreaking);
        EXPECT_FALSE(anim.getBool("isBreaking"));
        EXPECT_FALSE(anim.getBool("isBreakingFast"));
        EXPECT_TRUE(p.breakSound->isPlaying());
        EXPECT_EQ(countNamed(w.engine, "Platform_Debris"), 1);
        SceneObject* debris = w.engine.find("Platform_Debris");
        ASSERT_NE(debris, nullptr);
        EXPECT_EQ(debris->position(), p.object().position());
    }
}

// The controller's side: standing on the platform starts its break, and it gives way under the
// player.
TEST(BreakingPlatform, ThePlayerStandingOnItStartsTheBreak) {
    BreakWorld w;
    w.addLevelScreen();
    w.addTimer();
    // The 3 s wait outlasts the 0.6 s fall checked at the end, so the platform cannot come back
    // under the player. Its top is at 2 + 0.25 = 2.25, just below the player's start.
    Breaking_Platform& p = w.addPlatform(true, 3);
    Player_Base_Class& player = w.addPlayer({3, 2.3f});
    w.frames(20);
    EXPECT_TRUE(p.isBreaking) << "landed, cracking";
    EXPECT_GT(w.framesUntilBroken(), 0) << "the animation's event breaks it";
    w.frames(30);
    // The platform's underside is at 1.75, so a height below 1.5 means the player went through it
    // and did not merely sink.
    EXPECT_LT(player.object().position().y, 1.5f) << "the player falls through";
}

TEST(BreakingPlatform, ASecondStartDuringABreakIsIgnored) {
    BreakWorld w;
    Breaking_Platform& p = w.addPlatform(true, 1);
    p.StartBreak();
    w.frames(25);
    p.isBreakingFast = true;  // a restart would now switch to the fast clip
    p.StartBreak();
    EXPECT_FALSE(p.object().get<Animator>()->getBool("isBreakingFast"));
    const int n = w.framesUntilBroken();
    // Half the clip had run at the second start, so about 25 more frames remain. A restart would
    // end at 1.5 s with the slow clip or 0.9 s with the fast one, both outside the tolerance.
    EXPECT_NEAR((25 + n) * 0.02, 1.0, 0.05);
}

TEST(BreakingPlatform, ComesBackSolidExactlyTwoSecondsAfterItsRespawnTime) {
    BreakWorld w;
    Breaking_Platform& p = w.addPlatform(true, 1.5f);
    // Called directly instead of through the animation, so the wait is measured from this moment.
    p.BreakPlatform();
    EXPECT_FALSE(w.solid());
    // Broken and invisible for the wait, then five blinks of 0.4 s ending visible.
    w.seconds(1.5 - 0.04);
    EXPECT_FALSE(w.shown());
    int shownFrames = 0, hiddenFrames = 0;
    // The wait above took 73 frames, and 73 + 101 = 174 frames make 3.48 s, one frame short of the
    // return at 1.5 + 5 * 0.4 = 3.5 s. The collider must stay off even in the frames where the
    // blink shows the sprite.
    for (int i = 0; i < 101; ++i) {  // up to 3.48 s
        w.frames(1);
        ASSERT_FALSE(w.solid()) << "solid too early, frame " << i;
        (w.shown() ? shownFrames : hiddenFrames) += 1;
    }
    EXPECT_GT(shownFrames, 30);
    EXPECT_GT(hiddenFrames, 30);
    w.frames(1);  // 3.5 s
    EXPECT_TRUE(w.solid());
    EXPECT_TRUE(w.shown());
    // Whole again: a new break starts.
    p.StartBreak();
    // A start is ignored while a break is under way, so this also shows that the earlier break has
    // fully ended.
    EXPECT_TRUE(p.isBreaking);
}

TEST(BreakingPlatform, WithoutRespawnOnlyTheDebrisRemains) {
    BreakWorld w;
    // Without respawn the same time serves as the delay before removal: the object is still there
    // 0.4 s after the break and gone by 0.6 s.
    Breaking_Platform& p = w.addPlatform(false, 0.5f);
    SceneObject& o = p.object();
    p.StartBreak();
    w.framesUntilBroken();
    w.seconds(0.4);
    EXPECT_FALSE(o.removed());
    w.seconds(0.2);
    // Looked up by name, since the references taken earlier must not be used after the removal.
    EXPECT_EQ(w.engine.find("Breaking_Platform"), nullptr);
    EXPECT_EQ(countNamed(w.engine, "Platform_Debris"), 1);
}

TEST(BreakingPlatform, UnsetSoundsAndDebrisAreSkipped) {
    BreakWorld w;
    Breaking_Platform& p = w.addPlatform(true, 0.1f);
    // Cleared after the setup frame, so the calls below meet the null fields themselves.
    p.crackSound = nullptr;
    p.breakSound = nullptr;
    p.brokenPlatformPrefab = nullptr;
    p.PlayCrackSound();
    p.BreakPlatform();
    EXPECT_FALSE(w.solid());
    // The 0.1 s wait and 2 s of blinking, plus 0.1 s to spare, show that the return still runs to
    // its end.
    w.seconds(2.2);
    EXPECT_TRUE(w.solid());
}

}  // namespace
}  // namespace booster::test
