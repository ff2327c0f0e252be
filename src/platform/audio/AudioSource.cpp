/*
 * Tracks playback by arithmetic on the audio clock, with an optional mixer voice following along.
 * position_ holds the clip seconds reached at anchor_, and the time since then, scaled by pitch,
 * is added when someone asks. Nothing here runs each frame: settle() notices the end of a sound
 * when a method needs to know, and checkpoint() folds the elapsed time into position_ before
 * pitch, loop or pause changes.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace booster {

namespace {
// A position within this of the end counts as the end (sums of frame times are not exact).
constexpr double kEndSlack = 1e-9;
}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("playOnEnable", &AudioSource::playOnEnable_)
        .field("music", &AudioSource::music_)
        .operation("Play", &AudioSource::play)
        .operation("Stop", &AudioSource::stop)
        .operation("Pause", &AudioSource::pause)
        .operation("UnPause", &AudioSource::unpause);
}

Audio* AudioSource::audio() const {
    // Looked up again on each call until the subsystem is found, then cached.
    if (!audio_) audio_ = engine().system<Audio>();
    return audio_;
}

double AudioSource::now() const {
    // Without the subsystem there is no global pause: plain real time.
    if (Audio* a = audio()) return a->clock();
    return engine().time().realtime;
}

// At position 2, with 3 seconds elapsed at pitch 2, this stores 8; a looping 5-second clip wraps
// that to 3.
void AudioSource::checkpoint() const {
    const double t = now();
    if (playing_ && !selfPaused_) {
        position_ += (t - anchor_) * pitch_;
        if (loop_ && clip_ && clip_->duration() > 0) position_ = std::fmod(position_, clip_->duration());
    }
    anchor_ = t;
}

// Ends a sound whose time is up: a 2-second clip at pitch 2 is over after 1 second. Paused and
// looping sounds do not end by themselves.
void AudioSource::settle() const {
    if (!playing_ || selfPaused_ || loop_) return;
    const double at = position_ + (now() - anchor_) * pitch_;
    if (!clip_ || at + kEndSlack >= clip_->duration()) {
        playing_ = false;
        position_ = 0;
        voice_.reset();
    }
}

// Starts over from the beginning even if already playing. The source counts as playing whether or
// not the mixer gives it a voice.
void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    engine().noteActivity(engine().running(), "sound");
    voice_.reset();
    playing_ = true;
    selfPaused_ = false;
    position_ = 0;
    anchor_ = now();
    Audio* a = audio();
    if (a && a->output()) {
        AudioOutput::Start how;
        how.volume = effectiveVolume();
        how.pitch = pitch_;
        how.loop = loop_;
        how.stream = music_;
        how.paused = a->paused();
        voice_ = a->output()->start(*clip_, how);
    }
}

void AudioSource::stop() {
    playing_ = false;
    selfPaused_ = false;
    position_ = 0;
    voice_.reset();
}

void AudioSource::pause() {
    // Settling first keeps a sound that has already ended from being held as paused. The
    // checkpoint must come before selfPaused_ is set, since it adds no time to a paused source.
    settle();
    if (!playing_ || selfPaused_) return;
    checkpoint();
    selfPaused_ = true;
    if (voice_) voice_->setPaused(true);
}

void AudioSource::unpause() {
    if (!playing_ || !selfPaused_) return;
    // Moves the anchor to now so that the paused span is not counted as played.
    anchor_ = now();
    selfPaused_ = false;
    if (voice_) voice_->setPaused(false);
}

bool AudioSource::isPlaying() const {
    settle();
    return playing_ && !selfPaused_;
}

double AudioSource::position() const {
    settle();
    if (!playing_) return 0;
    double at = position_;
    if (!selfPaused_) at += (now() - anchor_) * pitch_;
    const double d = clip_ ? clip_->duration() : 0;
    if (d <= 0) return 0;
    return loop_ ? std::fmod(at, d) : std::min(at, d);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Stops while clip_ still holds the old clip, so the voice goes before the clip it plays can.
    stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (voice_) voice_->setVolume(effectiveVolume());
}

// Own volume times group volume: 0.5 and 0.5 give 0.25. The master volume is left to the output.
float AudioSource::effectiveVolume() const {
    const Audio* a = audio();
    return a ? volume_ * a->groupVolume(music_ ? AudioGroup::Music : AudioGroup::Effects) : volume_;
}

void AudioSource::setPitch(float pitch) {
    settle();
    // Time already played is counted at the old pitch; otherwise the new pitch would apply back to
    // the anchor and the position would jump.
    checkpoint();
    pitch_ = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 1.0f;
    if (voice_) voice_->setPitch(pitch_);
}

// Settling first keeps a finished sound from coming back as a loop. When looping is turned off,
// the checkpoint wraps the position while loop_ is still true: 7 seconds into a 3-second clip
// becomes 1, and the sound plays on to its end instead of stopping at once.
void AudioSource::setLoop(bool loop) {
    settle();
    checkpoint();
    loop_ = loop;
    if (voice_) voice_->setLoop(loop);
}

void AudioSource::onCreate() {
    // Values from a scene file arrive unchecked.
    setVolume(volume_);
    pitch_ = std::isfinite(pitch_) ? std::max(pitch_, 0.0f) : 1.0f;
}

void AudioSource::onEnable() {
    if (playOnEnable_) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onRemove() {
    stop();
}

}  // namespace booster
