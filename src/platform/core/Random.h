#pragma once
#include <cmath>
#include <cstdint>

namespace booster {

// A small, portable generator (xoshiro128**): the same seed gives the same game on every machine,
// which the replays and the headless tests depend on.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // Inline: particles draw several numbers for every one born.
    std::uint32_t next() {
        const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 11);
        return result;
    }
    // A float between a and b, both ends included.
    float range(float a, float b) {
        // std::lerp is exact at both ends, where a + (b - a) * t can miss b by a rounding step.
        return std::lerp(a, b, value());
    }
    // A whole number from a up to but not including b; a when b <= a.
    int range(int a, int b);
    // Uniform in [0, 1].
    float value() {
        // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
        return static_cast<float>(next() >> 8) / 16777215.0f;
    }

  private:
    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t s_[4];
};

}  // namespace booster
