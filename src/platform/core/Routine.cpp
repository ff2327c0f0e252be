#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace booster {

namespace {
constexpr double kTimeSlack = 1e-6;  // sums of frame times drift by a few ulps; a wait must not miss a frame
}

void Scheduler::arm(Entry& e) {
    // By reference, field by field, for the same reason as in Wait::await_suspend.
    const WaitRequest& r = e.handle.promise().request;
    e.kind = r.kind;
    e.frame = time_.frameCount;
    switch (r.kind) {
        case WaitKind::Seconds:
            e.deadline = time_.time + r.amount;
            break;
        case WaitKind::RealSeconds:
            e.deadline = time_.realtime + r.amount;
            break;
        default:
            e.deadline = 0;
            break;
    }
}

RoutineId Scheduler::adopt(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (h.done()) {
        h.destroy();
        return 0;
    }
    Entry e;
    e.handle = h;
    e.owner = owner;
    e.id = nextId_++;
    if (owner) {
        e.ownerLife = owner->lifeToken();
        ++owner->routines_;
        // The owner's list of ids may hold finished ones; trim it now and then.
        auto& ids = owner->routineIds_;
        if (ids.size() >= 8 && ids.size() > 2 * owner->routines_) {
            ids.erase(std::remove_if(ids.begin(), ids.end(), [&](RoutineId id) { return !isRunning(id); }),
                      ids.end());
        }
        ids.push_back(e.id);
    }
    arm(e);
    entries_.push_back(std::move(e));
    ++live_;
    return entries_.back().id;
}

void Scheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    dirty_ = true;
    --live_;
    if (e.owner && !e.ownerLife.expired()) --e.owner->routines_;
    // A routine that is running at this moment (it stopped itself) is destroyed once it suspends.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

Scheduler::Entry* Scheduler::entry(RoutineId id) {
    // Entries stay in the order of their ids: they are appended and compacted in place.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, RoutineId v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const Scheduler::Entry* Scheduler::entry(RoutineId id) const {
    return const_cast<Scheduler*>(this)->entry(id);
}

void Scheduler::stopAll(const Component* owner) {
    if (!owner || owner->routines_ == 0) return;
    // Through the owner's own list: removing a scene must not cost every object a pass over
    // every routine.
    auto& ids = const_cast<Component*>(owner)->routineIds_;
    for (RoutineId id : ids)
        if (Entry* e = entry(id); e && e->owner == owner && !e->dead) kill(*e);
    ids.clear();
}

void Scheduler::stop(RoutineId id) {
    if (Entry* e = entry(id); e && !e->dead) kill(*e);
}

bool Scheduler::isRunning(RoutineId id) const {
    const Entry* e = entry(id);
    return e && !e->dead;
}

void Scheduler::resumeDue() {
    const std::size_t n = entries_.size();
    const std::uint64_t frame = time_.frameCount;
    for (std::size_t i = 0; i < n; ++i) {
        {
            Entry& e = entries_[i];
            if (e.dead) continue;
            if (e.owner && e.ownerLife.expired()) {
                kill(e);
                continue;
            }
            if (e.frame >= frame) continue;
            if (e.kind == WaitKind::Seconds && time_.time + kTimeSlack < e.deadline) continue;
            if (e.kind == WaitKind::RealSeconds && time_.realtime + kTimeSlack < e.deadline) continue;
            e.running = true;
        }
        Routine::Handle h = entries_[i].handle;
        resuming_ = entries_[i].owner;
        try {
            h.resume();
        } catch (...) {
            resuming_ = nullptr;
            entries_[i].running = false;
            kill(entries_[i]);
            if (entries_[i].handle) {
                entries_[i].handle.destroy();
                entries_[i].handle = {};
            }
            throw;
        }
        resuming_ = nullptr;
        Entry& e = entries_[i];  // the vector may have grown meanwhile
        e.running = false;
        if (e.dead || h.done()) {
            kill(e);
            if (e.handle) {
                e.handle.destroy();
                e.handle = {};
            }
        } else {
            arm(e);
        }
    }
    compact();
}

void Scheduler::compact() {
    if (!dirty_) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead && !e.running; }),
        entries_.end());
    dirty_ = false;
}

void Scheduler::clear() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
        if (!e.dead && e.owner && !e.ownerLife.expired()) {
            --e.owner->routines_;
            e.owner->routineIds_.clear();
        }
    }
    entries_.clear();
    live_ = 0;
}

}  // namespace booster
