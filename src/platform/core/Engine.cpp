#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace booster {

namespace {
// Marks whose hook runs, for the lookup log; the outer one is back on the way out.
class Running {
  public:
    Running(Component*& slot, Component& c) : slot_(slot), outer_(slot) { slot = &c; }
    ~Running() { slot_ = outer_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

  private:
    Component*& slot_;
    Component* outer_;
};
}  // namespace

Engine::Engine(EngineConfig config)
    : random_(config.seed), seed_(config.seed), assets_(*this, config.assetsDir), scheduler_(time_) {
    if (!config.loadProjectSettings) return;
    auto project = assets_.path("settings", "project", ".json");
    if (std::filesystem::exists(project)) {
        auto json = assets_.readJson(project);
        if (json.contains("layers")) {
            try {
                layers_.set(json.at("layers").get<std::vector<std::string>>());
            } catch (const std::exception& e) {
                throw LoadError(assets_.display(project) + ": /layers: " + e.what());
            }
        }
    }
    if (std::filesystem::exists(assets_.path("scenes", "build", ".json"))) scenes_ = SceneList::load(assets_);
}

Engine::~Engine() {
    // Subsystems go last: components' removal hooks still reach them.
    unloading_ = true;
    scheduler_.clear();
    for (auto& o : objects_)
        if (o->alive()) remove(*o);
    runRemovals();
    objects_.clear();
    systems_.clear();
}

// ------------------------------------------------------------------------------------------
// Objects

SceneObject& Engine::createDetached(std::string name, SceneObject* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& o = *objects_.back();
    o.order_ = ++objectsMade_;
    ++treeChanges_;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        // Made under an object that is already gone: it goes with it and never comes to life.
        if (parent->removed()) {
            o.markDead();
            removedObjects_.push_back(&o);
        }
    }
    return o;
}

Component& Engine::attachDetached(SceneObject& object, const TypeInfo& type) {
    if (!type.create) throw LoadError("component type " + type.name + " cannot be made from a file");
    auto c = type.create();
    c->object_ = &object;
    c->type_ = &type;
    Component& ref = *c;
    object.components_.push_back(std::move(c));
    track(ref);
    // Added to an object that is already gone: never runs, and is freed with the object.
    if (object.removed()) ref.markDead();
    return ref;
}

void Engine::track(Component& c) {
    c.order_ = ++componentsAdded_;
    index_.add(c);
    physicsHooks_.push_back(&c);
    frameHooks_.push_back(&c);
    afterFrameHooks_.push_back(&c);
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    SceneObject& o = createDetached(std::move(name), parent);
    bringToLife(o);
    return o;
}

void Engine::bringToLife(SceneObject& root) {
    SceneObject* roots[] = {&root};
    bringToLife(roots);
}

void Engine::bringToLife(std::span<SceneObject* const> roots) {
    // Every tree is marked live and active before the first hook runs, so that a creation hook
    // finds every object of the scene or template it came with, hooks run or not.
    for (SceneObject* root : roots) {
        std::vector<SceneObject*> stack{root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->live_ = true;
            for (auto* c : o->children_) stack.push_back(c);
        }
    }
    std::vector<SceneObject*> waking;
    for (SceneObject* root : roots)
        if (root->alive() && root->activeSelf_ && !root->activeInHierarchy_ &&
            (!root->parent_ || root->parent_->activeInHierarchy_)) {
            markActive(*root);
            waking.push_back(root);
        }
    for (SceneObject* root : waking) runCreationHooks(*root);
}

SceneObject& Engine::instantiate(const Template& t, Vec3 position, float rotation, SceneObject* parent) {
    noteActivity(running(), "spawn");
    return *t.document().build(*this, parent, &position, &rotation);
}

SceneObject& Engine::instantiate(const Template& t, SceneObject* parent) {
    noteActivity(running(), "spawn");
    return *t.document().build(*this, parent, nullptr, nullptr);
}

void Engine::componentAttached(Component& c) {
    SceneObject& o = *c.object_;
    if (!o.live_ || o.removed() || !o.activeInHierarchy_) return;
    if (!c.created_) {
        c.created_ = true;
        Running r(running_, c);
        c.onCreate();
    }
    if (c.alive() && c.enabled_ && o.activeInHierarchy()) enableComponent(c);
}

void Engine::markActive(SceneObject& o) {
    o.activeInHierarchy_ = true;
    ++treeChanges_;
    for (auto* ch : o.children_)
        if (ch->alive() && ch->live_ && ch->activeSelf_ && !ch->activeInHierarchy_) markActive(*ch);
}

void Engine::runCreationHooks(SceneObject& o) {
    // Safe to run twice: a hook may switch objects off and on again, which runs this for them
    // early. Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy()) return;  // a hook removed or switched off this object
        Component& c = *o.components_[i];
        if (!c.alive()) continue;
        if (!c.created_) {
            c.created_ = true;
            Running r(running_, c);
            c.onCreate();
        }
        if (!o.activeInHierarchy()) return;
        if (c.alive() && c.enabled_) enableComponent(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        if (!o.activeInHierarchy()) return;
        SceneObject* ch = o.children_[i];
        if (ch->activeInHierarchy()) runCreationHooks(*ch);
    }
}

void Engine::activate(SceneObject& o) {
    // The whole subtree reads active before its first hook runs.
    markActive(o);
    runCreationHooks(o);
}

void Engine::deactivate(SceneObject& o) {
    if (!o.activeInHierarchy_) return;
    o.activeInHierarchy_ = false;
    ++treeChanges_;
    // Index loops: a disable hook may add components or children.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->enableRan_) disableComponent(*c);
        scheduler_.stopAll(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) deactivate(*o.children_[i]);
}

void Engine::enableComponent(Component& c) {
    if (c.enableRan_) return;
    c.enableRan_ = true;
    {
        Running r(running_, c);
        c.onEnable();
    }
    if (c.alive() && !c.started_) queueStart(c);
}

void Engine::disableComponent(Component& c) {
    if (!c.enableRan_) return;
    c.enableRan_ = false;
    Running r(running_, c);
    c.onDisable();
}

void Engine::queueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Engine::stopRoutinesBelow(SceneObject& o) {
    for (auto& c : o.components_) scheduler_.stopAll(c.get());
    for (auto* ch : o.children_) stopRoutinesBelow(*ch);
}

void Engine::remove(SceneObject& object) {
    if (object.removed()) return;
    noteActivity(running(), "remove");
    // Children first in the list so that their hooks run before their parent's.
    std::vector<SceneObject*> order;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto* ch : o->children_)
            if (!ch->removed()) stack.push_back(ch);
    }
    stopRoutinesBelow(object);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        o->markDead();
        for (auto& c : o->components_) c->markDead();
        removedObjects_.push_back(o);
    }
}

void Engine::remove(Component& component) {
    if (!component.alive()) return;
    scheduler_.stopAll(&component);
    component.markDead();
    removedComponents_.push_back(&component);
}

void* Engine::findSystem(std::size_t slot, void* (*cast)(Subsystem*)) const {
    void* found = nullptr;
    for (auto& s : systems_)
        if ((found = cast(s.get()))) break;
    // Not while the engine goes: its subsystems are being freed one by one.
    if (!unloading_) {
        if (slot >= systemsFound_.size()) systemsFound_.resize(slot + 1);
        systemsFound_[slot] = {true, found};
    }
    return found;
}

SceneObject* Engine::findQuietly(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->name_ == name) return o.get();
    return nullptr;
}

void Engine::noteLookup(std::string_view name, const TypeInfo* component, const SceneObject* found,
                        bool componentFound) const {
    const Component* caller = running();
    lookupLog_->objects.push_back({std::string(name), component ? component->name : std::string(),
                                   caller ? caller->typeName() : std::string(),
                                   caller ? LookupLog::pathOf(caller->object()) : std::string(),
                                   found != nullptr, componentFound});
}

void Engine::setActivityLog(ActivityLog* log) {
    activityLog_ = log;
    if (log) log->startTime = time_.time;
}

void Engine::recordActivity(const Component* by, std::string_view what) const {
    if (!by || !by->type()) return;
    recordActivity(by->type()->name, what, by->object());
}

void Engine::recordActivity(std::string_view part, std::string_view what, const SceneObject& on) const {
    if (activityLog_->onScreen && !activityLog_->onScreen(on)) return;
    const double t = time_.time - activityLog_->startTime;
    auto& events = activityLog_->events;
    // One line per thing a type did to an object in a frame is enough for a timeline.
    for (auto it = events.rbegin(); it != events.rend() && it->time == t; ++it)
        if (it->type == part && it->what == what && it->object == on.name()) return;
    events.push_back({t, std::string(part), std::string(what), on.name()});
}

void Engine::noteMissingResource(const std::string& name, const std::string& error) const {
    if (!lookupLog_) return;
    const Component* caller = running();
    lookupLog_->resources.push_back({name, error, caller ? caller->typeName() : std::string(),
                                     caller ? LookupLog::pathOf(caller->object()) : std::string()});
}

std::string LookupLog::pathOf(const SceneObject& object) {
    std::string path = object.name();
    for (const SceneObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy() && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::objects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (o->alive()) out.push_back(o.get());
    return out;
}

void Engine::runRemovals() {
    // Hooks may remove more; keep going until nothing is left.
    auto finish = [](Component& c) {
        if (c.enableRan_) {
            c.enableRan_ = false;
            c.onDisable();
        }
        // A component removed on its own and then with its object hears about it once.
        if (c.created_ && !c.removeRan_) {
            c.removeRan_ = true;
            c.onRemove();
        }
    };
    while (!removedObjects_.empty() || !removedComponents_.empty()) {
        auto objs = std::move(removedObjects_);
        removedObjects_.clear();
        auto comps = std::move(removedComponents_);
        removedComponents_.clear();

        for (Component* c : comps) finish(*c);
        for (SceneObject* o : objs) {
            // Index loops: a hook may add components (which are born dead on a removed object).
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.enableRan_) {
                    c.enableRan_ = false;
                    c.onDisable();
                }
            }
            for (std::size_t i = 0; i < o->components_.size(); ++i) finish(*o->components_[i]);
            o->activeInHierarchy_ = false;
        }
        // Free: components first, then objects (children were queued before parents).
        auto gone = [](Component* c) { return !c->alive(); };
        for (auto* list : {&physicsHooks_, &frameHooks_, &afterFrameHooks_})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), gone), startQueue_.end());
        index_.prune();
        for (Component* c : comps) {
            if (c->object_->removed()) continue;  // goes with its object below
            auto& list = c->object_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        for (SceneObject* o : objs) {
            if (o->parent_ && !o->parent_->removed()) {
                auto& sib = o->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
            }
            o->parent_ = nullptr;
            // A child queued in a later round must not point at this object once it is freed.
            for (auto* ch : o->children_) ch->parent_ = nullptr;
            o->children_.clear();
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->alive(); }),
                       objects_.end());
    }
}

namespace {
// Calls `report` on every live component of `to` while `to` stays active. Works on a copy: a
// report may add or remove components of this very object.
template <class Report>
void reportTo(SceneObject& to, Component*& running, Report report) {
    if (!to.activeInHierarchy()) return;
    // Reports come every step for every touch: the copy stays on the stack for the usual few
    // components.
    constexpr std::size_t kOnStack = 16;
    const std::size_t n = to.components().size();
    Component* onStack[kOnStack];
    std::vector<Component*> onHeap;
    Component** comps = onStack;
    if (n > kOnStack) {
        onHeap.resize(n);
        comps = onHeap.data();
    }
    for (std::size_t i = 0; i < n; ++i) comps[i] = to.components()[i].get();
    for (std::size_t i = 0; i < n; ++i)
        if (comps[i]->alive() && to.activeInHierarchy()) {
            Running r(running, *comps[i]);
            report(*comps[i]);
        }
}
}  // namespace

void Engine::reportTrigger(SceneObject& to, Touch touch, Collider& other) {
    reportTo(to, running_, [&](Component& c) {
        if (touch != Touch::Stay) noteActivity(&c, "trigger");
        switch (touch) {
            case Touch::Enter:
                c.onTriggerEnter(other);
                break;
            case Touch::Stay:
                c.onTriggerStay(other);
                break;
            case Touch::Exit:
                c.onTriggerExit(other);
                break;
        }
    });
}

void Engine::reportContact(SceneObject& to, bool begin, const Contact& contact) {
    reportTo(to, running_, [&](Component& c) {
        noteActivity(&c, "contact");
        if (begin)
            c.onContactBegin(contact);
        else
            c.onContactEnd(contact);
    });
}

// ------------------------------------------------------------------------------------------
// Scenes

const SceneEntry* Engine::sceneEntry(int index) const {
    return scenes_.byIndex(index);
}

bool Engine::loadScene(int index) {
    if (!sceneEntry(index)) {
        log::error("no scene with index " + std::to_string(index) + " in the scene order");
        return false;
    }
    pendingLoad_ = index;
    return true;
}

bool Engine::loadScene(std::string_view name) {
    const SceneEntry* e = scenes_.byName(name);
    if (!e) {
        log::error("no scene named \"" + std::string(name) + "\" in the scene order");
        return false;
    }
    pendingLoad_ = e->index;
    return true;
}

void Engine::unloadScene() {
    for (auto& s : systems_) s->sceneUnloading();
    for (auto& o : objects_)
        if (o->alive() && !o->parent_ && !o->keepAcrossLoads_) remove(*o);
    runRemovals();
}

void Engine::loadSceneFile(const std::filesystem::path& file, int index, std::string name) {
    // Read and check the new scene before the old one goes: a broken file leaves the game as it was.
    auto json = assets_.readJson(file);
    auto doc = Document::readScene(*this, json, assets_.display(file));
    unloadScene();
    // Every scene draws the same numbers from its start, however the game got there: a level
    // plays (and its recorded route replays) alike from the level select or after another level.
    random_.reseed(seed_);
    activeIndex_ = index;
    activeName_ = name.empty() ? file.stem().string() : std::move(name);
    doc->build(*this);
    for (auto& s : systems_) s->sceneLoaded();
}

// An asset folder without its scene order says so, rather than that one scene is missing.
void Engine::requireSceneOrder() const {
    if (scenes_.size() > 0) return;
    const auto list = assets_.path("scenes", "build", ".json");
    std::error_code ec;
    if (!std::filesystem::is_directory(list.parent_path(), ec))
        throw LoadError(assets_.display(list.parent_path()) + ": no scenes folder in the asset folder " +
                        assets_.root().string() + " (see --assets)");
    throw LoadError(assets_.display(list) + ": the scene order is missing (or lists no scene)");
}

void Engine::loadSceneNow(int index) {
    requireSceneOrder();
    const SceneEntry* e = sceneEntry(index);
    if (!e) throw LoadError("no scene with index " + std::to_string(index) + " in the scene order");
    loadSceneFile(assets_.root() / "scenes" / e->file, e->index, e->name);
}

void Engine::loadSceneNow(std::string_view name) {
    requireSceneOrder();
    const SceneEntry* e = scenes_.byName(name);
    if (!e) throw LoadError("no scene named \"" + std::string(name) + "\" in the scene order");
    loadSceneNow(e->index);
}

void Engine::runSceneLoad() {
    if (!pendingLoad_) return;
    int index = *pendingLoad_;
    pendingLoad_.reset();
    try {
        loadSceneNow(index);
    } catch (const std::exception& e) {
        fatalError_ = e.what();
        log::error(e.what());
        quitRequested_ = true;
    }
}

// ------------------------------------------------------------------------------------------
// The frame

void Engine::runStarts() {
    while (!startQueue_.empty()) {
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (Component* c : queue) {
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Running r(running_, *c);
            c->onStart();
        }
    }
}

namespace {
constexpr std::size_t kHookLookahead = 4;
}

template <class Call>
void Engine::runHooks(std::vector<Component*>& list, std::uint8_t want, Call call) {
    // Components added by a hook wait for the next pass. Those that turn out to lack the hook,
    // or are gone, are dropped as the pass goes, keeping the order of the rest. enableRan_ means
    // "enabled on an active object": it is set and cleared exactly there.
    const std::size_t n = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Most of the pass is waiting for each component's flags to come from memory: ask for
        // those a few places ahead while this one runs.
        if (i + kHookLookahead < n) __builtin_prefetch(list[i + kHookLookahead]);
        Component* c = list[i];
        if (!c->alive() || !(c->wants_ & want)) continue;
        if (c->started_ && c->enableRan_) {
            Running r(running_, *c);
            call(*c);
        }
        if (c->wants_ & want) list[kept++] = c;  // by index: a hook may grow the list
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(n));
}

void Engine::fixedStep() {
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.inFixedStep = true;
    runStarts();
    runHooks(physicsHooks_, Component::kWantsPhysicsStep, [](Component& c) { c.onPhysicsStep(); });
    for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

void Engine::frame(double realDt) {
    if (realDt < 0) realDt = 0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(std::min<double>(realDt, time_.maximumDeltaTime));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realtime += realDt;

    debug_.clear();
    for (auto& s : systems_) s->frameBegin();
    runStarts();

    accumulator_ += time_.deltaTime;
    // A little slack, so that 0.02 + 0.02 counts as two steps in spite of rounding.
    while (accumulator_ + 1e-7 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        accumulator_ -= time_.fixedDeltaTime;
        fixedStep();
    }
    if (accumulator_ < 0) accumulator_ = 0;

    runStarts();
    runHooks(frameHooks_, Component::kWantsFrame, [](Component& c) { c.onFrame(); });
    scheduler_.resumeDue();
    runHooks(afterFrameHooks_, Component::kWantsAfterFrame, [](Component& c) { c.onAfterFrame(); });
    for (auto& s : systems_) s->afterFrame();
    runRemovals();
    for (auto& s : systems_) s->endFrame();
    runSceneLoad();
    for (auto& s : systems_) s->render();
}

}  // namespace booster
