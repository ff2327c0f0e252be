#pragma once
// A named object of the running scene: tag, layer, active flag, a place relative to its parent,
// children and components. Objects are made and removed only through the Engine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace booster {

class Component;
class Engine;
struct TypeInfo;

class SceneObject : public Tracked {
  public:
    ~SceneObject() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        ++layerChanges_;
        markChanged();
    }
    // Layer by name from the project's layer table; an unknown name leaves the layer unchanged
    // and returns false.
    bool setLayer(std::string_view layerName);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && alive(); }
    // Switching off runs the disable hooks at once and ends the routines of every component below.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(std::string_view name) const;
    SceneObject* root();
    bool isChildOf(const SceneObject& ancestor) const;
    // Moves the object under `parent` (none: to the top), keeping its world place by default.
    void setParent(SceneObject* parent, bool keepWorldPlace = true);

    // Place relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markChanged();
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markChanged();
    }
    // Place in the world.
    Vec3 position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 lossyScale() const;
    void translate(Vec3 d) { setPosition(position() + d); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Counts every change of any object's place, rotation, scale, parent or layer, so that a
    // system mirroring places (physics) can skip comparing them all when nothing was moved.
    static std::uint64_t placeChanges() { return placeChanges_; }
    // Counts layer changes alone (physics queries trust their own copies of the layers until one).
    static std::uint64_t layerChanges() { return layerChanges_; }
    // Moves `engine`'s objects whose place, rotation, scale, parent or layer changed since the last
    // take into `out`, each once (a change to an object concerns its whole subtree). Lets physics
    // visit only what code moved.
    static void takeChanged(const Engine& engine, std::vector<SceneObject*>& out);

    // Survives scene loads (the whole top-level object it belongs to does).
    void keepAcrossLoads();
    bool keptAcrossLoads() const;
    // True from the moment it was removed; it reads as absent from then on.
    bool removed() const { return !alive(); }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    // This object, then its parent, and so on up.
    template <class T>
    T* getInParent() const;
    template <class T, class... Args>
    T& add(Args&&... args);
    Component& add(const TypeInfo& type);

  private:
    friend class Engine;
    friend class ComponentList;
    SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    Component& attach(std::unique_ptr<Component> c, const TypeInfo* type);
    void refreshActive(bool parentActive);
    void markChanged() {
        ++placeChanges_;
        if (changedIndex_ == kNotChanged) {
            changedIndex_ = static_cast<std::uint32_t>(changed().size());
            changed().push_back(this);
        }
    }
    void unmarkChanged();

    static inline std::uint64_t placeChanges_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    static constexpr std::uint32_t kNotChanged = ~0u;
    // Never freed: objects of an engine that outlives static destruction may still unlist.
    static std::vector<SceneObject*>& changed() {
        static auto* list = new std::vector<SceneObject*>();
        return *list;
    }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the engine has brought it to life
    bool keepAcrossLoads_ = false;
    bool live_ = false;                         // the engine has run its creation hooks
    std::uint64_t order_ = 0;                   // creation order among the engine's objects
    std::uint32_t changedIndex_ = kNotChanged;  // in changed()
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace booster

#include "platform/core/Component.h"

namespace booster {

template <class T>
T* SceneObject::get() const {
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = c->template as<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = c->template as<T>()) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto* ch : children_)
        if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* t : getAll<T>()) out.push_back(t);
    for (auto* ch : children_)
        for (auto* t : ch->getAllInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->get<T>()) return t;
    return nullptr;
}

template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), nullptr);
    return ref;
}

}  // namespace booster
