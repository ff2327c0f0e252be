#include "world/Slow_Motion.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace booster {

void Slow_Motion::describe(TypeBuilder<Slow_Motion>& t) {
    t.field("slowdownFactor", &Slow_Motion::slowdownFactor)
        .field("durationInSeconds", &Slow_Motion::durationInSeconds)
        .field("slowdownSFX", &Slow_Motion::slowdownSFX)
        .operation("ActivateSlowDown", &Slow_Motion::ActivateSlowDown);
}

void Slow_Motion::ActivateSlowDown() {
    startRoutine(ResumeAfterNSeconds());
}

void Slow_Motion::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) ActivateSlowDown();
}

// Overlapping runs are not guarded against: each slows every pitch again, and each ends with
// normal speed and the pitches from before the first run when its own wait is over.
Routine Slow_Motion::ResumeAfterNSeconds() {
    std::vector<Ref<AudioSource>> sources;
    for (AudioSource* s : engine().findAll<AudioSource>()) sources.emplace_back(s);
    ++runs_;
    for (auto& s : sources) {
        AudioSource* source = s.get();
        auto known = std::find_if(slowed_.begin(), slowed_.end(),
                                  [&](const Slowed& x) { return x.source.get() == source; });
        if (known == slowed_.end()) slowed_.push_back({s, source->pitch()});
    }

    engine().setTimeScale(slowdownFactor);
    for (auto& s : sources)
        if (AudioSource* source = s.get()) source->setPitch(source->pitch() * slowdownFactor);
    if (AudioSource* sfx = slowdownSFX.get()) {
        sfx->setPitch(1);
        sfx->play();
    }

    co_await waitRealSeconds(durationInSeconds);

    restorePitches(sources);
    if (--runs_ == 0) slowed_.clear();
    // Ending while the game is stopped (paused, or a panel over it) leaves it stopped; normal
    // speed comes once the stop is over, whatever speed the stop gives back.
    while (engine().time().timeScale == 0) co_await waitFrame();
    engine().setTimeScale(1);
}

void Slow_Motion::restorePitches(const std::vector<Ref<AudioSource>>& sources) {
    for (auto& s : sources) {
        AudioSource* source = s.get();
        if (!source) continue;
        for (const Slowed& x : slowed_)
            if (x.source.get() == source) source->setPitch(x.pitch);
    }
}

void Slow_Motion::restoreSpeed() {
    if (engine().time().timeScale != 0) engine().setTimeScale(1);
}

void Slow_Motion::onDisable() {
    // Switching the object off or removing it ends its routines; disabling only the component
    // does not, and then the runs finish by themselves.
    if (runs_ == 0 || object().activeInHierarchy()) return;
    std::vector<Ref<AudioSource>> sources;
    for (const Slowed& x : slowed_) sources.push_back(x.source);
    restorePitches(sources);
    restoreSpeed();
    runs_ = 0;
    slowed_.clear();
}

}  // namespace booster
