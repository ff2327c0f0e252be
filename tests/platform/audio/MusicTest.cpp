// The shipped tunes: the level and boss tunes are long enough not to tire, loop without a click
// and never drop out; the death sting is short and ends in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/Wav.h"
#include "support/Support.h"

namespace booster {
namespace {

struct Tune {
    const char* name;
    double minSeconds, maxSeconds;
    bool loops;
};

const Tune kTunes[] = {{"Lab_Level_1_Music", 30, 60, true}, {"Lab_Level_2_Music", 30, 60, true},
                       {"Lab_Level_3_Music", 30, 60, true}, {"Lab_Level_4_Music", 30, 60, true},
                       {"Lab_Level_5_Music", 30, 60, true}, {"Boss_Music", 30, 60, true},
                       {"Death_Sting", 0.5, 4, false}};

double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<std::size_t>(1, to - from))) / 32768.0;
}

TEST(Music, TunesLoopCleanlyAtTheirLengthAndNeverDropOut) {
    for (const Tune& t : kTunes) {
        SCOPED_TRACE(t.name);
        wav::Info info;
        const auto s = wav::readAll(test::assetsDir() / "audio" / (std::string(t.name) + ".wav"), &info);
        ASSERT_EQ(info.channels, 1);
        ASSERT_EQ(info.sampleRate, 22050);
        const double seconds = double(s.size()) / info.sampleRate;
        EXPECT_GE(seconds, t.minSeconds);
        EXPECT_LE(seconds, t.maxSeconds);
        if (!t.loops) {
            EXPECT_LT(std::abs(s.back()), 64) << "a sting ends in silence";
            continue;
        }
        // A click at the loop point is a jump from the last sample to the first far larger than
        // the tune's own sample-to-sample steps.
        std::vector<int> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
        // Every two seconds holds music, not a gap of silence.
        const std::size_t window = std::size_t(info.sampleRate) * 2;
        for (std::size_t at = 0; at + window <= s.size(); at += window)
            EXPECT_GT(rms(s, at, at + window), 0.02) << "quiet at " << double(at) / info.sampleRate << " s";
    }
}

}  // namespace
}  // namespace booster
