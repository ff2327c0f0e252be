#include "level/Level_Timer.h"

#include "platform/core/Engine.h"
#include "player/Player_Base_Class.h"
#include "services/Ads_Manager.h"

namespace booster {

void Level_Timer::describe(TypeBuilder<Level_Timer>& t) {
    t.field("levelTimerStart", &Level_Timer::levelTimerStart)
        .operation("ResetTimer", &Level_Timer::ResetTimer)
        .operation("PlayerDied", &Level_Timer::PlayerDied);
}

void Level_Timer::onCreate() {
    claimInstance(*this);
}

void Level_Timer::onStart() {
    // A loser of the one-per-run rule is already gone and never starts.
    ResetTimer();
    deathsUntilNextAd = showAdAfterHowManyDeaths;
}

void Level_Timer::onFrame() {
    if (!isTimerActive) return;
    // Scaled time: the countdown stands still while paused and slows down in slow motion.
    currentTimeLeft -= engine().time().deltaTime;
    if (currentTimeLeft > 0) return;
    ResetTimer();
    // The timer owns the death routine, so it still reloads the level after the player is gone.
    // Without a live player (a menu scene) the expiry only restarts the countdown.
    if (Player_Base_Class* player = playerClass.get()) startRoutine(player->KillPlayer());
}

void Level_Timer::PlayerDied() {
    deathsUntilNextAd -= 1;
    if (deathsUntilNextAd <= 0) {
        deathsUntilNextAd = showAdAfterHowManyDeaths;
        // Owned by the timer, which survives the reload this death causes.
        if (Ads_Manager* ads = Ads_Manager::instance()) startRoutine(ads->ShowAdAfterDelay(1.0f));
    }
    ResetTimer();
}

void Level_Timer::ResetTimer() {
    isTimerActive = true;
    shouldFadeIn = true;
    currentTimeLeft = levelTimerStart;
}

}  // namespace booster
