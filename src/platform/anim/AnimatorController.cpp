/*
 * Turns a JSON document into an AnimatorController and evaluates the key tracks and frame times
 * that playback asks for. Loading goes in a fixed order, flags, states, default state,
 * transitions, because later parts refer to earlier ones by name and are stored as indexes. Each
 * value is checked while a scope for its place in the document is open, so an error names the
 * exact spot, and the first error ends the load. Playback can therefore rely on valid indexes,
 * non-empty tracks with keys in time order, and sorted events.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace booster {

using Json = nlohmann::json;

namespace {

// Stands for every state in a transition's "from"; no state may carry this name.
constexpr const char* kAny = "any";

float lerp(float a, float b, float f) {
    return a + (b - a) * f;
}
Color lerp(Color a, Color b, float f) {
    return {lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f), lerp(a.a, b.a, f)};
}
Vec2 lerp(Vec2 a, Vec2 b, float f) {
    return {lerp(a.x, b.x, f), lerp(a.y, b.y, f)};
}
// Mixes numbers and equally long lists of numbers; whatever does not fit steps from one key to the
// next. Halfway between [0, 10] and [10, 20] lies [5, 15].
Json lerp(const Json& a, const Json& b, float f) {
    if (a.is_number() && b.is_number()) return lerp(a.get<float>(), b.get<float>(), f);
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        Json out = Json::array();
        for (std::size_t i = 0; i < a.size(); ++i) {
            // One element that is not a number makes the whole list step, so a list is not left
            // half mixed.
            if (!a[i].is_number() || !b[i].is_number()) return a;
            out.push_back(lerp(a[i].get<float>(), b[i].get<float>(), f));
        }
        return out;
    }
    return a;  // text, flags, references: they step
}

// Reads a document with a JSON path kept for messages.
class Reader {
  public:
    Reader(Assets& assets, std::string file) : assets_(assets), ctx_(assets.engine(), std::move(file)) {}
    LoadContext& ctx() { return ctx_; }
    Assets& assets() { return assets_; }
    // Does not return, so the code after a failed check may take the value as valid.
    [[noreturn]] void fail(const std::string& m) { ctx_.fail(m); }

    void expectObject(const Json& j, const char* what) {
        if (!j.is_object()) fail(std::string("expected ") + what + ", got " + jsonTypeName(j));
    }
    // Rejects keys outside `allowed`: a misspelt key would otherwise be silently ignored.
    void onlyKeys(const Json& j, std::initializer_list<const char*> allowed) {
        for (auto& [k, v] : j.items()) {
            bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; });
            if (!ok) {
                // Opens the key's own scope so that the message points at the key and not at the
                // object around it.
                auto s = ctx_.scope(k);
                fail("unknown key \"" + k + "\"");
            }
        }
    }
    bool boolean(const Json& j) {
        if (!j.is_boolean()) fail(std::string("expected true or false, got ") + jsonTypeName(j));
        return j.get<bool>();
    }
    float number(const Json& j) { return finiteFloat(j, ctx_); }
    std::string text(const Json& j) {
        if (!j.is_string() || j.get<std::string>().empty())
            fail(std::string("expected a non-empty text, got ") + jsonTypeName(j));
        return j.get<std::string>();
    }

    // [[time, value], ...] or {"keys": [[time, value], ...], "step": true}
    template <class V, class F>
    KeyTrack<V> track(const Json& j, F readValue) {
        // Both forms end in the same list of keys; the plain list leaves the step setting at its
        // default. The result has at least one key, which readClip relies on when it takes the
        // last key's time.
        KeyTrack<V> out;
        const Json* keys = &j;
        if (j.is_object()) {
            onlyKeys(j, {"keys", "step"});
            if (j.contains("step")) {
                auto s = ctx_.scope("step");
                out.step = boolean(j["step"]);
            }
            if (!j.contains("keys")) fail("a track needs \"keys\"");
            keys = &j["keys"];
        }
        // "keys" belongs to the path only in the object form; a plain list is itself the place to
        // name.
        std::optional<LoadContext::Scope> s;
        if (j.is_object()) s.emplace(ctx_, "keys");
        if (!keys->is_array() || keys->empty()) fail("expected a non-empty list of [time, value] keys");
        for (std::size_t i = 0; i < keys->size(); ++i) {
            auto si = ctx_.scope(i);
            const Json& k = (*keys)[i];
            if (!k.is_array() || k.size() != 2) fail("expected a key [time, value]");
            float t;
            {
                // This scope closes before the value's scope opens; otherwise an error in the
                // value would be reported below the time.
                auto st = ctx_.scope(0);
                t = number(k[0]);
                if (t < 0) fail("a key's time cannot be negative");
                // Equal times are allowed and make a jump: with keys at 0, 1 and 1, the value runs
                // towards the second key and is the third from time 1 on.
                if (!out.keys.empty() && t < out.keys.back().first) fail("keys must be in time order");
            }
            auto sv = ctx_.scope(1);
            // readValue runs while the scope of the value is open, so its own errors carry the
            // full path.
            out.keys.emplace_back(t, readValue(k[1]));
        }
        return out;
    }

  private:
    Assets& assets_;
    LoadContext ctx_;
};

}  // namespace

// Outside the keys the nearest end value holds; between two keys the value is mixed, or stays at
// the earlier one when the track steps.
template <class V>
V KeyTrack<V>::evaluate(float t) const {
    if (keys.empty()) return V{};
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The last key at or before t.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
    // The two early returns above guarantee a key on both sides of t, so neither iterator leaves
    // the list.
    const auto& b = *it;
    const auto& a = *(it - 1);
    if (step || b.first <= a.first) return a.second;
    // With keys (0, 10) and (2, 20) and t = 0.5 the share is 0.25, which gives 12.5.
    return lerp(a.second, b.second, (t - a.first) / (b.first - a.first));
}
// evaluate is defined in this source file, so each value type used elsewhere needs its line here
// or it will not link.
template struct KeyTrack<Color>;
template struct KeyTrack<Vec2>;
template struct KeyTrack<nlohmann::json>;

int AnimationClip::frameAt(float t) const {
    if (frames.empty()) return -1;
    // A hair of slack so that a playback time that sums to exactly a frame boundary shows the
    // new frame despite rounding.
    int f = static_cast<int>(std::floor(t * frameRate + 1e-4f));
    // At the very end of a clip the product equals the number of frames: four frames at 8 a second
    // give 4 at 0.5 s, held at frame 3.
    return std::clamp(f, 0, static_cast<int>(frames.size()) - 1);
}

// The index is what conditions and the animator's flag values use; -1 means no such flag.
int AnimatorController::flagIndex(std::string_view name) const {
    for (std::size_t i = 0; i < flags_.size(); ++i)
        if (flags_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::loadResource(Assets& assets,
                                                                     const std::string& name) {
    auto file = assets.path("anim", name, ".json");
    std::error_code ec;
    // With the error code, a failing file check does not throw by itself and is reported as not
    // found.
    if (!std::filesystem::exists(file, ec))
        throw LoadError(assets.display(file) + ": animator controller \"" + name + "\" not found");
    Json doc = assets.readJson(file);
    return fromJson(assets, doc, name, assets.display(file));
}

namespace {

// Fills the clip from a state's object. The frame rate is read before the frames and the length
// before the events, because each is needed to work out or check what follows.
void readClip(const Json& j, AnimationClip& clip, Reader& r) {
    // "speed" is accepted but not read here: the clip shares its object with the state, and
    // fromJson reads that key.
    r.onlyKeys(j,
               {"frames", "frameRate", "loop", "length", "speed", "color", "position", "tracks", "events"});
    auto& ctx = r.ctx();
    if (j.contains("frameRate")) {
        auto s = ctx.scope("frameRate");
        clip.frameRate = r.number(j["frameRate"]);
        // The rate divides the frame count and the event frames below, so 0 must not get through.
        if (clip.frameRate <= 0) r.fail("the frame rate must be above 0");
    }
    if (j.contains("loop")) {
        auto s = ctx.scope("loop");
        clip.loop = r.boolean(j["loop"]);
    }
    if (j.contains("frames")) {
        auto s = ctx.scope("frames");
        const Json& f = j["frames"];
        if (!f.is_array()) r.fail(std::string("expected a list of sprite names, got ") + jsonTypeName(f));
        for (std::size_t i = 0; i < f.size(); ++i) {
            auto si = ctx.scope(i);
            std::string name = r.text(f[i]);
            try {
                clip.frames.push_back(r.assets().get<Sprite>(name));
            } catch (const std::exception& e) {
                r.fail(std::string("sprite \"") + name + "\" cannot be loaded: " + e.what());
            }
        }
    }
    // The length the clip gets if none is given: its longest part. Six frames at 12 a second give
    // 0.5 s, and a colour key at 0.8 s stretches that to 0.8 s.
    float natural = clip.frames.empty() ? 0.f : static_cast<float>(clip.frames.size()) / clip.frameRate;
    if (j.contains("color")) {
        auto s = ctx.scope("color");
        clip.color = r.track<Color>(j["color"], [&](const Json& v) {
            Color c;
            FieldCodec<Color>::prepare(v, c, ctx);
            return c;
        });
        natural = std::max(natural, clip.color->keys.back().first);
    }
    if (j.contains("position")) {
        auto s = ctx.scope("position");
        clip.position = r.track<Vec2>(j["position"], [&](const Json& v) {
            Vec2 p;
            FieldCodec<Vec2>::prepare(v, p, ctx);
            return p;
        });
        natural = std::max(natural, clip.position->keys.back().first);
    }
    if (j.contains("tracks")) {
        auto s = ctx.scope("tracks");
        const Json& list = j["tracks"];
        if (!list.is_array()) r.fail(std::string("expected a list of tracks, got ") + jsonTypeName(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto si = ctx.scope(i);
            const Json& t = list[i];
            r.expectObject(t, "a track {\"component\", \"field\", \"keys\"}");
            r.onlyKeys(t, {"object", "component", "field", "keys", "step"});
            FieldTrack track;
            if (t.contains("object")) {
                auto so = ctx.scope("object");
                track.object = r.text(t["object"]);
            }
            // Type and field are looked up while loading, so a misspelt name fails here and not in
            // the middle of playback.
            const TypeInfo* type = nullptr;
            const FieldInfo* field = nullptr;
            {
                auto sc = ctx.scope("component");
                if (!t.contains("component")) r.fail("a track needs the component type");
                track.component = r.text(t["component"]);
                type = ctx.types().find(track.component);
                if (!type) r.fail("unknown component type \"" + track.component + "\"");
            }
            {
                auto sf = ctx.scope("field");
                if (!t.contains("field")) r.fail("a track needs the field name");
                track.field = r.text(t["field"]);
                field = type->field(track.field);
                if (!field) r.fail(track.component + " has no field \"" + track.field + "\"");
                // A prepared reference has no values in between and belongs to a scene, while a
                // controller is loaded apart from any one object.
                if (field->typeName == std::string("object") || field->typeName == std::string("component"))
                    r.fail("references to objects cannot be animated");
            }
            // Rebuilt as an object with only the keys that the track reader accepts; it would
            // reject "component" and "field". Missing "keys" become null, which it refuses as not
            // being a list.
            Json keys = Json::object();
            keys["keys"] = t.contains("keys") ? t["keys"] : Json();
            if (t.contains("step")) keys["step"] = t["step"];
            const bool isColor = field->typeName == std::string(FieldCodec<Color>::name);
            track.values = r.track<Json>(keys, [&](const Json& v) {
                // The prepared result is dropped; the call is here for the error it raises on a
                // bad value.
                field->prepare(v, ctx);  // the field's own reader checks the value
                if (isColor) {
                    // Keep colours as numbers so that they interpolate.
                    Color c;
                    FieldCodec<Color>::prepare(v, c, ctx);
                    // The same four-number form for each key lets the JSON mixing work on every
                    // channel.
                    return Json::array({c.r, c.g, c.b, c.a});
                }
                return v;
            });
            natural = std::max(natural, track.values.keys.back().first);
            clip.fields.push_back(std::move(track));
        }
    }
    if (j.contains("length")) {
        auto s = ctx.scope("length");
        // A given length replaces the natural one and may be shorter, cutting the clip, or longer,
        // holding the last values until the end.
        clip.length = r.number(j["length"]);
        if (clip.length < 0) r.fail("the length cannot be negative");
    } else {
        clip.length = natural;
    }
    if (j.contains("events")) {
        auto s = ctx.scope("events");
        const Json& list = j["events"];
        if (!list.is_array()) r.fail(std::string("expected a list of events, got ") + jsonTypeName(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto si = ctx.scope(i);
            const Json& e = list[i];
            r.expectObject(e, "an event {\"frame\" or \"time\", \"operation\"}");
            r.onlyKeys(e, {"frame", "time", "operation", "arg"});
            AnimationEvent ev;
            // Equal answers mean that both are there or neither is.
            if (e.contains("frame") == e.contains("time"))
                r.fail("an event needs either \"frame\" or \"time\"");
            if (e.contains("frame")) {
                auto sf = ctx.scope("frame");
                if (!e["frame"].is_number_integer()) r.fail("expected a whole frame number");
                long long frame = e["frame"].get<long long>();
                // One past the last frame is the clip's end.
                if (clip.frames.empty()) r.fail("a frame event needs a clip with frames; use \"time\"");
                // With four frames at 8 a second, frame 4 is allowed and lies at 0.5 s, the
                // natural end.
                if (frame < 0 || frame > static_cast<long long>(clip.frames.size()))
                    r.fail("frame " + std::to_string(frame) + " is outside the clip's 0…" +
                           std::to_string(clip.frames.size()));
                ev.time = static_cast<float>(frame) / clip.frameRate;
            } else {
                auto st = ctx.scope("time");
                ev.time = r.number(e["time"]);
                // The small slack accepts a time written as the clip's end that differs from the
                // computed length by rounding.
                if (ev.time < 0 || ev.time > clip.length + 1e-6f)
                    r.fail("the time lies outside the clip (0…" + std::to_string(clip.length) + " s)");
            }
            {
                auto so = ctx.scope("operation");
                if (!e.contains("operation")) r.fail("an event needs the operation to call");
                ev.operation = r.text(e["operation"]);
            }
            if (e.contains("arg")) {
                auto sa = ctx.scope("arg");
                ev.arg = prepareArg(e["arg"], r.ctx());
            }
            // Playback stops or wraps at the length, so a later event would be missed or shifted.
            // With four frames at 8 a second and a given length of 0.3, frame 3 at 0.375 s moves
            // to 0.3 s.
            ev.time = std::min(ev.time, clip.length);
            clip.events.push_back(std::move(ev));
        }
        // The animator stops looking at the first event beyond the current time, so order matters.
        // The stable sort calls events of equal time in the order of the file.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
}

}  // namespace

// Builds the whole controller or throws; a half-read one is not returned.
std::shared_ptr<AnimatorController> AnimatorController::fromJson(Assets& assets, const Json& doc,
                                                                 const std::string& name,
                                                                 const std::string& file) {
    Reader r(assets, file);
    auto& ctx = r.ctx();
    auto c = std::make_shared<AnimatorController>();
    c->name_ = name;
    c->file_ = file;
    r.expectObject(doc, "an object with \"states\"");
    r.onlyKeys(doc, {"flags", "states", "defaultState", "transitions"});

    if (doc.contains("flags")) {
        auto s = ctx.scope("flags");
        r.expectObject(doc["flags"], "an object of flag names and their default values");
        // The JSON library walks an object's keys sorted by name, so flag and state indexes follow
        // the names and not the order in the file.
        for (auto& [k, v] : doc["flags"].items()) {
            auto sk = ctx.scope(k);
            c->flags_.push_back({k, r.boolean(v)});
        }
    }

    {
        auto s = ctx.scope("states");
        // Checked inside the scope, so a missing section is reported under its own name.
        if (!doc.contains("states")) r.fail("a controller needs at least one state");
        const Json& states = doc["states"];
        r.expectObject(states, "an object of states by name");
        if (states.empty()) r.fail("a controller needs at least one state");
        for (auto& [k, v] : states.items()) {
            auto sk = ctx.scope(k);
            if (k == kAny) r.fail("\"any\" is reserved for transitions from any state");
            r.expectObject(v, "a state with its clip");
            AnimatorState st;
            st.name = k;
            if (v.contains("speed")) {
                auto sp = ctx.scope("speed");
                st.speed = r.number(v["speed"]);
                // Zero is allowed: such a state stays on its first pose until a transition leaves
                // it.
                if (st.speed < 0) r.fail("a state's speed cannot be negative");
            }
            // The clip's keys lie directly in the state's object, so the same value is handed on.
            readClip(v, st.clip, r);
            c->states_.push_back(std::move(st));
        }
    }

    if (doc.contains("defaultState")) {
        auto s = ctx.scope("defaultState");
        std::string d = r.text(doc["defaultState"]);
        // Needs the finished list of states, since the index is looked up in it.
        c->defaultState_ = c->stateIndex(d);
        if (c->defaultState_ < 0) r.fail("unknown state \"" + d + "\"");
    } else if (c->states_.size() > 1) {
        r.fail("a controller with several states needs \"defaultState\"");
    }

    if (doc.contains("transitions")) {
        auto s = ctx.scope("transitions");
        const Json& list = doc["transitions"];
        if (!list.is_array())
            r.fail(std::string("expected a list of transitions, got ") + jsonTypeName(list));
        // Kept apart so that those from any state come first in the final list and win when
        // several fit. Within each group the order of the file decides.
        std::vector<AnimatorTransition> fromAny, fromState;
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto si = ctx.scope(i);
            const Json& t = list[i];
            r.expectObject(t, "a transition {\"from\", \"to\", \"when\"}");
            r.onlyKeys(t, {"from", "to", "when", "afterClip"});
            AnimatorTransition tr;
            auto stateRef = [&](const char* key, bool allowAny) {
                auto sk = ctx.scope(key);
                if (!t.contains(key)) r.fail(std::string("a transition needs \"") + key + "\"");
                std::string n = r.text(t[key]);
                // Only "from" may be "any". As a target it falls through to the lookup and fails,
                // because no state can have that name.
                if (allowAny && n == kAny) return AnimatorTransition::kAnyState;
                int idx = c->stateIndex(n);
                if (idx < 0) r.fail("unknown state \"" + n + "\"");
                return idx;
            };
            tr.from = stateRef("from", true);
            tr.to = stateRef("to", false);
            if (t.contains("when")) {
                auto sw = ctx.scope("when");
                r.expectObject(t["when"], "an object of flag names and the values they must have");
                for (auto& [k, v] : t["when"].items()) {
                    auto sk = ctx.scope(k);
                    // Resolved once here, so the animator tests conditions by index without
                    // comparing names.
                    int flag = c->flagIndex(k);
                    if (flag < 0) r.fail("unknown flag \"" + k + "\"");
                    tr.conditions.push_back({flag, r.boolean(v)});
                }
            }
            if (t.contains("afterClip")) {
                auto sa = ctx.scope("afterClip");
                tr.afterClip = r.boolean(t["afterClip"]);
            }
            // Such a transition would be taken on every frame.
            if (tr.conditions.empty() && !tr.afterClip)
                r.fail("a transition needs conditions (\"when\") or \"afterClip\": true");
            (tr.from == AnimatorTransition::kAnyState ? fromAny : fromState).push_back(std::move(tr));
        }
        c->transitions_ = std::move(fromAny);
        c->transitions_.insert(c->transitions_.end(), fromState.begin(), fromState.end());
    }
    return c;
}

}  // namespace booster
