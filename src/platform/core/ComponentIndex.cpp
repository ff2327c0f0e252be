#include "platform/core/ComponentIndex.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace booster {

std::size_t detail::newTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::ptrdiff_t CastTable::learn(Component* c, std::size_t slot, detail::CastFn fn) {
    if (slot >= offsets_.size()) offsets_.resize(slot + 1, kUnknown);
    void* t = fn(c);
    offsets_[slot] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotOne;
    return offsets_[slot];
}

// Objects in creation order, then components in the order they joined their object: the order
// of the engine's own lists.
bool ComponentList::before(const Component* a, const Component* b) {
    const auto oa = a->object_->order_, ob = b->object_->order_;
    return oa != ob ? oa < ob : a->order_ < b->order_;
}

void ComponentList::insert(Entry e) {
    if (walking_ > 0) {
        waiting_.push_back(e);
        return;
    }
    // Nearly always at the end: the newest object's components come last. A component added to
    // an older object goes among that object's.
    if (entries_.empty() || before(entries_.back().component, e.component)) {
        entries_.push_back(e);
        return;
    }
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e.component,
                               [](const Component* c, const Entry& x) { return before(c, x.component); });
    entries_.insert(at, e);
}

void ComponentList::prune() {
    auto gone = [](const Entry& e) { return e.component && !e.component->alive(); };
    std::erase_if(waiting_, gone);
    if (walking_ == 0) {
        std::erase_if(entries_, gone);
        return;
    }
    // A walk holds on to the positions: leave holes, closed when the walk ends.
    for (Entry& e : entries_)
        if (gone(e)) {
            e.component = nullptr;
            holes_ = true;
        }
}

void ComponentList::settle() {
    if (holes_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.component; });
        holes_ = false;
    }
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const Entry& e : waiting) insert(e);
}

std::vector<ComponentList::Entry> ComponentList::sorted() const {
    std::vector<Entry> all;
    all.reserve(entries_.size() + waiting_.size());
    for (const Entry& e : entries_)
        if (e.component) all.push_back(e);
    for (const Entry& e : waiting_) {
        auto at = std::upper_bound(all.begin(), all.end(), e.component,
                                   [](const Component* c, const Entry& x) { return before(c, x.component); });
        all.insert(at, e);
    }
    return all;
}

void ComponentIndex::add(Component& c) {
    auto& table = tables_[&typeid(c)];
    if (!table) table = std::make_unique<CastTable>();
    // Lists made since this type was last seen: learn whether it belongs to them.
    while (table->checked_ < made_.size()) {
        ComponentList* l = made_[table->checked_++];
        if (table->cast(&c, l->slot_, l->cast_)) table->lists_.push_back(l);
    }
    c.casts_ = table.get();
    for (ComponentList* l : table->lists_) l->insert({&c, table->cast(&c, l->slot_, l->cast_)});
}

void ComponentIndex::prune() {
    for (auto& l : lists_)
        if (l) l->prune();
}

ComponentList& ComponentIndex::make(std::size_t slot, detail::CastFn fn,
                                    const std::vector<std::unique_ptr<SceneObject>>& objects) {
    if (slot >= lists_.size()) lists_.resize(slot + 1);
    lists_[slot] = std::make_unique<ComponentList>();
    ComponentList& l = *lists_[slot];
    l.slot_ = slot;
    l.cast_ = fn;
    // The components already there, in order. Their types learn that they belong when the next
    // component of theirs is added.
    for (const auto& o : objects)
        for (const auto& c : o->components())
            if (c->alive() && c->casts_)
                if (void* t = c->casts_->cast(c.get(), slot, fn)) l.entries_.push_back({c.get(), t});
    made_.push_back(&l);
    return l;
}

}  // namespace booster
