/*
 * Plays clips through OpenAL. The output's start() takes a source from the device's pool and wraps
 * it in an AlVoice; update() then refills streams and returns the sources of finished voices to
 * the pool. The output and its voices share one Device, which therefore closes only after the last
 * of them is gone. A decoded clip is uploaded once and kept on the clip for later plays, while a
 * streamed one passes through a few buffers that are filled again and again. AL calls act on the
 * current context, so entry points call use() and the helpers beneath them rely on it.
 */
#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace booster {

namespace {

struct Device;

// A clip's samples in the mixer, shared by every voice that plays the clip.
struct ClipBuffer {
    // Weak, so that a clip kept after the mixer has gone does not hold the device open.
    std::weak_ptr<Device> owner;
    ALuint buffer = 0;
    ~ClipBuffer();
};

class AlVoice;

struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Stopped sources with no buffer attached, already set up by takeSource() and ready for the
    // next voice.
    std::vector<ALuint> freeSources;
    // Not owned: a voice adds itself when constructed and removes itself when destroyed.
    std::vector<AlVoice*> voices;
    // Weak, so the list keeps no samples alive; the destructor uses it to reach buffers that clips
    // still hold.
    std::vector<std::weak_ptr<ClipBuffer>> buffers;
    bool paused = false;
    bool warnedFull = false;

    // Several engines (tests) may each hold a context; AL calls go to the current one.
    void use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    ~Device() {
        use();
        if (!freeSources.empty())
            alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        // Clips outlive the mixer (the asset cache goes last); free their buffers while we can.
        for (auto& w : buffers)
            if (auto b = w.lock()) {
                // By now the owner pointers have expired, so ~ClipBuffer will not delete this
                // buffer a second time.
                alDeleteBuffers(1, &b->buffer);
                b->buffer = 0;
            }
        // A context must not be current when it is destroyed, and the device can close only once
        // its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
    // Reuses a pooled source before making a new one. Returns 0, which is no valid source name,
    // when OpenAL has no more to give.
    ALuint takeSource() {
        use();
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        // Clears any earlier error, so that the check below speaks for alGenSources alone.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        // A 2D game: every sound sits at the listener, unpanned and unattenuated.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        return s;
    }
    void giveBack(ALuint s) {
        use();
        alSourceStop(s);
        // Detaching also empties a stream's queue. OpenAL refuses to delete a buffer that a source
        // still uses, so this must come before any alDeleteBuffers.
        alSourcei(s, AL_BUFFER, 0);
        freeSources.push_back(s);
    }
};

// Frees the buffer only while its device lives; after that, ~Device has already done it.
ClipBuffer::~ClipBuffer() {
    if (auto d = owner.lock(); d && buffer) {
        d->use();
        alDeleteBuffers(1, &buffer);
    }
}

ALenum formatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Returns the clip's buffer on this device, uploading the samples on first use. Null when the clip
// has no samples or OpenAL refuses them. The clip and the voices playing it hold the strong
// references.
std::shared_ptr<ClipBuffer> bufferFor(const std::shared_ptr<Device>& dev, const AudioClip& clip) {
    // A buffer made by another device is of no use here, so the owner is compared and a mismatch
    // leads to a new upload. The cast is unchecked: outputData must hold a ClipBuffer or nothing.
    if (auto b = std::static_pointer_cast<ClipBuffer>(clip.outputData); b && b->owner.lock() == dev) return b;
    const auto& samples = clip.samples();
    if (samples.empty()) return nullptr;
    dev->use();
    auto b = std::make_shared<ClipBuffer>();
    alGetError();
    alGenBuffers(1, &b->buffer);
    alBufferData(b->buffer, formatOf(clip.channels()), samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        log::error("audio clip \"" + clip.name() + "\": the mixer refused its samples");
        alDeleteBuffers(1, &b->buffer);
        b->buffer = 0;
        return nullptr;
    }
    b->owner = dev;
    dev->buffers.push_back(b);
    clip.outputData = b;
    return b;
}

// One playing sound. It holds its source until the sound finishes or the voice is destroyed; after
// that source_ is 0 and the setters no longer touch OpenAL.
class AlVoice final : public Voice {
  public:
    static constexpr int kStreamBuffers = 6;
    static constexpr double kStreamBufferSeconds = 0.25;

    AlVoice(std::shared_ptr<Device> dev, ALuint source) : dev_(std::move(dev)), source_(source) {
        dev_->voices.push_back(this);
    }
    ~AlVoice() override {
        // Must come first: the stream buffers can be deleted only once the source has let go of
        // them.
        release();
        if (!streamBuffers_.empty()) {
            dev_->use();
            alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
        }
        auto& v = dev_->voices;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

    bool startStatic(std::shared_ptr<ClipBuffer> buffer) {
        buffer_ = std::move(buffer);
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->buffer));
        alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
        return true;
    }
    // Opens the clip's stream and queues up to six buffers, 1.5 seconds of sound, before playback
    // begins. False when the clip gives no stream.
    bool startStream(const AudioClip& clip) {
        stream_ = clip.openStream();
        if (!stream_) return false;
        channels_ = clip.channels();
        rate_ = clip.sampleRate();
        // One buffer's worth of interleaved samples: at 44100 Hz in stereo, 11025 frames times 2
        // channels is 22050.
        chunk_.resize(static_cast<std::size_t>(rate_ * kStreamBufferSeconds) *
                      static_cast<std::size_t>(channels_));
        streamBuffers_.resize(kStreamBuffers);
        alGenBuffers(kStreamBuffers, streamBuffers_.data());
        alSourcei(source_, AL_LOOPING, AL_FALSE);  // the stream loops itself
        for (ALuint b : streamBuffers_)
            if (!fill(b)) break;
        return true;
    }
    // While all audio is paused the source is set up but not played; globalPause(false) starts it
    // later, since selfPaused_ is false.
    void begin(float volume, float pitch, bool paused) {
        alSourcef(source_, AL_GAIN, volume);
        alSourcef(source_, AL_PITCH, pitch);
        selfPaused_ = false;
        if (!paused) alSourcePlay(source_);
    }

    void setVolume(float volume) override {
        if (!source_) return;
        dev_->use();
        alSourcef(source_, AL_GAIN, volume);
    }
    void setPitch(float pitch) override {
        if (!source_) return;
        dev_->use();
        alSourcef(source_, AL_PITCH, pitch);
    }
    void setLoop(bool loop) override {
        loop_ = loop;
        // A stream keeps AL_LOOPING off, as the source would repeat only its queued buffers;
        // fill() reads loop_ instead.
        if (!source_ || stream_) return;
        dev_->use();
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    // Unpausing during a global pause only clears the flag, and globalPause(false) then resumes
    // the sound.
    void setPaused(bool paused) override {
        selfPaused_ = paused;
        if (!source_) return;
        dev_->use();
        if (paused)
            alSourcePause(source_);
        else if (!dev_->paused)
            alSourcePlay(source_);
    }
    // Needs the context to be current. A voice paused on its own is skipped both ways, so resuming
    // all audio does not wake it.
    void globalPause(bool paused) {
        if (!source_ || selfPaused_) return;
        if (paused) {
            ALint state = 0;
            alGetSourcei(source_, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) alSourcePause(source_);
        } else {
            alSourcePlay(source_);
        }
    }

    // Refills a stream; hands a finished voice's source back to the pool.
    void update() {
        // Paused voices must be skipped: below, a stream that is not playing but has buffers
        // queued would be started again.
        if (!source_ || selfPaused_ || dev_->paused) return;
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (!stream_) {
            if (state == AL_STOPPED) release();
            return;
        }
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            if (!fill(b)) break;
        }
        ALint queued = 0;
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        if (state != AL_PLAYING) {
            if (queued > 0)
                alSourcePlay(source_);  // ran dry during a long frame: carry on
            else if (ended_)
                release();
        }
    }

  private:
    // Reads the next stretch of the stream into `b` and queues it. False, with nothing queued,
    // once the stream has ended.
    bool fill(ALuint b) {
        if (ended_) return false;
        const std::size_t want = chunk_.size() / static_cast<std::size_t>(channels_);
        std::size_t got = stream_->read(chunk_.data(), want);
        // A looping clip shorter than the buffer is repeated to fill it. If 11025 frames are
        // wanted and the clip has 4000, reads of 4000, 4000 and 3025 make one buffer, and the next
        // one carries on from frame 3025.
        while (got < want && loop_) {
            stream_->rewind();
            std::size_t more = stream_->read(chunk_.data() + got * channels_, want - got);
            if (more == 0) break;  // an empty stream cannot loop
            got += more;
        }
        if (got == 0) {
            ended_ = true;
            return false;
        }
        alBufferData(b, formatOf(channels_), chunk_.data(),
                     static_cast<ALsizei>(got * static_cast<std::size_t>(channels_) * sizeof(std::int16_t)),
                     rate_);
        alSourceQueueBuffers(source_, 1, &b);
        // A short read means the end was reached: this buffer is the last, and later calls return
        // at once.
        if (got < want) ended_ = true;
        return true;
    }
    void release() {
        if (!source_) return;
        // The source must drop the buffer before buffer_ does, because that reset may delete it.
        dev_->giveBack(source_);
        source_ = 0;
        buffer_.reset();
    }

    std::shared_ptr<Device> dev_;
    ALuint source_ = 0;
    std::shared_ptr<ClipBuffer> buffer_;
    std::unique_ptr<ClipStream> stream_;
    std::vector<ALuint> streamBuffers_;
    std::vector<std::int16_t> chunk_;
    int channels_ = 1;
    int rate_ = 0;
    bool loop_ = false;
    bool selfPaused_ = false;
    bool ended_ = false;

    friend struct Device;
};

class OpenAlOutput final : public AudioOutput {
  public:
    explicit OpenAlOutput(std::shared_ptr<Device> dev) : dev_(std::move(dev)) {}

    std::unique_ptr<Voice> start(const AudioClip& clip, const Start& how) override {
        dev_->use();
        std::shared_ptr<ClipBuffer> buffer;
        if (!how.stream) {
            // Fetched before a source is taken, so a clip that cannot play costs none.
            buffer = bufferFor(dev_, clip);
            if (!buffer) return nullptr;
        }
        ALuint s = dev_->takeSource();
        if (!s) {
            if (!dev_->warnedFull)
                log::warn("audio: every mixer source is in use; further sounds stay silent");
            // Warn once per device, not for each sound that finds no source.
            dev_->warnedFull = true;
            return nullptr;
        }
        // From here the voice owns the source, and returning early hands it back through the
        // destructor.
        auto v = std::make_unique<AlVoice>(dev_, s);
        // Must precede startStatic(), which copies loop_ to the source, and startStream(), whose
        // first fills depend on it.
        v->setLoop(how.loop);
        bool ok = how.stream ? v->startStream(clip) : v->startStatic(std::move(buffer));
        if (!ok) return nullptr;
        v->begin(how.volume, how.pitch, how.paused || dev_->paused);
        return v;
    }
    void setPaused(bool paused) override {
        // Repeating the same state must do nothing, since alSourcePlay would restart sounds that
        // are already playing.
        if (dev_->paused == paused) return;
        dev_->use();
        dev_->paused = paused;
        for (AlVoice* v : dev_->voices) v->globalPause(paused);
    }
    void setMasterVolume(float volume) override {
        dev_->use();
        alListenerf(AL_GAIN, volume);
    }
    void update() override {
        dev_->use();
        // A finished voice gives up its source here but stays in the list until its owner destroys
        // it.
        for (std::size_t i = 0; i < dev_->voices.size(); ++i) dev_->voices[i]->update();
    }

  private:
    std::shared_ptr<Device> dev_;
};

}  // namespace

std::unique_ptr<AudioOutput> openOpenAlOutput(const std::string& name, std::string& error) {
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) {
        error = name.empty() ? "no default sound device" : "no sound device named \"" + name + "\"";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        error = "the sound device refused a mixing context";
        alcCloseDevice(device);
        return nullptr;
    }
    // Device now owns both handles and closes them in its destructor; the failure paths above
    // clean up by hand.
    auto dev = std::make_shared<Device>();
    dev->device = device;
    dev->context = context;
    dev->use();
    return std::make_unique<OpenAlOutput>(std::move(dev));
}

}  // namespace booster
