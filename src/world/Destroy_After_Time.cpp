/*
 * A routine waits out the delay, then removes the object it belongs to.
 */
#include "world/Destroy_After_Time.h"

#include "platform/core/Engine.h"

namespace booster {

Routine Destroy_After_Time::DestroyAfterDelay() {
    co_await waitSeconds(delayInSeconds);
    engine().remove(object());
}

}  // namespace booster
