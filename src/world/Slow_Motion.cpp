#include "world/Slow_Motion.h"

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
// time scale 1 and pitch 1 when its own wait is over.
Routine Slow_Motion::ResumeAfterNSeconds() {
    std::vector<Ref<AudioSource>> sources;
    for (AudioSource* s : engine().findAll<AudioSource>()) sources.emplace_back(s);
    ++runs_;
    slowed_.insert(slowed_.end(), sources.begin(), sources.end());

    engine().setTimeScale(slowdownFactor);
    for (auto& s : sources)
        if (AudioSource* source = s.get()) source->setPitch(source->pitch() * slowdownFactor);
    if (AudioSource* sfx = slowdownSFX.get()) {
        sfx->setPitch(1);
        sfx->play();
    }

    co_await waitRealSeconds(durationInSeconds);

    restore(sources);
    if (--runs_ == 0) slowed_.clear();
}

void Slow_Motion::restore(const std::vector<Ref<AudioSource>>& sources) {
    engine().setTimeScale(1);
    // Back to 1, not to what each had before; removed sources are skipped.
    for (auto& s : sources)
        if (AudioSource* source = s.get()) source->setPitch(1);
}

void Slow_Motion::onDisable() {
    // Switching the object off or removing it ends its routines; disabling only the component
    // does not, and then the runs finish by themselves.
    if (runs_ == 0 || object().activeInHierarchy()) return;
    restore(slowed_);
    runs_ = 0;
    slowed_.clear();
}

}  // namespace booster
