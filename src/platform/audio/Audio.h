#pragma once
// The audio subsystem: the audio clock every AudioSource runs on, the global pause, the list of
// sources of the loaded scenes, and the mixer behind them.
//
//   engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::OpenAL});   // windowed
//   engine.addSystem<Audio>(engine, AudioConfig{AudioBackend::Headless}); // tests, --headless
//
// Backends:
//   OpenAL   - OpenAL Soft on the named (or default) device. When no device can be opened, as on
//              a server, one warning is logged and the game runs silent, exactly as headless.
//   Headless - no device; sources still keep their play positions by real time and pitch.
// Either way, is-playing comes from the audio clock, so components that wait for a sound to end
// behave the same with and without a device.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"

namespace booster {

class AudioClip;
class AudioSource;
class Engine;

enum class AudioBackend { OpenAL, Headless };
// Which volume control a source answers to: music sources (AudioSource::music) or the rest.
enum class AudioGroup { Music, Effects };
// "openal" or "headless"; none for another name.
std::optional<AudioBackend> audioBackendByName(std::string_view name);

struct AudioConfig {
    AudioBackend backend = AudioBackend::Headless;
    // OpenAL device name; empty for the system's default.
    std::string device;
    // Scales every source's volume.
    float masterVolume = 1.0f;
};

// One sound in the mixer, made for a playing source and dropped when it stops.
class Voice {
  public:
    virtual ~Voice() = default;
    virtual void setVolume(float volume) = 0;
    virtual void setPitch(float pitch) = 0;
    virtual void setLoop(bool loop) = 0;
    // The source's own pause; the global pause is the output's business.
    virtual void setPaused(bool paused) = 0;
};

// What renders sound. The headless backend has none.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    struct Start {
        float volume = 1, pitch = 1;
        bool loop = false;
        bool stream = false;  // read the clip from its file as it plays
        bool paused = false;  // all audio is paused: wait for the pause to end
    };
    // A voice playing `clip` from its start; none when the mixer has no room left.
    virtual std::unique_ptr<Voice> start(const AudioClip& clip, const Start& how) = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Once a frame: refills streams, takes back finished voices.
    virtual void update() = 0;
};

class Audio : public Subsystem {
  public:
    Audio(Engine& engine, AudioConfig config = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Pauses or resumes every sound at once; sources started while paused wait for the end of
    // the pause. Play positions stand still meanwhile.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Every enabled source on an active object of the loaded scenes, in creation order.
    std::vector<AudioSource*> activeSources() const;

    void setMasterVolume(float volume);
    float masterVolume() const { return config_.masterVolume; }
    // The player's volume of a group, 0..1, on top of each source's own volume; applied to
    // playing sources at once.
    void setGroupVolume(AudioGroup group, float volume);
    float groupVolume(AudioGroup group) const {
        return group == AudioGroup::Music ? musicVolume_ : effectsVolume_;
    }

    // Seconds of real time that audio has run: the engine's real time less the paused spans.
    double clock() const;
    // True when sound really reaches a device.
    bool hasDevice() const { return output_ != nullptr; }
    AudioBackend backend() const { return config_.backend; }
    AudioOutput* output() const { return output_.get(); }

    void frameBegin() override;

  private:
    Engine& engine_;
    AudioConfig config_;
    std::unique_ptr<AudioOutput> output_;
    bool paused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
};

}  // namespace booster
