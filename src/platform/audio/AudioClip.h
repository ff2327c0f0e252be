#pragma once
// A sound loaded by name from assets/audio/<name>.wav or .ogg. Short clips are decoded to 16-bit
// samples once, at load, and shared by every source that plays them; long ones (music) keep only
// their header and are decoded on demand, either streamed by a music source or decoded whole the
// first time a plain source needs the samples.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace booster {

class Assets;

// Reads a clip's samples from its file a piece at a time (music). One per playing source.
class ClipStream {
  public:
    virtual ~ClipStream() = default;
    // Up to `frames` frames of interleaved samples; fewer (0 at the end) when the data runs out.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Back to the first frame (for looping).
    virtual void rewind() = 0;
};

class AudioClip {
  public:
    enum class Format { Wav, Ogg, Memory };

    // assets/audio/<name>.ogg, else .wav. A missing or broken file is a LoadError naming the clip
    // and the file.
    static std::shared_ptr<AudioClip> loadResource(Assets& assets, const std::string& name);
    // Any file; `shown` is the name messages use for it.
    static std::shared_ptr<AudioClip> fromFile(const std::filesystem::path& file, std::string name,
                                               std::string shown = {});
    // Samples made in code (tests, tools); interleaved when `channels` is 2.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    Format format() const { return format_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    // Length in seconds at pitch 1.
    double duration() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

    // Interleaved 16-bit samples, decoding the whole file on first use. Empty (after one logged
    // error) when the file has gone bad since it was loaded.
    const std::vector<std::int16_t>& samples() const;
    bool decoded() const { return decoded_; }
    // A fresh reader from the first frame; none (after one logged error) if the file cannot be read.
    std::unique_ptr<ClipStream> openStream() const;

    // Clips at most this long are decoded at load; longer ones only when needed.
    static constexpr double kDecodeAtLoadSeconds = 30.0;

    // Where the mixer keeps its copy of the samples (one buffer per clip, shared). Owned by the
    // output that made it.
    mutable std::shared_ptr<void> outputData;

  private:
    AudioClip() = default;
    void decodeAll() const;

    std::string name_;
    std::string shown_;
    std::filesystem::path file_;
    Format format_ = Format::Memory;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::size_t frames_ = 0;
    // WAV: where the sample data starts and how it is stored.
    std::uint64_t dataOffset_ = 0;
    int bitsPerSample_ = 16;
    bool floatSamples_ = false;

    mutable std::vector<std::int16_t> samples_;
    mutable bool decoded_ = false;
    mutable bool decodeFailed_ = false;
};

}  // namespace booster
