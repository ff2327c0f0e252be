#pragma once
// Switches on an object (and optionally a component) the first time the player walks in; it may
// also switch one off, as a level's music gives way to the boss's at the chambers' door.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Trigger_Zone_Enable : public Component {
  public:
    Ref<SceneObject> objectToEnable;
    // The first component of the object named in the scene file, or the one named with
    // {"object": path, "component": "Type"}.
    Ref<Component> behaviourToEnable;
    Ref<SceneObject> objectToDisable;
    bool hasActivated = false;

    static void describe(TypeBuilder<Trigger_Zone_Enable>& t) {
        t.field("objectToEnable", &Trigger_Zone_Enable::objectToEnable)
            .field("behaviourToEnable", &Trigger_Zone_Enable::behaviourToEnable)
            .field("objectToDisable", &Trigger_Zone_Enable::objectToDisable);
    }

  protected:
    void onStart() override {
        if (SceneObject* o = objectToEnable.get()) o->setActive(false);
    }
    void onTriggerEnter(Collider& other) override;
};

}  // namespace booster
