/*
 * Switches a component on or off and hands its routines to the engine's scheduler under the
 * component as owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace booster {

const std::string& Component::typeName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return type_ ? type_->name : none;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) ++object_->engine().treeChanges_;
    // No hook runs on an inactive object; Engine::runCreationHooks reads the stored flag once the
    // object becomes active.
    if (!alive() || !object_->activeInHierarchy()) return;
    if (enabled)
        engine().enableComponent(*this);
    else
        engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && alive() && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    // A routine asked of an object that is off or gone does not run on.
    if (!alive() || !object_->activeInHierarchy()) return 0;
    engine().noteActivity(this, "routine");
    return engine().scheduler().adopt(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    engine().scheduler().stop(id);
}

void Component::stopAllRoutines() {
    // Engine::deactivate makes this same call for each component of an object going inactive.
    engine().scheduler().stopAll(this);
}

}  // namespace booster
