/*
 * Reads and writes WAVE files, turning the supported sample formats into 16-bit samples.
 * readInfo() walks the chunks, checks the format and finds the samples; readAll() then loads them
 * and has toInt16() convert them. The later steps do not repeat its checks, so toInt16() must be
 * given an Info that passed them and enough raw bytes for the frames asked. Reading reports
 * trouble by throwing, write() by returning false. Numbers are put together byte by byte, lowest
 * first, so the host's byte order does not matter.
 */
#include "platform/audio/Wav.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace booster::wav {

namespace {

std::uint32_t u32(const unsigned char* p) {
    // The top byte is widened first, since shifting a value of 128 or more by 24 would overflow an
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void put32(std::ofstream& out, std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    out.write(reinterpret_cast<const char*>(b), 2);
}

}  // namespace

// Returns at the first data chunk, so nothing after it is looked at. The size in the RIFF header
// is not checked either.
Info readInfo(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be opened");
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a RIFF WAVE file");

    Info info;
    bool haveFormat = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint32_t size = u32(chunk + 4);
        // Just past the chunk's 8-byte header; both the data offset and the jump to the next chunk
        // count from here.
        auto start = static_cast<std::uint64_t>(in.tellg());
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A second format chunk would change the sample size under the data's feet.
            if (haveFormat) throw std::runtime_error("two format chunks");
            if (size < 16) throw std::runtime_error("format chunk too short");
            // Zeroed and read only up to its own size: a 16-byte chunk leaves the rest at 0, and
            // the tail of a longer one is skipped by the seek below.
            unsigned char f[40] = {};
            in.read(reinterpret_cast<char*>(f), std::min<std::uint32_t>(size, sizeof f));
            if (!in) throw std::runtime_error("format chunk cut short");
            int tag = u16(f);
            info.channels = u16(f + 2);
            info.sampleRate = static_cast<int>(u32(f + 4));
            info.bitsPerSample = u16(f + 14);
            if (tag == 0xFFFE && size >= 26) tag = u16(f + 24);  // extensible: the real tag is in the GUID
            info.floatSamples = tag == 3;
            if (tag == 3) {
                if (info.bitsPerSample != 32)
                    throw std::runtime_error("only 32-bit float samples are supported");
            } else if (tag == 1) {
                if (info.bitsPerSample != 8 && info.bitsPerSample != 16 && info.bitsPerSample != 24 &&
                    info.bitsPerSample != 32)
                    throw std::runtime_error("unsupported sample size of " +
                                             std::to_string(info.bitsPerSample) + " bits");
            } else {
                throw std::runtime_error("compressed WAVE data (format " + std::to_string(tag) +
                                         ") is not supported");
            }
            if (info.channels != 1 && info.channels != 2)
                throw std::runtime_error(std::to_string(info.channels) + " channels (only mono or stereo)");
            // A rate too large for an int turns negative in the cast above and is refused here
            // too.
            if (info.sampleRate <= 0 || info.sampleRate > 384000)
                throw std::runtime_error("bad sample rate " + std::to_string(info.sampleRate));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) throw std::runtime_error("sample data before the format chunk");
            in.seekg(0, std::ios::end);
            auto end = static_cast<std::uint64_t>(in.tellg());
            // Writers that stream (and never patch the size) leave 0 or ~0 here; take what is there.
            std::uint64_t avail = end - start;
            std::uint64_t bytes = (size == 0 || size == 0xFFFFFFFFu) ? avail : size;
            if (bytes > avail) throw std::runtime_error("sample data cut short");
            info.dataOffset = start;
            // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2
            // frames. The format checks above keep the divisor from being 0.
            info.frames = bytes / (static_cast<std::uint64_t>(info.channels) * (info.bitsPerSample / 8));
            // Measured after conversion, at 2 bytes a sample, so 8-bit data counts double its size
            // in the file.
            if (info.frames * static_cast<std::uint64_t>(info.channels) * 2 > kMaxDecodedBytes)
                throw std::runtime_error("more sample data than a clip may hold");
            return info;
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6. A seek beyond the end
        // makes the next read fail, which ends the loop.
        in.seekg(static_cast<std::streamoff>(start + size + (size & 1)));
    }
    throw std::runtime_error(haveFormat ? "no sample data" : "no format chunk");
}

// `out` must have room for frames times channels samples. Channels stay interleaved as they are in
// the file.
void toInt16(const Info& info, const unsigned char* raw, std::size_t frames, std::int16_t* out) {
    const std::size_t n = frames * static_cast<std::size_t>(info.channels);
    // Float samples get case 0, to keep them apart from 32-bit integers.
    switch (info.floatSamples ? 0 : info.bitsPerSample) {
        case 0:
            for (std::size_t i = 0; i < n; ++i) {
                float f;
                std::memcpy(&f, raw + 4 * i, 4);
                // NaN becomes silence and the rest is clamped, because converting a float outside
                // the int16 range is undefined. 1.0 gives 32767 and -1.0 gives -32767.
                f = std::isnan(f) ? 0 : (f > 1 ? 1 : (f < -1 ? -1 : f));
                out[i] = static_cast<std::int16_t>(f * 32767.0f);
            }
            break;
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>((raw[i] - 128) << 8);
            break;
        case 16:
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(u16(raw + 2 * i));
            break;
        case 24:
            // Keeps the upper two of the three bytes, which drops the lowest 8 bits without
            // rounding.
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(u16(raw + 3 * i + 1));
            break;
        case 32:
            for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int16_t>(u16(raw + 4 * i + 2));
            break;
    }
}

std::vector<std::int16_t> readAll(const std::filesystem::path& file, Info* infoOut) {
    Info info = readInfo(file);
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(info.dataOffset));
    // Whole frames only. The limit in readInfo() bounds this as well: 32-bit samples take at most
    // twice kMaxDecodedBytes.
    const std::size_t bytes = info.frames * info.channels * (info.bitsPerSample / 8);
    std::vector<unsigned char> raw(bytes);
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(bytes)))
        throw std::runtime_error("sample data cut short");
    std::vector<std::int16_t> out(info.frames * info.channels);
    toInt16(info, raw.data(), info.frames, out.data());
    // Filled in only on success; when something throws, the caller's Info is untouched.
    if (infoOut) *infoOut = info;
    return out;
}

bool write(const std::filesystem::path& file, int sampleRate, int channels,
           const std::vector<std::int16_t>& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data header, then the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    // Flushing brings out errors still hidden in the buffer, such as a full disk; earlier failures
    // stay set in the stream and count too.
    return static_cast<bool>(out.flush());
}

}  // namespace booster::wav
