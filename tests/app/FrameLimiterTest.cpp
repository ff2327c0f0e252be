#include <gtest/gtest.h>

#include <vector>

#include "app/FrameLimiter.h"

namespace booster::app {
namespace {

using Clock = FrameLimiter::Clock;
using namespace std::chrono_literals;

// Frames of the given lengths under a limiter of `rate`; returns how long each frame slept.
std::vector<Clock::duration> sleeps(double rate, const std::vector<Clock::duration>& work) {
    Clock::time_point t{};
    std::vector<Clock::duration> slept;
    FrameLimiter limiter(rate, [&](Clock::time_point until) { t = until; });
    for (auto w : work) {
        const auto before = t + w;
        t = limiter.endFrame(before);
        slept.push_back(t - before);
    }
    return slept;
}

TEST(FrameLimiter, SleepsAwayWhatAShortFrameLeavesOfThePeriod) {
    const auto s = sleeps(50, {2ms, 2ms, 5ms, 19ms});
    EXPECT_EQ(s[0], 0ms);  // the first frame sets the beat
    EXPECT_EQ(s[1], 18ms);
    EXPECT_EQ(s[2], 15ms);
    EXPECT_EQ(s[3], 1ms);
}

TEST(FrameLimiter, ALongFrameIsNotMadeUpByRushingTheNextOnes) {
    const auto s = sleeps(50, {2ms, 45ms, 2ms, 2ms});
    EXPECT_EQ(s[1], 0ms);
    EXPECT_EQ(s[2], 18ms);  // a whole period after the long frame ended
    EXPECT_EQ(s[3], 18ms);
}

TEST(FrameLimiter, NoRateMeansNoSleep) {
    for (auto d : sleeps(0, {1ms, 1ms, 1ms})) EXPECT_EQ(d, 0ms);
}

TEST(FrameLimiter, SixtyFramesTakeOneSecondWithoutDrift) {
    Clock::time_point t{};
    FrameLimiter limiter(60, [&](Clock::time_point until) { t = until; });
    t = limiter.endFrame(t);
    const auto start = t;
    for (int n = 0; n < 600; ++n) t = limiter.endFrame(t + 1ms);
    EXPECT_NEAR(std::chrono::duration<double>(t - start).count(), 10.0, 1e-6);
}

}  // namespace
}  // namespace booster::app
