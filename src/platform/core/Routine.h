#pragma once
// Timed routines: C++20 coroutines that belong to a component. A routine runs inside the call
// that starts it up to its first wait; the engine then resumes it once per frame, after the frame
// hooks, as soon as its wait is over.
//
//     Routine Blinker::Blink() {
//         for (int n = 0; n < 30; ++n) {
//             sprite->setAlpha(n % 2 == 0 ? 0.f : 1.f);
//             co_await waitSeconds(0.1f);   // scaled: stands still while paused
//         }
//     }
//
// A routine's body may use `this` only while its owner lives. A routine that another component
// owns (the countdown runs the player's death) must copy what it needs before its first wait.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Time.h"

namespace booster {

enum class WaitKind : std::uint8_t { None, Frame, Seconds, RealSeconds };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double amount = 0;
};

class Routine {
  public:
    struct promise_type {
        WaitRequest request;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_{};
};

struct Wait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        // Field by field: a copy of the whole struct reads back the two smaller stores that just
        // built it as one wide load, which the processor cannot forward, and that stall was most
        // of the cost of resuming a routine.
        auto& r = h.promise().request;
        r.kind = request.kind;
        r.amount = request.amount;
    }
    void await_resume() const noexcept {}
};

// Seconds of scaled time: stands still while the time scale is 0.
inline Wait waitSeconds(float seconds) {
    return {{WaitKind::Seconds, seconds}};
}
// Seconds of real time, whatever the time scale.
inline Wait waitRealSeconds(float seconds) {
    return {{WaitKind::RealSeconds, seconds}};
}
// Until the routines are resumed in the next frame.
inline Wait waitFrame() {
    return {{WaitKind::Frame, 0}};
}

class Component;
using RoutineId = std::uint64_t;

// Holds every waiting routine of one engine.
class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler() { clear(); }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes over a routine that has reached its first wait; a finished one is dropped. Returns 0
    // when nothing was left to run.
    RoutineId adopt(Component* owner, Routine routine);
    void stopAll(const Component* owner);
    void stop(RoutineId id);
    bool isRunning(RoutineId id) const;
    // Resumes every routine whose wait is over. Routines started meanwhile wait for the next frame.
    void resumeDue();
    // The owner of the routine being resumed, or none.
    const Component* resuming() const { return resuming_; }
    std::size_t count() const { return live_; }
    void clear();

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerLife;
        RoutineId id = 0;
        WaitKind kind = WaitKind::None;
        double deadline = 0;
        std::uint64_t frame = 0;
        bool running = false;
        bool dead = false;
    };
    void arm(Entry& e);
    Entry* entry(RoutineId id);
    const Entry* entry(RoutineId id) const;
    void kill(Entry& e);
    void compact();

    const Time& time_;
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    RoutineId nextId_ = 1;
    bool dirty_ = false;
    const Component* resuming_ = nullptr;
};

}  // namespace booster
