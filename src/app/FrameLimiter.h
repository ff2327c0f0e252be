#pragma once
// Keeps a windowed game from spinning when vsync is off or ignored: each frame ends no earlier than
// one period after the previous one, by sleeping. Where vsync holds, presenting already takes the
// period and the limiter never sleeps.
#include <chrono>
#include <functional>

namespace booster::app {

class FrameLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    using Sleep = std::function<void(Clock::time_point until)>;

    // `rate` frames per second; 0 or less sets no cap.
    explicit FrameLimiter(double rate, Sleep sleep = {});
    double rate() const { return rate_; }

    // Called once a frame is done, at `now`. Returns the time the frame ends (after any sleep).
    Clock::time_point endFrame(Clock::time_point now);

  private:
    double rate_;
    Clock::duration period_{};
    Clock::time_point next_{};
    bool started_ = false;
    Sleep sleep_;
};

}  // namespace booster::app
