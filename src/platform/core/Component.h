#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below; a
// component overrides those it needs. Order within one frame:
//   input poll → fixed steps (each: onPhysicsStep of every component, the physics step, then
//   trigger and contact reports) → onFrame → routines → onAfterFrame → removals → scene load →
//   drawing.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentIndex.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace booster {

class Engine;
class SceneObject;
class Collider;
struct TypeInfo;

// What a solid contact report carries about the other side.
struct Contact {
    Collider* otherCollider = nullptr;  // valid for the duration of the report
    SceneObject* other = nullptr;
    Vec2 point{};
    Vec2 normal{};  // from this object towards the other
    Vec2 relativeVelocity{};
};

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;  // inline below: components ask for it many times a frame
    const TypeInfo* type() const { return type_; }
    // The registered class name, or "" for a type the registry does not know.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    // Enabling runs onEnable (and later onStart) when the object is active; disabling runs
    // onDisable. Routines keep running while a component is disabled.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* get() const;

    // Takes over a routine that has already run up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

  protected:
    // Once, when the object first becomes active (also for a disabled component).
    virtual void onCreate() {}
    // Each time the component becomes enabled on an active object.
    virtual void onEnable() {}
    // Once, just before the first onPhysicsStep or onFrame.
    virtual void onStart() {}
    // The per-step and per-frame hooks. Their base versions do nothing except tell the engine
    // that this component has no such hook, after which it is no longer called for it; an
    // override must therefore not call them.
    virtual void onPhysicsStep() { wants_ &= ~kWantsPhysicsStep; }
    virtual void onFrame() { wants_ &= ~kWantsFrame; }
    virtual void onAfterFrame() { wants_ &= ~kWantsAfterFrame; }
    virtual void onDisable() {}
    // When the object (or the component) is removed, after onDisable.
    virtual void onRemove() {}
    // Trigger reports: `other` is the collider of the other side.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onContactBegin(const Contact& /*contact*/) {}
    virtual void onContactEnd(const Contact& /*contact*/) {}

  private:
    friend class Engine;
    friend class SceneObject;
    friend class Scheduler;
    friend class ComponentIndex;
    friend class ComponentList;

    // This component as a T, or none: what dynamic_cast says, learnt once per concrete type.
    template <class T>
    T* as() {
        using U = std::remove_cv_t<T>;
        if (!casts_) [[unlikely]]
            return dynamic_cast<U*>(this);
        return static_cast<U*>(casts_->cast(this, detail::typeSlot<U>(), &detail::castTo<U>));
    }

    static constexpr std::uint8_t kWantsPhysicsStep = 1, kWantsFrame = 2, kWantsAfterFrame = 4;

    // The flags first, beside the base's alive flag: the frame loop reads only these, and
    // together they fit in one cache line with the vtable pointer.
    bool enabled_ = true;
    bool created_ = false;
    bool enableRan_ = false;  // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool removeRan_ = false;
    std::uint8_t wants_ = kWantsPhysicsStep | kWantsFrame | kWantsAfterFrame;
    std::uint32_t routines_ = 0;  // live routines owned
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    CastTable* casts_ = nullptr;         // of its concrete type, once the engine has it
    std::uint64_t order_ = 0;            // when it joined its object, among all components
    std::vector<RoutineId> routineIds_;  // their ids, and perhaps some finished ones
};

}  // namespace booster

#include "platform/core/SceneObject.h"

namespace booster {
inline Engine& Component::engine() const {
    return object_->engine();
}
template <class T>
T* Component::get() const {
    return object_->get<T>();
}
}  // namespace booster
