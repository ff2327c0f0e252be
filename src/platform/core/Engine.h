#pragma once
// The engine of one game run: the objects of the loaded scenes, their components and routines,
// the clocks, the scene order and the subsystems. Everything runs on one thread.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/ActivityLog.h"
#include "platform/core/Assets.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/DebugDraw.h"
#include "platform/core/Layers.h"
#include "platform/core/LookupLog.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

namespace booster {

struct EngineConfig {
    std::filesystem::path assetsDir = Assets::defaultRoot();
    std::uint64_t seed = 1;
    // Reads assets/settings/project.json (layers) and assets/scenes/build.json when present.
    bool loadProjectSettings = true;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services
    TypeRegistry& types() { return types_; }
    Assets& assets() { return assets_; }
    LayerTable& layers() { return layers_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneList& scenes() { return scenes_; }
    // Lines asked for during this frame; cleared when the next frame begins.
    DebugDraw& debug() { return debug_; }

    template <class S, class... Args>
    S& addSystem(Args&&... args) {
        auto s = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *s;
        systems_.push_back(std::move(s));
        systemsFound_.clear();
        return ref;
    }
    // The first subsystem of type S, or none. Components ask every frame: the answer is kept
    // until the next subsystem is added.
    template <class S>
    S* system() const {
        const std::size_t slot = detail::typeSlot<S>();
        if (slot < systemsFound_.size() && systemsFound_[slot].known && !unloading_) [[likely]]
            return static_cast<S*>(systemsFound_[slot].system);
        return static_cast<S*>(findSystem(slot, [](Subsystem* s) -> void* { return dynamic_cast<S*>(s); }));
    }

    // --- objects
    // A new empty object, active, at the top of the running scene (or under `parent`).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Builds a template at a world place; creation and enable hooks run inside the call.
    SceneObject& instantiate(const Template& t, Vec3 position, float rotation = 0,
                             SceneObject* parent = nullptr);
    SceneObject& instantiate(const Template& t, SceneObject* parent = nullptr);
    // The object and its children read as absent at once; hooks run and memory goes at the end of
    // the frame.
    void remove(SceneObject& object);
    void remove(Component& component);
    // First active object with that name, or none.
    SceneObject* find(std::string_view name) const {
        SceneObject* o = findQuietly(name);
        if (lookupLog_) [[unlikely]]
            noteLookup(name, nullptr, o, false);
        return o;
    }
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // The first T on the first active object with that name ("the player's controller on
    // "Player""), or none.
    template <class T>
    T* findComponent(std::string_view objectName) const {
        SceneObject* o = findQuietly(objectName);
        T* c = o ? o->get<T>() : nullptr;
        if (lookupLog_) [[unlikely]]
            noteLookup(objectName, types_.of(typeid(T)), o, c != nullptr);
        return c;
    }
    // Components ever added. With Tracked::removals() it tells when any object's list of
    // components may have changed (see FirstComponent).
    std::uint64_t componentsAdded() const { return componentsAdded_; }
    // Counts changes of the hierarchy and of what is switched on: objects made, moved to another
    // parent, activated or deactivated, components enabled or disabled. With componentsAdded()
    // and Tracked::removals() it tells a system that caches a walk of the tree when to redo it.
    std::uint64_t treeChanges() const { return treeChanges_; }
    // Every live object, top-level ones and children alike, in creation order.
    std::vector<SceneObject*> objects() const;
    // Every live T (subclasses too) of the active objects, or of all live objects, in the order
    // of the objects' creation and then of their components.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        return index_.list<std::remove_cv_t<T>>(objects_).template copy<std::remove_cv_t<T>>(includeInactive);
    }
    // Calls `f(T&)` for the same components, without a copy. The walk is over the list as it was
    // when the walk began (or the walk over it that this one is inside): a T added meanwhile is
    // not visited, one removed (or whose object is switched off) is no longer visited.
    template <class T, class F>
    void each(F&& f, bool includeInactive = false) const {
        using U = std::remove_cv_t<T>;
        index_.list<U>(objects_).walk(includeInactive, [&](void* t) { f(*static_cast<U*>(t)); });
    }

    // --- checking
    // While set, every find by name and every resource that fails to load by name is written to
    // `log`, with the type of the component whose hook or routine asked.
    void setLookupLog(LookupLog* log) { lookupLog_ = log; }
    LookupLog* lookupLog() const { return lookupLog_; }
    // While set, what the components do is noted in `log` (see ActivityLog).
    void setActivityLog(ActivityLog* log);
    ActivityLog* activityLog() const { return activityLog_; }
    // Notes that `by` did `what` (on its own object), or that a part of a component did.
    void noteActivity(const Component* by, std::string_view what) const {
        if (activityLog_) [[unlikely]]
            recordActivity(by, what);
    }
    void noteActivity(std::string_view part, std::string_view what, const SceneObject& on) const {
        if (activityLog_) [[unlikely]]
            recordActivity(part, what, on);
    }

    // The component whose hook or routine is running, or none.
    const Component* running() const { return running_ ? running_ : scheduler_.resuming(); }

    // --- scenes
    // Loads at the end of the frame (the last request of a frame wins). False for an unknown scene.
    bool loadScene(int index);
    bool loadScene(std::string_view name);
    // Loads at once, outside a frame (start-up, tests). Throws LoadError for a broken file.
    void loadSceneNow(int index);
    void loadSceneNow(std::string_view name);
    // Builds a scene document that is not in the scene order (tests, tools).
    void loadSceneFile(const std::filesystem::path& file, int index = -1, std::string name = {});
    int activeSceneIndex() const { return activeIndex_; }
    const std::string& activeSceneName() const { return activeName_; }

    // --- the loop
    // One frame of `realDt` seconds of real time.
    void frame(double realDt);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // A scene that could not be loaded during play: the loop should stop and report it.
    const std::optional<std::string>& fatalError() const { return fatalError_; }

    // --- reports from the physics step, delivered to every component of `to` (also disabled ones,
    // so that a report can switch a component back on), while `to` is active.
    enum class Touch { Enter, Stay, Exit };
    void reportTrigger(SceneObject& to, Touch touch, Collider& other);
    void reportContact(SceneObject& to, bool begin, const Contact& contact);

    // For the document builder.
    SceneObject& createDetached(std::string name, SceneObject* parent);
    Component& attachDetached(SceneObject& object, const TypeInfo& type);
    void bringToLife(SceneObject& root);
    // Several trees at once (a scene): all are live before the first creation hook runs.
    void bringToLife(std::span<SceneObject* const> roots);

  private:
    void requireSceneOrder() const;
    friend class SceneObject;
    friend class Component;
    friend class Assets;

    SceneObject* findQuietly(std::string_view name) const;
    void* findSystem(std::size_t slot, void* (*cast)(Subsystem*)) const;
    void recordActivity(const Component* by, std::string_view what) const;
    void recordActivity(std::string_view part, std::string_view what, const SceneObject& on) const;
    void noteLookup(std::string_view name, const TypeInfo* component, const SceneObject* found,
                    bool componentFound) const;
    void noteMissingResource(const std::string& name, const std::string& error) const;

    void runStarts();
    void fixedStep();
    void runRemovals();
    void runSceneLoad();
    void unloadScene();
    void activate(SceneObject& o);
    void markActive(SceneObject& o);
    void runCreationHooks(SceneObject& o);
    void deactivate(SceneObject& o);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void queueStart(Component& c);
    void componentAttached(Component& c);
    void stopRoutinesBelow(SceneObject& o);
    void track(Component& c);
    template <class Call>
    void runHooks(std::vector<Component*>& list, std::uint8_t want, Call call);
    const SceneEntry* sceneEntry(int index) const;

    Time time_;
    Random random_;
    std::uint64_t seed_;
    TypeRegistry types_;
    Assets assets_;
    LayerTable layers_;
    SceneList scenes_;
    Scheduler scheduler_;
    DebugDraw debug_;
    std::vector<std::unique_ptr<Subsystem>> systems_;
    struct FoundSystem {
        bool known = false;
        void* system = nullptr;  // as the type asked for
    };
    mutable std::vector<FoundSystem> systemsFound_;  // by type slot

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::uint64_t objectsMade_ = 0, componentsAdded_ = 0, treeChanges_ = 0;
    mutable ComponentIndex index_;  // lists are made when first asked for, by const lookups too
    // Every live component, once per hook it may have, in the order they were added. A
    // component found to lack a hook leaves that list.
    std::vector<Component*> physicsHooks_, frameHooks_, afterFrameHooks_;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> removedObjects_;
    std::vector<Component*> removedComponents_;
    double accumulator_ = 0;

    int activeIndex_ = -1;
    std::string activeName_;
    std::optional<int> pendingLoad_;
    std::optional<std::string> fatalError_;
    bool quitRequested_ = false;
    bool unloading_ = false;
    LookupLog* lookupLog_ = nullptr;
    ActivityLog* activityLog_ = nullptr;
    Component* running_ = nullptr;
};

// The list's walks, here where components and objects are complete.
inline bool ComponentList::counts(const Entry& e, bool includeInactive) {
    return e.component && e.component->alive() &&
           (includeInactive || e.component->object().activeInHierarchy());
}

template <class F>
void ComponentList::walk(bool includeInactive, F&& f) {
    Walking w(*this);
    const std::size_t n = entries_.size();  // later ones wait in waiting_: the vector stays put
    for (std::size_t i = 0; i < n; ++i)
        if (counts(entries_[i], includeInactive)) f(entries_[i].target);
}

template <class T>
std::vector<T*> ComponentList::copy(bool includeInactive) const {
    std::vector<T*> out;
    out.reserve(entries_.size());
    auto take = [&](const Entry& e) {
        if (counts(e, includeInactive)) out.push_back(static_cast<T*>(e.target));
    };
    if (waiting_.empty()) [[likely]]
        for (const Entry& e : entries_) take(e);
    else
        for (const Entry& e : sorted()) take(e);
    return out;
}

}  // namespace booster
