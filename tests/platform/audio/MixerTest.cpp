// The real mixer: OpenAL Soft with its wave-file writer as the device (set for this process in
// MixerEnvironment.cpp), so that a test can listen to what was mixed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Kit.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/Wav.h"
#include "platform/core/Log.h"
#include "support/Support.h"

namespace booster {
namespace {

using Clock = std::chrono::steady_clock;

struct Logged {
    std::vector<std::pair<log::Level, std::string>> lines;
    log::Capture capture{[this](log::Level l, std::string_view m) { lines.emplace_back(l, std::string(m)); }};
    int warnings() const {
        int n = 0;
        for (auto& [l, _] : lines) n += l == log::Level::Warning;
        return n;
    }
};

TEST(MissingDevice, OneWarningThenSilentPlayThatStillKeepsTime) {
    Logged log;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    auto& audio = engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::OpenAL, "No Such Sound Card"});
    EXPECT_FALSE(audio.hasDevice());
    ASSERT_EQ(log.warnings(), 1);
    EXPECT_NE(log.lines[0].second.find("No Such Sound Card"), std::string::npos) << log.lines[0].second;

    auto& s = test::sourceWith(engine, test::clipOf(1.0));
    s.play();
    EXPECT_EQ(s.voice(), nullptr);
    test::runSeconds(engine, 0.96);
    EXPECT_TRUE(s.isPlaying());
    audio.setPaused(true);
    test::runSeconds(engine, 1);
    audio.setPaused(false);
    test::runSeconds(engine, 0.06);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.warnings(), 1) << "no warning per sound";
}

TEST(Mixer, MoreThanSixtyFourSoundsPlayAtOnce) {
    Logged log;
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    auto& audio = engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::OpenAL});
    ASSERT_TRUE(audio.hasDevice()) << "the wave-file device should open";
    auto clip = AudioClip::fromSamples("Hum", 22050, 1, test::sine(2.0, 22050, 220, 0.01));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 96; ++i) {
        sources.push_back(&test::sourceWith(engine, clip, "S" + std::to_string(i)));
        sources.back()->play();
    }
    test::runFrames(engine, 2);
    int voiced = 0;
    for (auto* s : sources) voiced += s->voice() != nullptr;
    EXPECT_EQ(voiced, 96);
    EXPECT_EQ(log.warnings(), 0);
}

// Non-silent spans of a recording, in seconds from its start.
struct Span {
    double from, to;
};
std::vector<Span> loudSpans(const std::vector<std::int16_t>& samples, int rate, int channels) {
    const std::size_t window = static_cast<std::size_t>(rate / 100);  // 10 ms
    std::vector<Span> spans;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t w = 0; w + window <= frames; w += window) {
        int peak = 0;
        for (std::size_t i = w * channels; i < (w + window) * channels; ++i)
            peak = std::max(peak, std::abs(int{samples[i]}));
        const double t = static_cast<double>(w) / rate;
        if (peak < 1000) continue;
        if (!spans.empty() && t - spans.back().to < 0.015)
            spans.back().to = t + 0.01;
        else
            spans.push_back({t, t + 0.01});
    }
    return spans;
}

// A scene with two effects and a streamed tune, played against the wall clock and recorded by
// the mixer; the recording must sound where and only where the scene played.
TEST(Mixer, RecordingOfASceneThatPlaysThreeSounds) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "audio");
    ASSERT_TRUE(wav::write(dir / "audio" / "Beep.wav", 22050, 1, test::sine(0.25, 22050, 440)));
    ASSERT_TRUE(wav::write(dir / "audio" / "Boop.wav", 22050, 1, test::sine(0.25, 22050, 660)));
    // Long enough to be streamed from the file, not decoded at load.
    ASSERT_TRUE(wav::write(dir / "audio" / "Tune.wav", 22050, 1, test::sine(32, 22050, 330)));
    dir.write("scenes/Sounds.json", R"({"objects": [
        {"name": "Beeper", "active": false,
         "components": [{"type": "AudioSource", "fields": {"clip": "Beep", "playOnEnable": true}}]},
        {"name": "Booper", "active": false,
         "components": [{"type": "AudioSource", "fields": {"clip": "Boop", "playOnEnable": true}}]},
        {"name": "World",
         "components": [{"type": "AudioSource", "fields": {"clip": "Tune", "music": true, "loop": true}}]}]})");

    double openedAt = 0;  // seconds from the device opening to the first frame
    {
        Engine engine{EngineConfig{dir.path(), 1, false}};
        registerAudioTypes(engine.types());
        const auto open = Clock::now();
        auto& audio = engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::OpenAL});
        ASSERT_TRUE(audio.hasDevice());
        engine.loadSceneFile(dir / "scenes" / "Sounds.json");
        auto* tune = engine.find("World")->get<AudioSource>();
        ASSERT_FALSE(tune->clip()->decoded());

        const auto start = Clock::now();
        openedAt = std::chrono::duration<double>(start - open).count();
        auto last = start;
        bool beep = false, boop = false, music = false, paused = false, resumed = false;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto now = Clock::now();
            const double t = std::chrono::duration<double>(now - start).count();
            engine.frame(std::chrono::duration<double>(now - last).count());
            last = now;
            // The first frame's set-up may take a moment; everything below counts from `start`.
            if (!beep && t >= 0.3) beep = true, engine.objects()[0]->setActive(true);
            if (!boop && t >= 0.9) boop = true, engine.objects()[1]->setActive(true);
            if (!music && t >= 1.5) music = true, tune->play();
            if (!paused && t >= 3.5) paused = true, audio.setPaused(true);
            if (!resumed && t >= 4.0) resumed = true, audio.setPaused(false);
            if (t >= 4.6) break;
        }
        EXPECT_TRUE(tune->isPlaying());
    }  // closing the device finishes the file

    wav::Info info;
    auto samples = wav::readAll(test::mixerRecordingFile(), &info);
    auto spans = loudSpans(samples, info.sampleRate, info.channels);
    std::string seen;
    for (auto& s : spans)
        seen += " [" + std::to_string(s.from - openedAt) + ", " + std::to_string(s.to - openedAt) + "]";
    SCOPED_TRACE("loud spans from the first frame:" + seen);

    // Expected, from the first frame: beep 0.3-0.55, boop 0.9-1.15, tune 1.5-3.5 (paused) 4.0-4.6.
    // The mixer runs ahead of or behind the frames by a few of its periods.
    const double slack = 0.12;
    const std::vector<Span> expected = {{0.3, 0.55}, {0.9, 1.15}, {1.5, 3.5}, {4.0, 4.6}};
    ASSERT_EQ(spans.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(spans[i].from - openedAt, expected[i].from, slack) << "span " << i;
        if (i + 1 < expected.size()) {
            EXPECT_NEAR(spans[i].to - openedAt, expected[i].to, slack) << "span " << i;
        }
    }
}

}  // namespace
}  // namespace booster
