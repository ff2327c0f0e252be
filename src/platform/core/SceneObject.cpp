/*
 * Keeps an object's position in the tree, its active state and its components, and calls on the
 * engine when a change must switch objects on or off. Places are stored relative to the parent,
 * and world values are worked out on demand by walking up the parents. A changed object goes once
 * onto a list shared by all engines, which takeChanged empties for one engine at a time.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace booster {

SceneObject::~SceneObject() {
    unmarkChanged();
}

// Removes in constant time by moving the last entry into the gap: with A, B, C listed, dropping A
// leaves C, B and gives C index 0. The object's own index is reset last, because when it is itself
// the last entry the line for the moved one writes to it too.
void SceneObject::unmarkChanged() {
    if (changedIndex_ == kNotChanged) return;
    auto& list = changed();
    SceneObject* last = list.back();
    list[changedIndex_] = last;
    last->changedIndex_ = changedIndex_;
    list.pop_back();
    changedIndex_ = kNotChanged;
}

void SceneObject::takeChanged(const Engine& engine, std::vector<SceneObject*>& out) {
    // Usually one engine's objects only; other engines' stay listed for their own physics.
    auto& list = changed();
    // Runs backwards because unmarkChanged fills slot i with the last entry. That entry was
    // already visited and left for another engine, so nothing is skipped.
    for (std::size_t i = list.size(); i-- > 0;) {
        SceneObject* o = list[i];
        if (o->engine_ != &engine) continue;
        out.push_back(o);
        o->unmarkChanged();
    }
}

bool SceneObject::setLayer(std::string_view layerName) {
    int i = engine_->layers().index(layerName);
    if (i < 0) return false;
    setLayer(i);
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Until the creation hooks have run, only the flag is stored.
    if (!live_ || removed()) return;
    // Under an inactive parent the flag changes but the effective state does not, so the engine is
    // not called.
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    bool now = active && parentActive;
    if (now == activeInHierarchy_) return;
    if (now)
        engine_->activate(*this);
    else
        engine_->deactivate(*this);
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (auto* c : children_)
        if (c->alive() && c->name_ == name) return c;
    return nullptr;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlace) {
    // Hanging an object below itself would close a loop, and the walks up to the root would never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    if (removed() || (parent && parent->removed())) return;  // the dead keep their place until freed
    // Must be read before parent_ changes, since both are computed through the old parent. Scale
    // is not carried over, so the world size may change.
    Vec3 worldPos = position();
    float worldRot = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    markChanged();
    ++engine_->treeChanges_;
    if (keepWorldPlace) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    if (live_ && !removed()) {
        bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
        if (now && !activeInHierarchy_)
            engine_->activate(*this);
        else if (!now && activeInHierarchy_)
            engine_->deactivate(*this);
    }
}

// Scales, rotates, then shifts, one level at a time up to the root. At position (10, 0), scale 2
// and rotation 180 degrees, local (1, 0) becomes (2, 0), (-2, 0) and then (8, 0).
Vec3 SceneObject::transformPoint(Vec3 local) const {
    Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
    p = rotate(p, localRotation_);
    Vec3 inParent{localPosition_.x + p.x, localPosition_.y + p.y, localPosition_.z + local.z * localScale_.z};
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec2 d{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
    d = rotate(d, -localRotation_);
    // A zero scale counts as 1 to avoid dividing by zero; the lost coordinate cannot be recovered
    // on that axis.
    float sx = localScale_.x != 0 ? localScale_.x : 1, sy = localScale_.y != 0 ? localScale_.y : 1;
    float sz = localScale_.z != 0 ? localScale_.z : 1;
    return {d.x / sx, d.y / sy, (inParent.z - localPosition_.z) / sz};
}

void SceneObject::setPosition(Vec3 p) {
    // A component moving an object by code acts (physics writing back its step does not count).
    engine_->noteActivity(engine_->running(), "move");
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markChanged();
}

float SceneObject::rotation() const {
    // Angles are summed without wrapping: 350 under a parent at 20 gives 370.
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

// A component turning an object by code acts, as one moving it does.
void SceneObject::setRotation(float degrees) {
    engine_->noteActivity(engine_->running(), "turn");
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
    markChanged();
}

void SceneObject::setLocalRotation(float degrees) {
    engine_->noteActivity(engine_->running(), "turn");
    localRotation_ = degrees;
    markChanged();
}

// Multiplies axis by axis and ignores rotation, so it is inexact for an object turned under an
// unevenly scaled parent.
Vec2 SceneObject::lossyScale() const {
    Vec2 s{localScale_.x, localScale_.y};
    if (parent_) {
        Vec2 ps = parent_->lossyScale();
        s.x *= ps.x;
        s.y *= ps.y;
    }
    return s;
}

void SceneObject::keepAcrossLoads() {
    // The flag sits on the current root, so an object moved under another root later follows that
    // root's flag.
    root()->keepAcrossLoads_ = true;
}

bool SceneObject::keptAcrossLoads() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->keepAcrossLoads_;
}

Component& SceneObject::add(const TypeInfo& type) {
    Component& c = engine_->attachDetached(*this, type);
    engine_->componentAttached(c);
    return c;
}

Component& SceneObject::attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    c->object_ = this;
    // Taken before the move below, which leaves c empty.
    Component& ref = *c;
    c->type_ = type ? type : engine_->types().of(typeid(ref));
    components_.push_back(std::move(c));
    engine_->track(ref);
    if (removed()) {
        ref.markDead();  // never runs; freed with this object
        return ref;
    }
    engine_->componentAttached(ref);
    return ref;
}

}  // namespace booster
