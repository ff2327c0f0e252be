#include "world/Sign_Behaviour.h"

#include "platform/physics/Collider.h"

namespace booster {

void Sign_Behaviour::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) show(true);
}

void Sign_Behaviour::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) show(false);
}

}  // namespace booster
