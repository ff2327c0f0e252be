/*
 * Turns WAV and Ogg Vorbis files, or samples made in code, into clips, and hands out readers over
 * them. Loading picks a file, checks its header and fills in rate, channels and frame count; clips
 * up to the length limit are decoded there and then, others on the first call for their samples. A
 * stream reads from the decoded samples if the clip has them, else from the file through its own
 * handle. Decoding happens behind const methods, so its result and its failure are kept in mutable
 * members.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <vorbis/vorbisfile.h>

#include "platform/audio/Wav.h"
#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace booster {

namespace {

// Reads raw bytes and converts them piece by piece. next_ counts the frames handed out and stops
// at the header's frame count, so whatever follows the sample data in the file is not played as
// sound.
class WavStream final : public ClipStream {
  public:
    WavStream(const std::filesystem::path& file, wav::Info info) : in_(file, std::ios::binary), info_(info) {
        rewind();
    }
    bool ok() const { return static_cast<bool>(in_); }
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        frames = std::min<std::size_t>(frames, info_.frames - next_);
        if (frames == 0) return 0;
        // One frame holds a sample for each channel: 16-bit stereo takes 2 * 2 = 4 bytes.
        const std::size_t frameBytes = static_cast<std::size_t>(info_.channels) * (info_.bitsPerSample / 8);
        raw_.resize(frames * frameBytes);
        in_.read(reinterpret_cast<char*>(raw_.data()), static_cast<std::streamsize>(raw_.size()));
        // A file cut short gives fewer bytes than asked for. The division drops a broken last
        // frame: 10 bytes of 4-byte frames make 2 frames.
        frames = static_cast<std::size_t>(in_.gcount()) / frameBytes;
        wav::toInt16(info_, raw_.data(), frames, out);
        next_ += frames;
        return frames;
    }
    void rewind() override {
        // Reading past the end leaves the stream failed, and a failed stream refuses to seek, so
        // the flags are cleared first. If the file never opened, the seek fails and sets the flag
        // again, which is what ok() sees after construction.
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

// The reference decoder, reading from the file a piece at a time.
class OggFile {
  public:
    explicit OggFile(const std::filesystem::path& file) { ok_ = ov_fopen(file.c_str(), &vf_) == 0; }
    // ov_clear also closes the file, and may only be given a handle that ov_fopen filled in.
    // Copying is deleted because two owners would clear it twice.
    ~OggFile() {
        if (ok_) ov_clear(&vf_);
    }
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;
    bool ok() const { return ok_; }
    OggVorbis_File* get() { return &vf_; }

    // Up to `frames` frames; fewer at the end. A stream whose later part changes its channel
    // count, or that the decoder cannot read, ends there (`failed` says which it was).
    std::size_t read(std::int16_t* out, std::size_t frames, int channels) {
        std::size_t got = 0;
        while (got < frames && !failed) {
            // ov_read counts in bytes, at 2 per sample, and may return less than asked, hence the
            // loop. The arguments after the size ask for little-endian, 16-bit, signed samples.
            const std::size_t want = (frames - got) * static_cast<std::size_t>(channels) * 2;
            int link = 0;
            long n = ov_read(&vf_, reinterpret_cast<char*>(out + got * static_cast<std::size_t>(channels)),
                             static_cast<int>(std::min<std::size_t>(want, 1 << 16)), 0, 2, 1, &link);
            if (n == OV_HOLE) continue;  // a gap in the data; the decoder resumes after it
            if (n < 0) failed = true;
            if (n <= 0) break;
            // A chained file can switch format between links, so the channel count is checked
            // after each read. Samples of a mismatched link are already in `out` but are not added
            // to `got`, so the caller ignores them.
            const vorbis_info* info = ov_info(&vf_, link);
            if (!info || info->channels != channels) {
                failed = true;
                break;
            }
            // Bytes back to frames: 4096 bytes of stereo are 4096 / (2 * 2) = 1024 frames.
            got += static_cast<std::size_t>(n) / (static_cast<std::size_t>(channels) * 2);
        }
        return got;
    }
    bool failed = false;

  private:
    OggVorbis_File vf_{};
    bool ok_ = false;
};

class OggStream final : public ClipStream {
  public:
    OggStream(std::unique_ptr<OggFile> f, int channels) : f_(std::move(f)), channels_(channels) {}
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        return f_->read(out, frames, channels_);
    }
    // A successful seek also clears an earlier failure, so reading can start again; a failed one
    // makes the next read return 0.
    void rewind() override { f_->failed = ov_pcm_seek(f_->get(), 0) != 0; }

  private:
    std::unique_ptr<OggFile> f_;
    int channels_;
};

// Does the file begin as an Ogg stream does?
bool looksLikeOgg(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[4] = {};
    return in.read(head, 4) && std::memcmp(head, "OggS", 4) == 0;
}

// Borrows the clip and copies from its shared samples, so the clip must outlive the stream. Each
// stream has its own position.
class MemoryStream final : public ClipStream {
  public:
    explicit MemoryStream(const AudioClip& clip) : clip_(clip) {}
    std::size_t read(std::int16_t* out, std::size_t frames) override {
        const auto& s = clip_.samples();
        const std::size_t ch = static_cast<std::size_t>(clip_.channels());
        // Counts from the samples held, not from frames(), because an Ogg decode may keep fewer
        // than its header claims.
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
    // The Ogg decoder sees only files that say they are Ogg; anything else goes to the WAV reader
    // or is refused here.
    const auto ogg = assets.path("audio", name, ".ogg");
    const auto wav = assets.path("audio", name, ".wav");
    // With an error code, the file checks below answer false for a missing path instead of
    // throwing.
    std::error_code ec;
    const bool haveOgg = std::filesystem::is_regular_file(ogg, ec);
    if (haveOgg && looksLikeOgg(ogg)) return fromFile(ogg, name, assets.display(ogg));
    if (std::filesystem::is_regular_file(wav, ec)) return fromFile(wav, name, assets.display(wav));
    // Reached only when there is no .wav to fall back on: an .ogg with the wrong contents gets its
    // own message rather than "no file".
    if (haveOgg)
        throw LoadError("audio clip \"" + name + "\": " + assets.display(ogg) + ": not an Ogg Vorbis file");
    throw LoadError("audio clip \"" + name + "\": no file " + assets.display(ogg) + " or " +
                    assets.display(wav));
}

std::shared_ptr<AudioClip> AudioClip::fromFile(const std::filesystem::path& file, std::string name,
                                               std::string shown) {
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->shown_ = shown.empty() ? file.string() : std::move(shown);
    clip->file_ = file;
    // Builds the error for the caller to throw. It uses name_ and shown_, which must be set before
    // the first check.
    auto fail = [&](const std::string& why) -> LoadError {
        return LoadError("audio clip \"" + clip->name_ + "\": " + clip->shown_ + ": " + why);
    };
    auto ext = file.extension().string();
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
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
        if (!looksLikeOgg(file)) throw fail(fileExists(file) ? "not an Ogg Vorbis file" : "cannot be opened");
        OggFile f(file);
        if (!f.ok()) throw fail("not a readable Ogg Vorbis file");
        const vorbis_info* info = ov_info(f.get(), -1);
        // Link -1 asks for the total over all links; a negative result means the length cannot be
        // found.
        const ogg_int64_t total = ov_pcm_total(f.get(), -1);
        if (!info || total < 0) throw fail("not a readable Ogg Vorbis file");
        clip->sampleRate_ = static_cast<int>(info->rate);
        clip->channels_ = info->channels;
        clip->frames_ = static_cast<std::size_t>(total);
        if (clip->channels_ != 1 && clip->channels_ != 2)
            throw fail(std::to_string(clip->channels_) + " channels (only mono or stereo)");
        if (info->rate <= 0 || info->rate > 384000)
            throw fail("bad sample rate " + std::to_string(info->rate));
    } else {
        throw fail("unknown sound format \"" + ext + "\" (WAV or OGG)");
    }
    if (clip->frames_ == 0) throw fail("holds no samples");
    // At 44100 Hz the limit is 1323000 frames, and a clip of exactly that length is still decoded
    // here. Bad sample data in a short clip is therefore a load error, while in a longer one it
    // shows up only when samples are first needed.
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
    // Drops an incomplete last frame: 5 stereo samples give 2 frames, and the resize below cuts
    // the list to 4.
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    samples.resize(clip->frames_ * static_cast<std::size_t>(channels));
    clip->samples_ = std::move(samples);
    clip->decoded_ = true;
    return clip;
}

// Does its work at most once, whether it succeeds or fails, so a bad file is neither reread nor
// logged again. samples_ is filled only on success and otherwise stays empty.
void AudioClip::decodeAll() const {
    if (decoded_ || decodeFailed_) return;
    std::vector<std::int16_t> out;
    try {
        if (format_ == Format::Wav) {
            wav::Info info;
            out = wav::readAll(file_, &info);
        } else if (format_ == Format::Ogg) {
            // Checked before the buffer is sized from a header that may claim anything. Dividing
            // the limit, rather than multiplying the frames, cannot overflow.
            if (frames_ > wav::kMaxDecodedBytes / (static_cast<std::size_t>(channels_) * 2))
                throw std::runtime_error("more sample data than a clip may hold");
            OggFile f(file_);
            if (!f.ok()) throw std::runtime_error("the Ogg Vorbis data cannot be decoded");
            // The length in the header is a claim; read no more than it and keep what decodes.
            out.resize(frames_ * static_cast<std::size_t>(channels_));
            std::size_t got = f.read(out.data(), frames_, channels_);
            if (f.failed || got == 0) throw std::runtime_error("the Ogg Vorbis data cannot be decoded");
            out.resize(got * static_cast<std::size_t>(channels_));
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

// Each call gives an independent reader. The WAV header is read afresh, so the data offset matches
// the file as it is now. A reader that fails to open falls through to the shared message at the
// end.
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
        auto f = std::make_unique<OggFile>(file_);
        if (f->ok()) return std::make_unique<OggStream>(std::move(f), channels_);
    }
    log::error("audio clip \"" + name_ + "\": " + shown_ + ": cannot be read");
    return nullptr;
}

}  // namespace booster
