#pragma once
// The engine's components by type, so that what a system asks for each frame ("every camera",
// "every Collider", subclasses included) costs a walk over those components only, and a lookup
// on one object costs an array read per component instead of a dynamic_cast.
//
// A list is made the first time its type is asked for and kept from then on as components are
// added and removed. Its order is the order of a walk over the engine's objects in creation
// order and each object's components in the order they were added, which is the order systems
// have always seen (update order is behaviour). It holds every live component of the type,
// whether or not its object is active: activity changes far more often than membership, and a
// walk checks it as it goes.
//
// A walk sees the list as it was when the walk began (for a walk inside another walk over the
// same list: when the outer one began): what is added meanwhile waits, and what is removed is
// skipped from the moment it is removed. A copy always has everything.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace booster {

class Component;
class SceneObject;

namespace detail {
// A number for each type anything asks the engine for, shared by every engine of the process.
std::size_t newTypeSlot();
template <class T>
std::size_t typeSlot() {
    static const std::size_t slot = newTypeSlot();
    return slot;
}
using CastFn = void* (*)(Component*);
template <class T>
void* castTo(Component* c) {
    return dynamic_cast<T*>(c);
}
}  // namespace detail

class ComponentList;

// What one concrete component type converts to, learnt once per type asked: the offset from
// the Component to the requested base, or that it is not one. For a given concrete type the
// layout is fixed, so the offset holds for every object of it.
class CastTable {
  public:
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::max();

    // `c` converted to the type of `slot`, or none.
    void* cast(Component* c, std::size_t slot, detail::CastFn fn) {
        std::ptrdiff_t off = slot < offsets_.size() ? offsets_[slot] : kUnknown;
        if (off == kUnknown) [[unlikely]]
            off = learn(c, slot, fn);
        return off == kNotOne ? nullptr : reinterpret_cast<char*>(c) + off;
    }

  private:
    friend class ComponentIndex;
    std::ptrdiff_t learn(Component* c, std::size_t slot, detail::CastFn fn);

    std::vector<std::ptrdiff_t> offsets_;  // by type slot
    std::vector<ComponentList*> lists_;    // the lists components of this type belong to
    std::size_t checked_ = 0;              // of the index's lists, how many were looked at
};

class ComponentList {
  public:
    struct Entry {
        Component* component;  // none: removed during a walk, dropped when it ends
        void* target;          // the component as the list's type
    };

    // Calls `f(target)` for each live entry, of an active object unless `includeInactive`, as the
    // list stood when the walk began.
    template <class F>
    void walk(bool includeInactive, F&& f);
    // The same, copied: for callers that keep the list or run game code on it.
    template <class T>
    std::vector<T*> copy(bool includeInactive) const;

  private:
    friend class ComponentIndex;
    struct Walking {
        ComponentList& list;
        explicit Walking(ComponentList& l) : list(l) { ++l.walking_; }
        ~Walking() {
            if (--list.walking_ == 0) list.settle();
        }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
    };
    static bool counts(const Entry& e, bool includeInactive);
    static bool before(const Component* a, const Component* b);
    void insert(Entry e);
    void prune();
    void settle();  // folds in what a walk held back
    std::vector<Entry> sorted() const;

    std::size_t slot_ = 0;
    detail::CastFn cast_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<Entry> waiting_;  // added during a walk
    int walking_ = 0;
    bool holes_ = false;
};

class ComponentIndex {
  public:
    // Called once for each component as it joins its object.
    void add(Component& c);
    // Drops removed components; called before their memory goes.
    void prune();
    // The list of every T, made from `objects` on first ask.
    template <class T>
    ComponentList& list(const std::vector<std::unique_ptr<SceneObject>>& objects) {
        const std::size_t slot = detail::typeSlot<T>();
        if (slot < lists_.size() && lists_[slot]) [[likely]]
            return *lists_[slot];
        return make(slot, &detail::castTo<T>, objects);
    }

  private:
    ComponentList& make(std::size_t slot, detail::CastFn fn,
                        const std::vector<std::unique_ptr<SceneObject>>& objects);

    std::vector<std::unique_ptr<ComponentList>> lists_;  // by type slot; none until asked
    std::vector<ComponentList*> made_;                   // in the order they were made
    std::unordered_map<const std::type_info*, std::unique_ptr<CastTable>> tables_;
};

}  // namespace booster
