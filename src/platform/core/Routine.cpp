#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace booster {

namespace {
constexpr double kTimeSlack = 1e-6;  // sums of frame times drift by a few ulps; a wait must not miss a frame
}

void Scheduler::arm(Entry& e) {
    WaitRequest r = e.handle.promise().request;
    e.kind = r.kind;
    e.frame = time_.frameCount;
    switch (r.kind) {
        case WaitKind::Seconds: e.deadline = time_.time + r.amount; break;
        case WaitKind::RealSeconds: e.deadline = time_.realtime + r.amount; break;
        default: e.deadline = 0; break;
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
    if (owner) {
        e.ownerLife = owner->lifeToken();
        ++owner->routines_;
    }
    e.id = nextId_++;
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

void Scheduler::stopAll(const Component* owner) {
    if (!owner || owner->routines_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].owner == owner && !entries_[i].dead) kill(entries_[i]);
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id && !e.dead) {
            kill(e);
            return;
        }
}

bool Scheduler::isRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e.id == id) return !e.dead;
    return false;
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
        try {
            h.resume();
        } catch (...) {
            entries_[i].running = false;
            kill(entries_[i]);
            if (entries_[i].handle) {
                entries_[i].handle.destroy();
                entries_[i].handle = {};
            }
            throw;
        }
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
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead && !e.running; }),
                   entries_.end());
    dirty_ = false;
}

void Scheduler::clear() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
        if (!e.dead && e.owner && !e.ownerLife.expired()) --e.owner->routines_;
    }
    entries_.clear();
    live_ = 0;
}

}  // namespace booster
