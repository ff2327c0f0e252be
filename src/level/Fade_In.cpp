/*
 * Switches the animator off only when a Level_Timer exists and its shouldFadeIn is false.
 */
#include "level/Fade_In.h"

#include "level/Level_Timer.h"

namespace booster {

void Fade_In::onStart() {
    Level_Timer* timer = Level_Timer::instance();
    if (timer && !timer->shouldFadeIn)
        if (Animator* a = animator.get()) a->setEnabled(false);
}

}  // namespace booster
