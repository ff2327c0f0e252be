#pragma once
// A sound player attached to a scene object. Its play position runs on the audio clock (real
// time, frozen while all audio is paused) times its pitch, so isPlaying() turns false when the
// clip would have ended, with or without a sound device. The mixer, when there is one, only
// renders what the source says.
//
// Scene files set "clip" (a clip name or null), "volume" (0..1), "pitch", "loop",
// "playOnEnable" and "music" (stream the clip from its file instead of holding it decoded).
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace booster {

class Audio;
class Voice;

class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    static void describe(TypeBuilder<AudioSource>& t);

    // From the beginning of the clip (a playing source restarts). Without a clip nothing happens.
    void play();
    // Back to the beginning, silent.
    void stop();
    // Holds the place; isPlaying() reads false until unpause().
    void pause();
    void unpause();
    // Started, not paused by pause(), and not yet at the end of the clip (a looping clip has no
    // end). A global pause of all audio leaves this true: the sound is only frozen.
    bool isPlaying() const;
    bool isPaused() const { return playing_ && selfPaused_; }
    // Seconds into the clip.
    double position() const;

    // Changing the clip stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Clamped to 0..1.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // What the mixer plays at: the volume times the player's volume of the source's group.
    float effectiveVolume() const;
    // Speed and pitch together; 0 holds the sound in place, negative counts as 0.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setPlayOnEnable(bool on) { playOnEnable_ = on; }
    bool playOnEnable() const { return playOnEnable_; }
    // Takes effect at the next play().
    void setMusic(bool music) { music_ = music; }
    bool music() const { return music_; }

    // The subsystem's side: the mixer voice, if the source has one.
    Voice* voice() const { return voice_.get(); }

  protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;

  private:
    double now() const;
    // Folds the time played so far into position_, so that a change of pitch or state counts
    // from here on.
    void checkpoint() const;
    // Forgets a finished one-shot, handing its mixer voice back.
    void settle() const;
    Audio* audio() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool music_ = false;

    mutable bool playing_ = false;
    mutable bool selfPaused_ = false;
    mutable double position_ = 0;  // seconds into the clip at anchor_
    mutable double anchor_ = 0;    // audio clock when position_ was taken
    mutable std::unique_ptr<Voice> voice_;
    mutable Audio* audio_ = nullptr;
};

}  // namespace booster
