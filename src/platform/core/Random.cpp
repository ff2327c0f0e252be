/*
 * Spreads a 64-bit seed over the generator's four state words, and maps its 32-bit draws onto
 * whole-number ranges.
 */
#include "platform/core/Random.h"

namespace booster {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // From an all-zero state next() would return 0 for ever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    // Subtracted in 64 bits, as b - a can overflow an int. For 1 to 7 the span is 6, and a draw of
    // 0x80000000 gives 1 + 3 = 4.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift: unbiased enough for game spans and never reaches b.
    std::uint64_t r = (static_cast<std::uint64_t>(next()) * span) >> 32;
    return static_cast<int>(a + static_cast<std::int64_t>(r));
}

}  // namespace booster
