/*
 * Runs a small state machine over a shared, read-only controller and writes the result into the
 * object's components. Each frame first takes up a newly assigned controller, then picks at most
 * one transition, then either shows the entered state's first pose or moves the playback on, and
 * last calls the events that were passed. Flags, state and time are indexes and values that belong
 * to the bound controller, so the entry points that use them sync first. The generation count
 * tells cached frames and running event loops that the state they started with is gone.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace booster {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("unscaledTime", &Animator::unscaledTime)
        .field("speed", &Animator::speed_);
}

void Animator::sync() const {
    if (controller == bound_) return;
    // Flags that both controllers have keep their values; the rest start at their defaults.
    std::vector<char> next;
    // Reads the old flags through the old controller, so bound_ may change only after this loop.
    // With old flags {a, b} and new flags {b, c}, b moves from index 1 to index 0 and c takes its
    // default.
    if (controller) {
        next.reserve(controller->flags().size());
        for (const auto& f : controller->flags()) {
            int old = bound_ ? bound_->flagIndex(f.name) : -1;
            next.push_back(old >= 0 ? flags_[static_cast<std::size_t>(old)] : f.defaultValue);
        }
    }
    flags_ = std::move(next);
    bound_ = controller;
    // No state is entered here: -1 makes the next onFrame start from the new default state.
    state_ = -1;
    time_ = 0;
    entered_ = false;
    playedThrough_ = false;
    ++generation_;
}

void Animator::setBool(std::string_view name, bool value) {
    engine().noteActivity(engine().running(), "animate");
    sync();
    int i = bound_ ? bound_->flagIndex(name) : -1;
    if (i < 0) {
        warnOnce(std::string(bound_ ? "the animator controller " + bound_->name() + " has no flag "
                                    : "no animator controller for the flag ") +
                 std::string(name));
        return;
    }
    // Only stores the value; transitions are tested in onFrame. A flag set to true and back to
    // false between two frames therefore has no effect.
    flags_[static_cast<std::size_t>(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
    sync();
    int i = bound_ ? bound_->flagIndex(name) : -1;
    return i >= 0 && flags_[static_cast<std::size_t>(i)];
}

void Animator::setSpeed(float speed) {
    // NaN and infinity count as 0 as well, so they freeze the clip.
    speed_ = std::isfinite(speed) && speed > 0 ? speed : 0.f;
}

void Animator::setController(AnimatorControllerRef next) {
    controller = std::move(next);
    sync();
}

std::string Animator::currentStateName() const {
    sync();
    return state_ >= 0 ? bound_->states()[static_cast<std::size_t>(state_)].name : std::string();
}

int Animator::currentFrame() const {
    sync();
    if (state_ < 0) return -1;
    return bound_->states()[static_cast<std::size_t>(state_)].clip.frameAt(static_cast<float>(time_));
}

// Only resets the playback; onFrame shows the pose and fires the events at time 0 in the same
// frame.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = false;
    // A clip without length has nothing to play, and advance returns before it could set this.
    // Without this line an afterClip transition out of such a state would wait forever.
    playedThrough_ = bound_->states()[static_cast<std::size_t>(state)].clip.length <= 0;
    ++generation_;
}

// Returns the index of the first transition that may be taken, or -1. The order of the list is the
// priority; the loader puts those from any state first.
int Animator::pickTransition() const {
    const auto& ts = bound_->transitions();
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const AnimatorTransition& t = ts[i];
        if (t.from == AnimatorTransition::kAnyState) {
            // From any state never restarts the state it leads to, or it would restart forever.
            if (t.to == state_) continue;
        } else if (t.from != state_) {
            continue;
        }
        // For a looping clip this opens after the first pass and stays open until the next state
        // entry.
        if (t.afterClip && !playedThrough_) continue;
        // An empty list of conditions passes, which lets a transition with only afterClip go as
        // soon as the clip has played.
        bool all = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
            return (flags_[static_cast<std::size_t>(c.flag)] != 0) == c.value;
        });
        if (all) return static_cast<int>(i);
    }
    return -1;
}

void Animator::onFrame() {
    sync();
    if (!bound_) return;
    if (state_ < 0) {
        // The default state, or straight where the flags already point.
        state_ = bound_->defaultState();
        // state_ must already hold the default, since transitions are matched against it. No clip
        // has played yet, so afterClip transitions cannot be taken here.
        int t = pickTransition();
        enter(t >= 0 ? bound_->transitions()[static_cast<std::size_t>(t)].to : state_);
    } else if (int t = pickTransition(); t >= 0) {
        enter(bound_->transitions()[static_cast<std::size_t>(t)].to);
    }

    if (!entered_) {
        // A state shows its first pose before it moves on.
        entered_ = true;
        applyPose();
        // The range from 0 to 0 with its start included fires just the events at time 0, which
        // later steps leave out.
        fireEvents(0, 0, true);
        return;
    }
    const Time& clock = engine().time();
    const float dt = unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    const float stateSpeed = bound_->states()[static_cast<std::size_t>(state_)].speed;
    advance(static_cast<double>(dt) * speed_ * stateSpeed);
}

void Animator::advance(double dt) {
    // A paused clock gives 0. The editor field writes speed_ without the check in setSpeed, so
    // negative and non-finite steps are turned away here too.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    const AnimationClip& clip = bound_->states()[static_cast<std::size_t>(state_)].clip;
    const double length = clip.length;
    const double from = time_;
    double to = from + dt;
    if (!clip.loop || length <= 0) {
        // Holds at the end.
        if (from >= length) return;
        to = std::min(to, length);
        time_ = to;
        if (to >= length) playedThrough_ = true;
    } else {
        if (to >= length) playedThrough_ = true;
        // Only time_ wraps; `to` stays unwrapped so that fireEvents can count passes. With length
        // 0.5, from 0.4 and a step of 0.7, `to` is 1.1 and time_ becomes 0.1.
        time_ = std::fmod(to, length);
    }
    // The pose comes first, so the called operations find the object as it looks at the new time.
    // They may also change the state, so nothing here touches the clip afterwards.
    applyPose();
    fireEvents(from, to, false);
}

namespace {

// Sets an editor field from a JSON value through the field's own reader.
void applyField(Engine& engine, const std::string& file, Component& c, const FieldInfo& field,
                const Json& value) {
    // Nothing is kept between calls: the value is prepared anew each time, unlike the sprites in
    // applySpriteField.
    LoadContext ctx(engine, file);
    field.prepare(value, ctx)->apply(c, Instance({}));
}

// The first component of `o` with an editor field `name` of the given kind.
std::pair<Component*, const FieldInfo*> fieldOn(SceneObject& o, std::string_view name,
                                                std::string_view kind) {
    for (auto& c : o.components()) {
        if (!c->alive() || !c->type()) continue;
        const FieldInfo* f = c->type()->field(name);
        // A field of the right name but another kind is passed over, and the search goes on with
        // the next component.
        if (f && f->typeName == kind) return {c.get(), f};
    }
    return {nullptr, nullptr};
}

}  // namespace

void Animator::applyPose() {
    const AnimationClip& clip = bound_->states()[static_cast<std::size_t>(state_)].clip;
    const float t = static_cast<float>(time_);
    if (!clip.frames.empty() || clip.color) {
        const SpriteRef* frame =
            clip.frames.empty() ? nullptr : &clip.frames[static_cast<std::size_t>(clip.frameAt(t))];
        if (auto* r = spriteRenderer_.of(object())) {
            if (frame && r->sprite != *frame) r->sprite = *frame;  // most frames hold the sprite
            if (clip.color) r->color = clip.color->evaluate(t);
        } else {
            // No sprite renderer: an interface image (or any graphic) takes the sprite and colour
            // through its editor fields.
            try {
                if (frame) applySpriteField(clip, clip.frameAt(t));
                if (clip.color)
                    if (auto [c, f] = fieldOn(object(), "color", FieldCodec<Color>::name); c) {
                        Color v = clip.color->evaluate(t);
                        applyField(engine(), bound_->file(), *c, *f, Json::array({v.r, v.g, v.b, v.a}));
                    }
            } catch (const std::exception& e) {
                // This runs on each animated frame, so an error is logged once and the rest of the
                // pose still goes on.
                warnOnce(std::string("animated look on ") + object().name() + ": " + e.what());
            }
        }
    }
    if (clip.position) {
        Vec2 p = clip.position->evaluate(t);
        Vec3 old = object().localPosition();
        // Position tracks are flat; the depth set elsewhere is kept.
        object().setLocalPosition({p.x, p.y, old.z});
    }
    for (const FieldTrack& track : clip.fields) applyFieldTrack(track, t);
}

void Animator::applySpriteField(const AnimationClip& clip, int frame) {
    SpriteField& s = spriteField_;
    // Both counts cover more than this object, so a change elsewhere also causes a new lookup. In
    // return the raw component pointer is used only while neither count has moved.
    const std::uint64_t added = engine().componentsAdded(), removed = Tracked::removals();
    if (!s.known || s.added != added || s.removed != removed) {
        const auto [c, f] = fieldOn(object(), "sprite", FieldCodec<SpriteRef>::name);
        // Prepared values belong to one field of one component; they survive a lookup that finds
        // the same pair again.
        if (c != s.component || f != s.field) s.frames.clear();
        s = {added, removed, true, c, f, s.generation, std::move(s.frames)};
    }
    if (!s.component) return;
    // A new state entry means other frames, even when the number of frames is equal.
    if (s.generation != generation_ || s.frames.size() != clip.frames.size()) {
        s.frames.clear();
        s.frames.resize(clip.frames.size());
        s.generation = generation_;
    }
    std::unique_ptr<PreparedField>& prepared = s.frames[static_cast<std::size_t>(frame)];
    // Each frame is prepared when first shown. A looping clip of three frames prepares three
    // values and reuses them on later passes.
    if (!prepared) {
        LoadContext ctx(engine(), bound_->file());
        prepared = s.field->prepare(Json(clip.frames[static_cast<std::size_t>(frame)]->name), ctx);
    }
    prepared->apply(*s.component, Instance({}));
}

void Animator::applyFieldTrack(const FieldTrack& track, float t) {
    SceneObject* target = &object();
    if (!track.object.empty()) {
        // "Bar/Fill": a path of child names below this object.
        std::size_t start = 0;
        // For "Bar/Fill" the first slash is at 3, giving "Bar"; start becomes 4, no further slash
        // is found, and "Fill" is the last step.
        while (target && start <= track.object.size()) {
            std::size_t slash = track.object.find('/', start);
            std::string part =
                track.object.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            target = target->child(part);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        if (!target) {
            warnOnce("no object " + track.object + " below " + object().name() + " for an animated field");
            return;
        }
    }
    for (auto& c : target->components()) {
        // The first live component of the type takes the value; further ones of the same type are
        // left alone.
        if (!c->alive() || !c->type() || c->type()->name != track.component) continue;
        const FieldInfo* field = c->type()->field(track.field);
        if (!field) return;
        try {
            applyField(engine(), bound_->file(), *c, *field, track.values.evaluate(t));
        } catch (const std::exception& e) {
            warnOnce(std::string("animated field ") + track.component + "." + track.field + ": " + e.what());
        }
        return;
    }
    warnOnce("no " + track.component + " on " + target->name() + " for an animated field");
}

// The generation catches a state entered again as well as another one. Comparing the controllers
// catches one assigned straight to the public field, which sync has not taken up yet.
bool Animator::stillCurrent(std::uint64_t generation) const {
    // An event may switch the animator off, change its state or controller, or remove the object.
    return alive() && object().alive() && isActiveAndEnabled() && generation == generation_ &&
           controller == bound_;
}

void Animator::fireEvents(double from, double to, bool includeFrom) {
    const AnimationClip& clip = bound_->states()[static_cast<std::size_t>(state_)].clip;
    if (clip.events.empty()) return;
    // Keep the clip alive through the calls: one of them may replace the controller.
    const AnimatorControllerRef keep = bound_;
    const std::uint64_t generation = generation_;
    const double length = clip.length;
    const bool loops = clip.loop && length > 0;
    // Each pass of a looping clip passes every event once; a large step may cover several passes.
    const long long lastPass = loops ? static_cast<long long>(std::floor(to / length)) : 0;
    for (long long pass = 0; pass <= lastPass; ++pass) {
        for (const AnimationEvent& e : clip.events) {
            const double at = static_cast<double>(pass) * length + e.time;
            // Relies on the events being sorted by time, as the loader leaves them.
            if (at > to) break;
            // Leaving out the start keeps an event on a step's boundary from firing twice: the
            // step that ended there has already called it.
            if (at < from || (at == from && !includeFrom)) continue;
            callOperation(e);
            if (!stillCurrent(generation)) return;
        }
    }
}

void Animator::callOperation(const AnimationEvent& e) {
    // Every component of the object that has the operation hears it.
    std::vector<Component*> targets;
    // Gathered before the first call, because an operation may add or remove components and so
    // disturb the list being walked.
    for (auto& c : object().components())
        if (c->alive() && c->type() && c->type()->operation(e.operation)) targets.push_back(c.get());
    if (targets.empty()) {
        warnOnce("no component on " + object().name() + " has the operation " + e.operation +
                 " that the animation calls");
        return;
    }
    const Ref<Animator> self(this);
    for (Component* c : targets) {
        // An operation may remove this animator or the next target; either ends the round.
        if (!self || !c->alive()) return;
        if (const OperationInfo* op = c->type()->operation(e.operation)) op->call(*c, e.arg);
    }
}

void Animator::warnOnce(const std::string& what) const {
    // The whole text is the key, so two missing flags give two warnings, while one that fails on
    // each frame gives one.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    log::warn(what);
}

}  // namespace booster
