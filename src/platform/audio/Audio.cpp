/*
 * Keeps one audio clock, taken from the engine's real time less the paused spans, and hands pause,
 * volume and the per-frame update to the mixer when one was opened. Sources work out their
 * positions from the clock, not the mixer, so output_ may be null and each use of it is guarded.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace booster {

std::optional<AudioBackend> audioBackendByName(std::string_view name) {
    if (name == "openal") return AudioBackend::OpenAL;
    if (name == "headless") return AudioBackend::Headless;
    return std::nullopt;
}

Audio::Audio(Engine& engine, AudioConfig config) : engine_(engine), config_(std::move(config)) {
    config_.masterVolume = std::clamp(config_.masterVolume, 0.0f, 1.0f);
    if (config_.backend != AudioBackend::OpenAL) return;
    std::string error;
    output_ = openOpenAlOutput(config_.device, error);
    if (!output_) {
        log::warn("audio: " + error + "; the game runs without sound");
        return;
    }
    output_->setMasterVolume(config_.masterVolume);
}

Audio::~Audio() = default;

// Takes off the finished pauses and the one still running. Paused at 4 with real time now 10, it
// gives 10 - 0 - 6 = 4; once resumed at 10, pausedTotal_ is 6 and it goes on from 4.
double Audio::clock() const {
    const double t = engine_.time().realtime;
    return t - pausedTotal_ - (paused_ ? t - pausedAt_ : 0.0);
}

void Audio::setPaused(bool paused) {
    // A repeated pause must not move pausedAt_, or the time already paused would count as played.
    if (paused == paused_) return;
    const double t = engine_.time().realtime;
    if (paused)
        pausedAt_ = t;
    else
        pausedTotal_ += t - pausedAt_;
    paused_ = paused;
    if (output_) output_->setPaused(paused);
}

std::vector<AudioSource*> Audio::activeSources() const {
    std::vector<AudioSource*> out;
    for (AudioSource* s : engine_.findAll<AudioSource>())
        if (s->enabled()) out.push_back(s);
    return out;
}

void Audio::setMasterVolume(float volume) {
    config_.masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (output_) output_->setMasterVolume(config_.masterVolume);
}

void Audio::setGroupVolume(AudioGroup group, float volume) {
    (group == AudioGroup::Music ? musicVolume_ : effectsVolume_) =
        std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
    // Setting a source's volume to its own value makes it multiply in the new group volume and
    // pass the result to its voice.
    for (AudioSource* s : engine_.findAll<AudioSource>(true)) s->setVolume(s->volume());
}

void Audio::frameBegin() {
    if (output_) output_->update();
}

}  // namespace booster
