#include "app/FrameLimiter.h"

#include <thread>

namespace booster::app {

FrameLimiter::FrameLimiter(double rate, Sleep sleep) : rate_(rate), sleep_(std::move(sleep)) {
    if (rate_ > 0)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
    if (!sleep_) sleep_ = [](Clock::time_point until) { std::this_thread::sleep_until(until); };
}

FrameLimiter::Clock::time_point FrameLimiter::endFrame(Clock::time_point now) {
    if (period_ == Clock::duration::zero()) return now;
    if (!started_) {
        started_ = true;
        next_ = now + period_;
        return now;
    }
    // Deadlines follow one another by exactly one period, so the rate does not drift with the
    // sleep's own lateness; a frame that ran long starts the count afresh instead of rushing the
    // frames after it.
    if (now >= next_) {
        next_ = now + period_;
        return now;
    }
    const auto until = next_;
    sleep_(until);
    next_ += period_;
    return until;
}

}  // namespace booster::app
