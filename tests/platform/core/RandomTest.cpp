#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace booster {
namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<float> fa, fb, fc;
    for (int i = 0; i < 100; ++i) {
        fa.push_back(a.range(-5.f, 5.f));
        fb.push_back(b.range(-5.f, 5.f));
        fc.push_back(c.range(-5.f, 5.f));
    }
    EXPECT_EQ(fa, fb);
    EXPECT_NE(fa, fc);
    a.reseed(7);
    b.reseed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

// Seeds whose first draw is the lowest and the highest the generator makes: both ends of a float
// range come out exactly, even where a + (b - a) * t would round past b.
TEST(Random, FloatRangesIncludeBothEnds) {
    struct Case {
        float a, b;
    } cases[] = {{0.1f, 0.7f}, {-3.3f, 9.1f}, {1.f, 1.f}, {5.f, -2.f}};
    for (auto [a, b] : cases) {
        EXPECT_EQ(Random(3054910).range(a, b), a);
        EXPECT_EQ(Random(19333426).range(a, b), b);
    }
    Random r(1);
    for (int i = 0; i < 10000; ++i) {
        float v = r.range(-3.3f, 9.1f);
        ASSERT_GE(v, -3.3f);
        ASSERT_LE(v, 9.1f);
    }
}

TEST(Random, WholeNumberRangesExcludeTheUpperEnd) {
    struct Case {
        int a, b;
    } cases[] = {{0, 2}, {-3, 3}, {5, 6}, {-10, -7}};
    for (auto [a, b] : cases) {
        Random r(9);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(r.range(a, b));
        std::set<int> all;
        for (int v = a; v < b; ++v) all.insert(v);
        EXPECT_EQ(seen, all) << a << ".." << b;
    }
    Random r(9);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(4, 1), 4);
    for (int i = 0; i < 1000; ++i) {
        int v = r.range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

}  // namespace
}  // namespace booster
