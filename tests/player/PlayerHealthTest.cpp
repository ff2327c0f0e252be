// Damage, blinking invulnerability, death and the reload, and the refill button.
#include <gtest/gtest.h>

#include "level/Level_Timer.h"
#include "level/StoredKeys.h"
#include "player/Health_Refill.h"
#include "player/PlayerWorld.h"

namespace booster::test {
namespace {

// Hits the player through PublicDamagePlayer and reads the result from health, the bar, the
// animator flags and the body. A hit that lands starts a period in which further hits are ignored,
// so a test that needs a second hit to count first runs past three scaled seconds. The reload test
// loads its level from a scene file, and there the player is replaced while the first countdown
// lives on. The refill tests add a button and a text to the standard level and call the button's
// methods directly.
struct HitCase {
    float health;
    int hit;
    int refillKey;  // the stored key's value
    float healthAfter;
    bool low;
    bool dies;
};

TEST(PlayerDamage, HealthFillLowFlagAndDeath) {
    // The cases sit on the limits. 100 - 49 = 51 is not low but 100 - 50 = 50 is, and 60 - 34 = 26
    // is low only while the stored key is 1. Exactly 0 is already death, and health is not
    // clamped: 20 - 50 gives -30.
    for (HitCase c : {HitCase{60, 34, 1, 26, true, false}, HitCase{60, 34, 0, 26, false, false},
                      HitCase{100, 49, 1, 51, false, false}, HitCase{100, 50, 1, 50, true, false},
                      HitCase{34, 34, 1, 0, true, true}, HitCase{100, 100, 1, 0, true, true},
                      HitCase{20, 50, 1, -30, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.health << " - " << c.hit << ", key " << c.refillKey);
        PlayerWorld w;
        w.standardLevel();
        // The low flag depends on this key, so it has to be stored before the hit.
        w.store->setInt(StoredKeys::isHealthRefillAvailable, c.refillKey);
        w.player->health = c.health;
        w.player->PublicDamagePlayer(c.hit);
        // The first steps ran inside the call.
        EXPECT_FLOAT_EQ(w.player->health, c.healthAfter);
        // The fill follows health below zero as well: -30 is expected as -0.3.
        EXPECT_FLOAT_EQ(w.healthBarFill->fillAmount(), c.healthAfter * 0.01f);
        EXPECT_EQ(w.healthBarAnimator->getBool("isHealthLow"), c.low);
        EXPECT_FLOAT_EQ(w.body().velocity().y, 3.5f);  // half the jump force, straight up
        EXPECT_EQ(w.flag("isDead"), c.dies);
        EXPECT_EQ(w.player->isInputEnabled, !c.dies);
        EXPECT_EQ(w.player->deathSound->isPlaying(), c.dies);
        EXPECT_EQ(w.player->hurtSound->isPlaying(), !c.dies);
        EXPECT_EQ(w.player->object().get<CapsuleCollider>()->enabled(), !c.dies);
        EXPECT_EQ(w.followCamera->isFollowing(), !c.dies);
    }
}

TEST(PlayerDamage, BlinksFifteenTimesOverThreeSecondsIgnoringHits) {
    PlayerWorld w;
    w.standardLevel();
    SpriteRenderer& sprite = *w.player->object().get<SpriteRenderer>();
    w.player->health = 60;
    w.player->PublicDamagePlayer(34);
    EXPECT_EQ(sprite.color.a, 0);  // off first
    int offs = 0;
    float last = sprite.color.a;
    bool ignoredAll = true;
    // A frame is 0.02 s, so 148 of them stop just short of the three seconds.
    for (int frame = 0; frame < 148; ++frame) {  // 2.96 s
        w.frames(1);
        // Counts only changes from on to off. The sprite is already off when the loop begins,
        // which is why one is added to the count afterwards.
        if (sprite.color.a == 0 && last == 1) ++offs;
        last = sprite.color.a;
        // A hit on every frame must leave health at 60 - 34 = 26.
        w.player->PublicDamagePlayer(10);
        ignoredAll = ignoredAll && w.player->health == 26;
    }
    EXPECT_TRUE(ignoredAll);
    EXPECT_EQ(offs + 1, 15);  // the first "off" came with the hit
    // Three more frames make 151, or 3.02 s, just past the end of the blinking, so the next hit
    // counts: 26 - 10 = 16.
    w.frames(3);
    EXPECT_EQ(sprite.color.a, 1);  // on last
    w.player->PublicDamagePlayer(10);
    EXPECT_FLOAT_EQ(w.player->health, 16);
}

TEST(PlayerDamage, InvulnerableTimeStandsStillWhilePaused) {
    PlayerWorld w;
    w.standardLevel();
    SpriteRenderer& sprite = *w.player->object().get<SpriteRenderer>();
    w.player->PublicDamagePlayer(10);
    w.frames(3);
    // The pause may catch the blink in either phase, so the value is remembered rather than
    // assumed.
    const float alpha = sprite.color.a;
    w.engine.setTimeScale(0);
    w.seconds(5);
    EXPECT_EQ(sprite.color.a, alpha);
    w.player->PublicDamagePlayer(10);
    EXPECT_FLOAT_EQ(w.player->health, 90);
    w.engine.setTimeScale(1);
    // The paused five seconds count for nothing; these 3.1 scaled seconds are what end the
    // protection.
    w.seconds(3.1);
    w.player->PublicDamagePlayer(10);
    EXPECT_FLOAT_EQ(w.player->health, 80);
}

TEST(PlayerDamage, TwoHitsInOneFrameCountOnce) {
    PlayerWorld w;
    w.standardLevel();
    w.player->PublicDamagePlayer(30);
    // No frame runs between the two calls, so the first must switch damage off before it returns;
    // otherwise health would be 40.
    w.player->PublicDamagePlayer(30);
    EXPECT_FLOAT_EQ(w.player->health, 70);
}

TEST(PlayerDamage, AFatalHitLeavesDamageOffForGood) {
    PlayerWorld w;
    w.standardLevel();
    w.player->PublicDamagePlayer(100);
    w.seconds(2.5);
    w.player->PublicDamagePlayer(10);
    EXPECT_FLOAT_EQ(w.player->health, 0);
}

// A level from a scene file, so that a death can reload it.
struct LevelFromFile : PlayerWorld {
    LevelFromFile() {
        engine.scenes().add(
            SceneEntry{40, "PlayerLevel", (fixturesDir() / "player" / "Level.json").string()});
        engine.loadSceneNow(40);
        frames(10);
        player = engine.find("Player")->get<Player_Base_Class>();
    }
};

TEST(PlayerDeath, ReloadsAfterThreeScaledSecondsWithAFreshPlayer) {
    LevelFromFile w;
    Level_Timer* timer = Level_Timer::instance();
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(timer->playerClass.get(), w.player);
    // The counter is static and does not belong to this world, so the test compares it with its
    // value before the death instead of a fixed number.
    const int adCountdown = Level_Timer::deathsUntilNextAd;
    // The reference turns false once the player is removed, whereas the plain pointer in w.player
    // would be left dangling by the reload.
    Ref<Player_Base_Class> old(w.player);
    old->vaccinesCollected = 3;
    old->health = 10;
    old->PublicDamagePlayer(10);
    EXPECT_FALSE(timer->shouldFadeIn);
    EXPECT_EQ(Level_Timer::deathsUntilNextAd, adCountdown - 1);
    EXPECT_FLOAT_EQ(timer->currentTimeLeft, timer->levelTimerStart);

    // The wait is in scaled seconds: a pause holds the reload back.
    w.engine.setTimeScale(0);
    w.seconds(5);
    EXPECT_TRUE(old);
    w.engine.setTimeScale(1);
    // 2.9 s is still too early and the further 0.2 s passes the three-second mark, which brackets
    // the moment of the reload.
    w.seconds(2.9);
    EXPECT_TRUE(old);
    w.seconds(0.2);
    EXPECT_FALSE(old);

    SceneObject* p = w.engine.find("Player");
    ASSERT_NE(p, nullptr);
    Player_Base_Class* fresh = p->get<Player_Base_Class>();
    w.frames(1);
    EXPECT_FLOAT_EQ(fresh->health, 100);
    EXPECT_EQ(fresh->vaccinesCollected, 0);
    EXPECT_EQ(fresh->currentState, &fresh->staticState);
    EXPECT_TRUE(fresh->isInputEnabled);
    // The first countdown survived; the reloaded scene's own one removed itself.
    EXPECT_EQ(Level_Timer::instance(), timer);
    EXPECT_EQ(w.engine.findAll<Level_Timer>().size(), 1u);
    EXPECT_EQ(timer->playerClass.get(), fresh);
    EXPECT_FALSE(timer->shouldFadeIn);
    // Death set the countdown back to its start, and it kept running through the wait and the
    // reload: 2.9 + 0.2 s plus one frame of 0.02 s is 3.12 s.
    EXPECT_NEAR(timer->currentTimeLeft, timer->levelTimerStart - 3.12f, 0.03f);
}

struct RefillWorld : PlayerWorld {
    RefillWorld() {
        standardLevel();
        SceneObject& label = engine.createObject("Dialogue");
        dialogue = &label.add<Text>();
        SceneObject& button = engine.createObject("Health_Refill_Button");
        refill = &button.add<Health_Refill>();
        // The references are filled in before the button's first frame runs.
        refill->healthAnimator = Ref<Animator>(healthBarAnimator);
        refill->healthBarFillImage = Ref<Image>(healthBarFill);
        refill->dialogueTextObject = Ref<Text>(dialogue);
        refill->refillMessageText = "Health refilled!";
        frames(1);
    }
    Text* dialogue = nullptr;
    Health_Refill* refill = nullptr;
};

TEST(HealthRefill, GivenAtHalfHealthAndRefusedAbove) {
    struct Case {
        int hit;
        bool given;
    };
    // A hit of 50 leaves 50, which is refilled to 100; a hit of 49 leaves 51, which is refused and
    // stays.
    for (Case c : {Case{50, true}, Case{49, false}}) {
        SCOPED_TRACE(c.hit);
        RefillWorld w;
        EXPECT_EQ(w.store->getInt(StoredKeys::isHealthRefillAvailable), 1);
        w.player->PublicDamagePlayer(c.hit);
        w.refill->HealthButtonPressed();
        EXPECT_FLOAT_EQ(w.player->health, c.given ? 100 : 100 - c.hit);
        EXPECT_FLOAT_EQ(w.healthBarFill->fillAmount(), c.given ? 1 : (100 - c.hit) * 0.01f);
        // False for two reasons: the refill clears the flag in the first case, and 51 never sets
        // it in the second.
        EXPECT_FALSE(w.healthBarAnimator->getBool("isHealthLow"));
        EXPECT_EQ(w.dialogue->text(), c.given ? "Health refilled!" : "");
        EXPECT_EQ(w.refill->refillAvailable(), !c.given);
    }
}

TEST(HealthRefill, OnlyOncePerAttemptWhileTheLowHintStillWorks) {
    RefillWorld w;
    w.player->PublicDamagePlayer(60);
    w.refill->HealthButtonPressed();
    ASSERT_FLOAT_EQ(w.player->health, 100);
    // Outlasts the protection from the first hit; without it the second 60 would be ignored and
    // health would stay at 100.
    w.seconds(3.1);
    w.player->PublicDamagePlayer(60);
    // The flag needs the stored key, as the damage cases show, so using up the refill must not
    // clear that key.
    EXPECT_TRUE(w.healthBarAnimator->getBool("isHealthLow"));
    w.refill->HealthButtonPressed();
    // Both ways in must refuse a second refill, leaving 100 - 60 = 40.
    w.refill->TryRefillHealth();
    EXPECT_FLOAT_EQ(w.player->health, 40);
}

}  // namespace
}  // namespace booster::test
