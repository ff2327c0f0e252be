#pragma once
// An animator controller: boolean flags, states that each play one clip, and transitions between
// states on flag conditions. Read from assets/anim/<Name>.json (format: docs/animation-format.md)
// and shared, read-only, by every Animator that plays it; the per-object playback state lives in
// the Animator.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"

namespace booster {

class Assets;
class Engine;

// Keyed values over a clip's time. Linear between keys unless `step`, where each key holds
// until the next; the first and last key hold outside them.
template <class V>
struct KeyTrack {
    std::vector<std::pair<float, V>> keys;  // in time order
    bool step = false;
    V evaluate(float t) const;
};

// A track on any editor field of a component, on this object or one below it ("Fill" or
// "Bar/Fill"). Numbers and lists of numbers (vectors, colours) interpolate; other values step.
struct FieldTrack {
    std::string object;     // path below the animator's object; empty: the object itself
    std::string component;  // registered type name
    std::string field;      // editor field name
    KeyTrack<nlohmann::json> values;
};

// Calls `operation` (with `arg`) on the components of the animator's object.
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string operation;
    Arg arg;
};

struct AnimationClip {
    std::vector<SpriteRef> frames;  // none: the clip leaves the sprite alone
    float frameRate = 12;
    bool loop = true;                        // false: the last frame holds
    float length = 0;                        // seconds of one pass
    std::optional<KeyTrack<Color>> color;    // the sprite's colour
    std::optional<KeyTrack<Vec2>> position;  // the object's local position (x, y)
    std::vector<FieldTrack> fields;
    std::vector<AnimationEvent> events;  // in time order

    // The frame shown `t` seconds into a pass (t within 0…length); -1 without frames.
    int frameAt(float t) const;
};

struct AnimatorCondition {
    int flag = 0;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool afterClip = false;                     // only once the state has played its clip through
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;  // multiplies the animator's speed
};

struct AnimatorFlag {
    std::string name;
    bool defaultValue = false;
};

class AnimatorController {
  public:
    // assets/anim/<name>.json. A missing or broken file is a LoadError naming the file and the
    // JSON path.
    static std::shared_ptr<AnimatorController> loadResource(Assets& assets, const std::string& name);
    // From a document already read; `file` names it in messages. Sprites and component types are
    // looked up through `assets` and its engine.
    static std::shared_ptr<AnimatorController> fromJson(Assets& assets, const nlohmann::json& doc,
                                                        const std::string& name, const std::string& file);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const std::vector<AnimatorFlag>& flags() const { return flags_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    // Index by name, or -1.
    int flagIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

  private:
    std::string name_, file_;
    std::vector<AnimatorFlag> flags_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;  // from-any first, then in file order
    int defaultState_ = 0;
};
using AnimatorControllerRef = std::shared_ptr<AnimatorController>;

}  // namespace booster
