#include "platform/audio/AudioClip.h"

#include <fstream>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY  // the implementation lives in libstb
#include <stb/stb_vorbis.h>

#include "platform/audio/Wav.h"
#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace booster {

namespace {

class WavStream final : public ClipStream {
  public:
    WavStream(const std::filesystem::path& file, wav::Info info) : in_(file, std::ios::binary), info_(info) {
        rewind();
    }
    bool ok() const { return static_cast<bool>(in_); }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        frames = std::min<std::size_t>(frames, info_.frames - next_);
        if (frames == 0) return 0;
        const std::size_t frameBytes = static_cast<std::size_t>(info_.channels) * (info_.bitsPerSample / 8);
        raw_.resize(frames * frameBytes);
        in_.read(reinterpret_cast<char*>(raw_.data()), static_cast<std::streamsize>(raw_.size()));
        frames = static_cast<std::size_t>(in_.gcount()) / frameBytes;
        wav::toInt16(info_, raw_.data(), frames, out);
        next_ += frames;
        return frames;
    }
    void rewind() override {
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(info_.dataOffset));
        next_ = 0;
    }

  private:
    std::ifstream in_;
    wav::Info info_;
    std::uint64_t next_ = 0;
    std::vector<unsigned char> raw_;
};

class OggStream final : public ClipStream {
  public:
    OggStream(stb_vorbis* v, int channels) : v_(v), channels_(channels) {}
    ~OggStream() override { stb_vorbis_close(v_); }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        std::size_t got = 0;
        while (got < frames) {
            int n = stb_vorbis_get_samples_short_interleaved(v_, channels_, out + got * channels_,
                                                             static_cast<int>((frames - got) * channels_));
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        return got;
    }
    void rewind() override { stb_vorbis_seek_start(v_); }

  private:
    stb_vorbis* v_;
    int channels_;
};

class MemoryStream final : public ClipStream {
  public:
    explicit MemoryStream(const AudioClip& clip) : clip_(clip) {}
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const auto& s = clip_.samples();
        const std::size_t ch = static_cast<std::size_t>(clip_.channels());
        frames = std::min(frames, s.size() / ch - next_);
        std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(next_ * ch), frames * ch, out);
        next_ += frames;
        return frames;
    }
    void rewind() override { next_ = 0; }

  private:
    const AudioClip& clip_;
    std::size_t next_ = 0;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::loadResource(Assets& assets, const std::string& name) {
    auto file = assets.find("audio", name, {".ogg", ".wav"});
    if (!file)
        throw LoadError("audio clip \"" + name + "\": no file " +
                        assets.display(assets.path("audio", name, ".ogg")) + " or " +
                        assets.display(assets.path("audio", name, ".wav")));
    return fromFile(*file, name, assets.display(*file));
}

std::shared_ptr<AudioClip> AudioClip::fromFile(const std::filesystem::path& file, std::string name,
                                               std::string shown) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->shown_ = shown.empty() ? file.string() : std::move(shown);
    clip->file_ = file;
    auto fail = [&](const std::string& why) -> LoadError {
        return LoadError("audio clip \"" + clip->name_ + "\": " + clip->shown_ + ": " + why);
    };
    auto ext = file.extension().string();
    for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".wav") {
        clip->format_ = Format::Wav;
        wav::Info info;
        try {
            info = wav::readInfo(file);
        } catch (const std::exception& e) {
            throw fail(e.what());
        }
        clip->sampleRate_ = info.sampleRate;
        clip->channels_ = info.channels;
        clip->frames_ = info.frames;
        clip->dataOffset_ = info.dataOffset;
        clip->bitsPerSample_ = info.bitsPerSample;
        clip->floatSamples_ = info.floatSamples;
    } else if (ext == ".ogg") {
        clip->format_ = Format::Ogg;
        int error = 0;
        stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
        if (!v)
            throw fail(std::filesystem::exists(file)
                           ? "not a readable Ogg Vorbis file (decoder error " + std::to_string(error) + ")"
                           : "cannot be opened");
        stb_vorbis_info info = stb_vorbis_get_info(v);
        clip->sampleRate_ = static_cast<int>(info.sample_rate);
        clip->channels_ = info.channels;
        clip->frames_ = stb_vorbis_stream_length_in_samples(v);
        stb_vorbis_close(v);
        if (clip->channels_ != 1 && clip->channels_ != 2)
            throw fail(std::to_string(clip->channels_) + " channels (only mono or stereo)");
    } else {
        throw fail("unknown sound format \"" + ext + "\" (WAV or OGG)");
    }
    if (clip->frames_ == 0) throw fail("holds no samples");
    if (clip->duration() <= kDecodeAtLoadSeconds) {
        clip->decodeAll();
        if (clip->decodeFailed_) throw fail("the sample data cannot be decoded");
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2))
        throw std::invalid_argument("audio clip \"" + name + "\": bad sample rate or channel count");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->shown_ = clip->name_;
    clip->format_ = Format::Memory;
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    samples.resize(clip->frames_ * static_cast<std::size_t>(channels));
    clip->samples_ = std::move(samples);
    clip->decoded_ = true;
    return clip;
}

void AudioClip::decodeAll() const {
    if (decoded_ || decodeFailed_) return;
    std::vector<std::int16_t> out;
    try {
        if (format_ == Format::Wav) {
            wav::Info info;
            out = wav::readAll(file_, &info);
        } else if (format_ == Format::Ogg) {
            int channels = 0, rate = 0;
            short* data = nullptr;
            int frames = stb_vorbis_decode_filename(file_.string().c_str(), &channels, &rate, &data);
            if (frames < 0 || !data) throw std::runtime_error("the Ogg Vorbis data cannot be decoded");
            out.assign(data, data + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
            std::free(data);
        }
    } catch (const std::exception& e) {
        log::error("audio clip \"" + name_ + "\": " + shown_ + ": " + e.what());
        decodeFailed_ = true;
        return;
    }
    samples_ = std::move(out);
    decoded_ = true;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    decodeAll();
    return samples_;
}

std::unique_ptr<ClipStream> AudioClip::openStream() const {
    if (format_ == Format::Memory || decoded_) return std::make_unique<MemoryStream>(*this);
    if (format_ == Format::Wav) {
        try {
            auto info = wav::readInfo(file_);
            auto s = std::make_unique<WavStream>(file_, info);
            if (s->ok()) return s;
        } catch (const std::exception& e) {
            log::error("audio clip \"" + name_ + "\": " + shown_ + ": " + e.what());
            return nullptr;
        }
    } else {
        int error = 0;
        if (stb_vorbis* v = stb_vorbis_open_filename(file_.string().c_str(), &error, nullptr))
            return std::make_unique<OggStream>(v, channels_);
    }
    log::error("audio clip \"" + name_ + "\": " + shown_ + ": cannot be read");
    return nullptr;
}

}  // namespace booster
