#pragma once
// RIFF WAVE files: PCM 8, 16, 24 or 32 bits and 32-bit float, mono or stereo in; 16-bit PCM out.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace booster::wav {

// No clip decodes to more than this many bytes of 16-bit samples (about 25 minutes of stereo at
// 44.1 kHz); a file that claims more is refused rather than trusted with the memory.
inline constexpr std::uint64_t kMaxDecodedBytes = 256ull << 20;

struct Info {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool floatSamples = false;
    std::uint64_t dataOffset = 0;  // byte offset of the first sample in the file
    std::uint64_t frames = 0;
};

// Reads the header; throws std::runtime_error saying what is wrong (the caller names the file).
Info readInfo(const std::filesystem::path& file);
// Converts `frames` frames of raw sample data in the file's format to 16-bit samples.
void toInt16(const Info& info, const unsigned char* raw, std::size_t frames, std::int16_t* out);
// The whole file as 16-bit samples; throws std::runtime_error.
std::vector<std::int16_t> readAll(const std::filesystem::path& file, Info* info = nullptr);

// Writes 16-bit PCM; false when the file cannot be written.
bool write(const std::filesystem::path& file, int sampleRate, int channels,
           const std::vector<std::int16_t>& samples);

}  // namespace booster::wav
