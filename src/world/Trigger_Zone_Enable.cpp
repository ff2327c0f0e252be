/*
 * Fires once on the player's first entry, switching its targets on or off; each target may be
 * unset, and hasActivated blocks any later entry.
 */
#include "world/Trigger_Zone_Enable.h"

#include "platform/physics/Collider.h"

namespace booster {

void Trigger_Zone_Enable::onTriggerEnter(Collider& other) {
    if (hasActivated || !other.object().compareTag("Player")) return;
    hasActivated = true;
    if (SceneObject* o = objectToEnable.get()) o->setActive(true);
    if (Component* c = behaviourToEnable.get()) c->setEnabled(true);
    if (SceneObject* o = objectToDisable.get()) o->setActive(false);
}

}  // namespace booster
