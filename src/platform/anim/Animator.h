#pragma once
// Plays an AnimatorController on its object: keeps the flags, picks the state by the
// controller's transitions, and each frame shows the state's clip at its playback time on the
// object's SpriteRenderer (sprite and colour) and the object (local position), and calls the
// clip's events as the playback passes them.
//
// Timing: a state shows its first pose on the frame it is entered; later frames advance it by
// the frame time × speed() × the state's speed, scaled time unless `unscaledTime` is set. One
// transition at most is taken per frame. Switching the component off stops the animation where it
// is; flags set meanwhile are taken into account once it is back on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/FirstComponent.h"
#include "platform/core/Reflection.h"

namespace booster {

class SpriteRenderer;

class Animator : public Component {
  public:
    // Editor fields.
    AnimatorControllerRef controller;
    bool unscaledTime = false;  // keeps playing while the game is paused (menus)

    static void describe(TypeBuilder<Animator>& t);

    // Flags of the controller. Setting a flag the controller does not have is ignored with a
    // warning (once per name); reading one gives false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // Overall playback speed; 0 freezes the clip. Negative speeds count as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed);

    // Replaces the controller: flags that both have keep their values, the others start at the
    // new defaults, and the new default state starts on the next frame. The same controller
    // again changes nothing; none stops the animation.
    void setController(AnimatorControllerRef next);

    // For tests and tools. Empty before the first frame and without a controller.
    std::string currentStateName() const;
    int currentStateIndex() const { return state_; }
    // Seconds played in the current state's clip within the current pass.
    float stateTime() const { return static_cast<float>(time_); }
    // The frame of the current clip on show, or -1.
    int currentFrame() const;

  protected:
    void onFrame() override;

  private:
    // Takes up a controller assigned since the last look (by a scene file or setController).
    // Const so that getBool can call it; the playback state below is mutable for that reason.
    void sync() const;
    void enter(int state);
    int pickTransition() const;
    // Moves the playback on by `dt` seconds of clip and fires the events it passes.
    void advance(double dt);
    void applyPose();
    void applySpriteField(const AnimationClip& clip, int frame);
    // Fires the events of the current clip whose time lies in (from, to] — [from, to] when
    // `includeFrom` — across passes in time order; stops when a call changes the animator.
    void fireEvents(double from, double to, bool includeFrom);
    bool stillCurrent(std::uint64_t generation) const;
    void callOperation(const AnimationEvent& e);
    void applyFieldTrack(const FieldTrack& track, float t);
    void warnOnce(const std::string& what) const;

    float speed_ = 1;
    mutable AnimatorControllerRef bound_;  // the controller flags_ and state_ belong to
    mutable std::vector<char> flags_;      // by the controller's flag index
    mutable int state_ = -1;
    mutable double time_ = 0;               // within the current pass
    mutable bool playedThrough_ = false;    // the current state's clip has completed a pass
    mutable bool entered_ = false;          // the current state has shown its first pose
    mutable std::uint64_t generation_ = 0;  // bumped on every state entry and controller change
    mutable std::vector<std::string> warned_;
    FirstComponent<SpriteRenderer> spriteRenderer_;
    // Without a sprite renderer the frames go to a "sprite" field through its reader. The field
    // is looked up again only when components come or go; what the reader makes of each frame
    // of the clip on show is kept.
    struct SpriteField {
        std::uint64_t added = 0, removed = 0;  // the counts when it was looked up
        bool known = false;
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        std::uint64_t generation = 0;  // of the state whose frames are below
        std::vector<std::unique_ptr<PreparedField>> frames;
    };
    SpriteField spriteField_;
};

}  // namespace booster
