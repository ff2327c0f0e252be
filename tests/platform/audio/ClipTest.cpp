// Loading clips: the game's generated sounds, the WAV layouts we read, streams, and broken files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "Kit.h"
#include "platform/audio/Wav.h"
#include "platform/core/Errors.h"
#include "support/Support.h"

namespace booster {
namespace {

struct ClipFiles : ::testing::Test {
    // Must stay above the engine, which is built from its path. Members are destroyed in reverse
    // order, so the engine also goes before the folder does.
    test::TempDir dir;
    Engine engine{EngineConfig{dir.path(), 1, false}};

    // The engine's asset root is the temporary folder, so a file put here as "Jump.wav" is the
    // clip "Jump".
    std::filesystem::path put(const std::string& name, const std::string& bytes) {
        return dir.write("audio/" + name, bytes);
    }
    std::string loadError(const std::string& name) {
        try {
            engine.assets().get<AudioClip>(name);
        } catch (const LoadError& e) {
            return e.what();
        }
        // An ordinary string instead of a test failure: the caller's search for its expected text
        // then fails and prints this as the message.
        return "(no error)";
    }
};

// Little-endian bytes of a WAV header for `dataBytes` of sample data.
std::string header(int format, int channels, int rate, int bits, std::uint32_t dataBytes) {
    std::string h;
    auto u32 = [&](std::uint32_t v) {
        // Lowest byte first: 8000, or 0x1F40, becomes 40 1F 00 00.
        for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        h.push_back(static_cast<char>(v));
        h.push_back(static_cast<char>(v >> 8));
    };
    h += "RIFF";
    // The RIFF size leaves out its own 8-byte head. 36 is "WAVE" (4), the format chunk (8 + 16)
    // and the head of the data chunk (8), and 12 is the LIST chunk (8 + 4). For sizes near the top
    // of the range the sum wraps.
    u32(36 + dataBytes + 12);
    h += "WAVE";
    h += "LIST";  // a chunk we skip
    u32(4);
    h += "INFO";
    h += "fmt ";
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame below: 16-bit stereo at 8000 Hz gives 32000 and 4.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    h += "data";
    u32(dataBytes);
    return h;
}

TEST(GameSounds, EveryGeneratedSoundLoadsAndTheFanfareLoadsByName) {
    Engine engine{EngineConfig{test::assetsDir(), 1, false}};
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(test::assetsDir() / "audio")) {
        if (entry.path().extension() != ".wav") continue;
        ++count;
        auto clip = engine.assets().get<AudioClip>(entry.path().stem().string());
        EXPECT_EQ(clip->sampleRate(), 22050) << entry.path();
        EXPECT_EQ(clip->channels(), 1) << entry.path();
        EXPECT_GT(clip->duration(), 0.03) << entry.path();
        bool loud = false;
        // Full scale is 32768, so one sample beyond roughly a quarter of it is enough. The value
        // is widened to int before abs, which lets -32768 through without overflow.
        for (auto v : clip->samples()) loud = loud || std::abs(v) > 8000;
        EXPECT_TRUE(loud) << entry.path() << " is (nearly) silent";
    }
    // Guards against passing on an empty or nearly empty folder.
    EXPECT_GE(count, 10);
    auto fanfare = engine.assets().get<AudioClip>("Level_Finish_Audio");
    EXPECT_EQ(fanfare, engine.assets().get<AudioClip>("Level_Finish_Audio")) << "decoded once and shared";
    EXPECT_NEAR(fanfare->duration(), 2.2, 0.01);
}

// The name doubles as the file name, the clip name and the suffix of the gtest case, so it has to
// be unique and made of letters, digits or underscores.
struct Layout {
    const char* name;
    int format, channels, bits;
    // Its length must be 2 * channels * bits / 8, for instance 8 bytes for 16-bit stereo.
    std::string data;           // two frames
    std::vector<int> expected;  // as 16-bit samples
};

class WavLayouts : public ClipFiles, public ::testing::WithParamInterface<Layout> {};

TEST_P(WavLayouts, ConvertToSixteenBits) {
    const auto& c = GetParam();
    put(std::string(c.name) + ".wav",
        header(c.format, c.channels, 8000, c.bits, static_cast<std::uint32_t>(c.data.size())) + c.data);
    auto clip = engine.assets().get<AudioClip>(c.name);
    // Frames, not single values: the stereo case has 2 frames but 4 interleaved samples in its
    // expected list.
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_EQ(clip->channels(), c.channels);
    std::vector<int> got(clip->samples().begin(), clip->samples().end());
    EXPECT_EQ(got, c.expected);
}

// Copies the floats in the machine's own byte order, which matches the WAV layout on little-endian
// machines.
std::string f32(float a, float b) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &a, 4);
    std::memcpy(s.data() + 4, &b, 4);
    return s;
}

// 8-bit samples are unsigned around 128, so 0x80 is silence and 0xFF becomes 127 * 256 = 32512.
// 24-bit samples keep their upper 16 bits. Floats are scaled by 32767 and truncated, so 0.5 gives
// 16383, and -2.0 is first limited to -1. The strings carry explicit lengths because a zero byte
// would otherwise end them.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavLayouts,
    ::testing::Values(Layout{"Pcm8", 1, 1, 8, std::string("\x80\xff", 2), {0, 127 << 8}},
                      Layout{"Pcm16Stereo",
                             1,
                             2,
                             16,
                             std::string("\x01\x00\xff\xff\x00\x80\xff\x7f", 8),
                             {1, -1, -32768, 32767}},
                      Layout{"Pcm24", 1, 1, 24, std::string("\x00\x00\x80\xff\xff\x7f", 6), {-32768, 32767}},
                      Layout{"Float", 3, 1, 32, f32(0.5f, -2.0f), {16383, -32767}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipFiles, BrokenFilesAreLoadErrorsNamingClipFileAndFault) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* fault;
    };
    // Each file has one fault. "Cut.wav" promises 1000 bytes and holds 10, while "Surround.wav"
    // has one complete frame of 6 * 2 = 12 bytes, so only its channel count can be at fault.
    // "Garbage.ogg" begins with the Ogg tag, so a look at the first four bytes is not enough to
    // turn it down.
    const std::vector<Case> cases = {
        {"Text.wav", "hello, not a sound", "not a RIFF WAVE file"},
        {"Cut.wav", header(1, 1, 8000, 16, 1000) + std::string(10, '\0'), "cut short"},
        {"Adpcm.wav", header(2, 1, 8000, 4, 4) + "abcd", "compressed"},
        {"Surround.wav", header(1, 6, 8000, 16, 12) + std::string(12, '\0'), "6 channels"},
        {"Empty.wav", header(1, 1, 8000, 16, 0), "no samples"},
        {"Garbage.ogg", "OggS but not really a vorbis stream", "Ogg Vorbis"},
    };
    for (const auto& c : cases) {
        put(c.file, c.bytes);
        const std::string name = std::filesystem::path(c.file).stem().string();
        const std::string m = loadError(name);
        EXPECT_NE(m.find("\"" + name + "\""), std::string::npos) << m;
        EXPECT_NE(m.find(std::string("audio/") + c.file), std::string::npos) << m;
        EXPECT_NE(m.find(c.fault), std::string::npos) << m;
    }
}

// A file that cannot be opened gives an empty string, not an error, so callers should check the
// size.
std::string fixture(const char* name) {
    std::ifstream in(test::fixturesDir() / "audio" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files a fuzzer or a stray download could leave in the folder: each is an error naming the
// file, and none reads outside its buffers (the sanitizer build checks that).
TEST_F(ClipFiles, HostileFilesAreErrorsAndNeverCrash) {
    const std::string tone = fixture("Tone.ogg");
    // Makes sure the fixture was really read, and that the cuts and flips below fall inside it.
    ASSERT_GT(tone.size(), 2000u);
    std::string flipped = tone;
    // Changes bytes 60, 157, 254 and so on. The start stays intact, so the file still says it is
    // Ogg and the damage reaches the decoder.
    for (std::size_t i = 60; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    // A float format chunk and then an 8-bit one: the sample size must not change under the data.
    std::string twoFormats = header(3, 1, 8000, 32, 4);
    twoFormats.resize(twoFormats.size() - 8);  // drop "data"+size, add a second format chunk
    // This chunk describes 8-bit mono PCM at 8000 Hz (0x1F40), after a first one that said 32-bit
    // float. The data chunk that follows holds 4 bytes, which is one float sample or four 8-bit
    // ones. The counts 24 and 12 keep the embedded zero bytes.
    twoFormats += std::string("fmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 24);
    twoFormats += std::string("data\x04\0\0\0\0\0\0\0", 12);
    struct Case {
        const char* file;
        std::string bytes;
        const char* fault;  // empty: it may load, as long as nothing breaks
    };
    // "HugeClaim.wav" announces 0xFFFFFFF0 bytes with only 64 present. Added to an offset in 32
    // bits, that size would wrap round to a small number and seem to fit.
    const std::vector<Case> cases = {
        {"Cut540.ogg", tone.substr(0, 540), "Ogg Vorbis"},
        {"Half.ogg", tone.substr(0, tone.size() / 2), ""},
        {"Flipped.ogg", flipped, ""},
        {"NoHeader.ogg", "RIFF....WAVE but named .ogg", "not an Ogg Vorbis file"},
        {"TwoFormats.wav", twoFormats, "two format chunks"},
        {"HugeClaim.wav", header(1, 2, 8000, 8, 0xFFFFFFF0u) + std::string(64, '\0'), "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        put(c.file, c.bytes);
        const std::string name = std::filesystem::path(c.file).stem().string();
        std::shared_ptr<AudioClip> clip;
        try {
            clip = engine.assets().get<AudioClip>(name);
        } catch (const LoadError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(std::string("audio/") + c.file), std::string::npos) << m;
            EXPECT_NE(m.find(c.fault), std::string::npos) << m;
            continue;
        }
        // Only reached when the file loaded, which is acceptable just for the cases that name no
        // fault.
        EXPECT_STREQ(c.fault, "") << "loaded";
        // Loading alone may leave sound data untouched, so the whole clip is decoded and then
        // streamed to its end to exercise both ways of reading the damaged bytes.
        clip->samples();
        if (auto stream = clip->openStream()) {
            std::vector<std::int16_t> piece(4096);
            while (stream->read(piece.data(), 1024) > 0) {
            }
        }
    }
}

// The Ogg decoder is asked only about files that say they are Ogg; a WAV beside a stray .ogg wins.
TEST_F(ClipFiles, AStrayOggFileGivesWayToTheWav) {
    put("Jump.ogg", "not ogg at all");
    // Four data bytes make two 16-bit samples, 1 and 2, by which the WAV is recognised below.
    put("Jump.wav", header(1, 1, 8000, 16, 4) + std::string("\x01\0\x02\0", 4));
    auto clip = engine.assets().get<AudioClip>("Jump");
    EXPECT_EQ(clip->format(), AudioClip::Format::Wav);
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{1, 2}));
}

TEST(WavFiles, NotANumberSamplesBecomeSilence) {
    wav::Info info;
    info.channels = 1;
    info.bitsPerSample = 32;
    info.floatSamples = true;
    // Converting NaN to an integer is undefined in C++, and comparisons with NaN are false, so a
    // plain range limit need not catch it. Both signs are tried, with 0.25 as an ordinary
    // neighbour: 8191.75 truncates to 8191.
    const float in[3] = {std::nanf(""), -std::nanf(""), 0.25f};
    std::int16_t out[3];
    wav::toInt16(info, reinterpret_cast<const unsigned char*>(in), 3, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], static_cast<std::int16_t>(0.25f * 32767.0f));
}

TEST_F(ClipFiles, AClipNameCannotReachOutsideTheAssets) {
    dir.write("outside/x.wav", header(1, 1, 8000, 16, 2) + std::string(2, '\0'));
    // The message has to be the one about leaving the folder. A plain "not found" would mean that
    // the path had been followed first.
    EXPECT_NE(loadError("../../../../outside/x").find("leads out of the asset folder"), std::string::npos);
    // From audio/ two steps up is already one folder above the asset root, so this is the shortest
    // way out.
    EXPECT_NE(loadError("../../x").find("leads out of the asset folder"), std::string::npos);
}

TEST_F(ClipFiles, AMissingClipNamesItAndTheFilesLookedFor) {
    const std::string m = loadError("Level_Finish_Audio");
    EXPECT_NE(m.find("\"Level_Finish_Audio\""), std::string::npos) << m;
    EXPECT_NE(m.find("audio/Level_Finish_Audio.ogg"), std::string::npos) << m;
    EXPECT_NE(m.find("audio/Level_Finish_Audio.wav"), std::string::npos) << m;
}

TEST_F(ClipFiles, LongClipsStayOnDiskAndStreamInPieces) {
    // 31 s at 1000 Hz: past the decode-at-load limit.
    std::vector<std::int16_t> samples(31000);
    // The values stay within 16 bits, and they repeat only after 30011 samples, far more than one
    // piece of 4096. A piece that is skipped, repeated or swapped therefore shows up in the
    // comparison.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i % 30011);
    std::filesystem::create_directories(dir / "audio");
    ASSERT_TRUE(wav::write(dir / "audio" / "Long.wav", 1000, 1, samples));
    auto clip = engine.assets().get<AudioClip>("Long");
    // Has to be checked before samples() is called, because that call decodes the clip and changes
    // the answer.
    EXPECT_FALSE(clip->decoded());
    EXPECT_DOUBLE_EQ(clip->duration(), 31.0);

    auto stream = clip->openStream();
    ASSERT_NE(stream, nullptr);
    std::vector<std::int16_t> read, piece(4096);
    // read() returns how many samples it delivered, and 0 at the end. 31000 samples make seven
    // full pieces and a last one of 2328, so only the first n values of the buffer are kept.
    for (std::size_t n; (n = stream->read(piece.data(), piece.size())) > 0;)
        read.insert(read.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(read, samples);
    // After the rewind the sample at index 2 must again be 2, which shows that reading restarts at
    // the very beginning.
    stream->rewind();
    ASSERT_EQ(stream->read(piece.data(), 3), 3u);
    EXPECT_EQ(piece[2], 2);

    EXPECT_EQ(clip->samples(), samples) << "a plain source may still ask for the whole clip";
    EXPECT_TRUE(clip->decoded());
}

TEST(WavFiles, WriteThenReadGivesTheSameSamples) {
    test::TempDir dir;
    // The samples are 16-bit already, so writing and reading must return them exactly, with no
    // tolerance.
    auto samples = test::sine(0.1, 22050);
    ASSERT_TRUE(wav::write(dir / "t.wav", 22050, 1, samples));
    wav::Info info;
    EXPECT_EQ(wav::readAll(dir / "t.wav", &info), samples);
    EXPECT_EQ(info.sampleRate, 22050);
    // A folder that does not exist gives false, not an exception, and write() does not create it.
    // This is why tests that write into audio/ create that folder first.
    EXPECT_FALSE(wav::write(dir / "no-such-dir" / "t.wav", 22050, 1, samples));
}

}  // namespace
}  // namespace booster

namespace booster {
namespace {

// A real Ogg Vorbis file (half a second of 440 Hz, made with oggenc) decodes whole and streams.
TEST_F(ClipFiles, OggVorbisDecodesAndStreams) {
    std::filesystem::create_directories(dir / "audio");
    std::filesystem::copy_file(test::fixturesDir() / "audio" / "Tone.ogg", dir / "audio" / "Tone.ogg");
    auto clip = engine.assets().get<AudioClip>("Tone");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->duration(), 0.5, 0.01);

    const auto& s = clip->samples();
    ASSERT_FALSE(s.empty());
    // A sine crosses zero upwards once per cycle, so half a second at 440 Hz gives about 220
    // rises, and 220 / 0.5 s = 440. The tolerance of 10 Hz allows about five rises more or fewer.
    int peak = 0, rises = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        if (s[i - 1] < 0 && s[i] >= 0) ++rises;
    }
    EXPECT_GT(peak, 8000) << "the tone was written at about a third of full scale";
    EXPECT_NEAR(rises / clip->duration(), 440.0, 10.0) << "the pitch survives decoding";

    auto stream = clip->openStream();
    ASSERT_NE(stream, nullptr);
    // A piece of 1000 samples splits the tone into several reads, so joins between pieces are
    // covered as well.
    std::vector<std::int16_t> read, piece(1000);
    for (std::size_t n; (n = stream->read(piece.data(), piece.size())) > 0;)
        read.insert(read.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
    // Streaming must give exactly the same samples as decoding the clip whole, not merely a
    // similar sound.
    EXPECT_EQ(read, s);
}

}  // namespace
}  // namespace booster
