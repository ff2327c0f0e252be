/*
 * Makes Animator known to the type registry under its name.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"

namespace booster {

void registerAnimTypes(TypeRegistry& registry) {
    registry.add<Animator>("Animator");
}

}  // namespace booster
