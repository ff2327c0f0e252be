#pragma once
// Slows the game and every sound for a few seconds of real time, when the player walks into its
// zone or when another component asks for it (the boss, as it dies).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class AudioSource;

class Slow_Motion : public Component {
  public:
    static void describe(TypeBuilder<Slow_Motion>& t);

    float slowdownFactor = 0.1f;   // the time scale, and the factor on every sound's pitch
    float durationInSeconds = 5;   // real seconds
    Ref<AudioSource> slowdownSFX;  // played at normal pitch; may be unset

    void ActivateSlowDown();

  protected:
    void onTriggerEnter(Collider& other) override;
    void onDisable() override;

  private:
    Routine ResumeAfterNSeconds();
    // Pitches back to what they were before the first run slowed them; removed sources are
    // skipped.
    void restorePitches(const std::vector<Ref<AudioSource>>& sources);
    // Normal speed again, unless the game is stopped (paused, or a panel over it): the stop
    // stays and gives the speed back when it ends.
    void restoreSpeed();

    // Runs still waiting, and every source they slowed with its pitch from before the first of
    // them: if the object goes away mid-run, its routines end with it and the game must not be
    // left slowed for good.
    struct Slowed {
        Ref<AudioSource> source;
        float pitch = 1;
    };
    int runs_ = 0;
    std::vector<Slowed> slowed_;
};

}  // namespace booster
