#pragma once
#include <cstdint>

namespace booster {

// A small, portable generator (xoshiro128**): the same seed gives the same game on every machine,
// which the replays and the headless tests depend on.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t next();
    // A float between a and b, both ends included.
    float range(float a, float b);
    // A whole number from a up to but not including b; a when b <= a.
    int range(int a, int b);
    // Uniform in [0, 1].
    float value();

  private:
    std::uint32_t s_[4];
};

}  // namespace booster
