/*
 * Moves its object along x and y by the sine of game time, once per physics step, from a start
 * place and phase fixed in onStart.
 */
#include "world/Add_Sine_Movement.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace booster {

void Add_Sine_Movement::describe(TypeBuilder<Add_Sine_Movement>& t) {
    t.field("randomizeStart", &Add_Sine_Movement::randomizeStart)
        .field("overridePosition", &Add_Sine_Movement::overridePosition)
        .field("amplitude", &Add_Sine_Movement::amplitude)
        .field("frequency", &Add_Sine_Movement::frequency)
        .field("offset", &Add_Sine_Movement::offset);
}

void Add_Sine_Movement::onStart() {
    initialPosition = object().position();
    // Replaces the configured offset, so that copies with equal settings move out of step.
    if (randomizeStart) offset = engine().random().range(0.1f, 360.0f);
}

void Add_Sine_Movement::onPhysicsStep() {
    // Double precision for the sum: a float game time loses the phase after a few hours.
    const double t = offset + engine().time().time;
    // With the defaults, x swings by 0.002 either way about every 0.63 s (2 pi / 10), and y stays
    // put because its frequency and amplitude are 0.
    const float dx = static_cast<float>(std::sin(t * frequency.x)) * amplitude.x;
    const float dy = static_cast<float>(std::sin(t * frequency.y)) * amplitude.y;
    // Without overridePosition the waves add up from step to step, so amplitude acts as a speed
    // per step and not as the width of the swing.
    const Vec3 from = overridePosition ? initialPosition : object().position();
    object().setPosition(from + Vec3{dx, dy, 0});
}

}  // namespace booster
