#pragma once
// The level countdown: one instance per run, surviving scene loads. It counts the seconds left,
// kills the registered player when they run out, counts deaths for the advertisements and tells
// the next scene whether to fade in.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SingleInstance.h"

namespace booster {

class Player_Base_Class;

class Level_Timer : public Component, public SingleInstance<Level_Timer> {
  public:
    static void describe(TypeBuilder<Level_Timer>& t);

    float levelTimerStart = 400;
    const int showAdAfterHowManyDeaths = 5;
    float currentTimeLeft = 0;
    bool shouldFadeIn = true;
    Ref<Player_Base_Class> playerClass;
    bool isTimerActive = false;
    // Shared over the whole run: deaths left before the next advertisement.
    static inline int deathsUntilNextAd = 0;

    // Once per death, whatever the cause: counts it and restarts the countdown.
    void PlayerDied();
    void ResetTimer();

  protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
};

}  // namespace booster
