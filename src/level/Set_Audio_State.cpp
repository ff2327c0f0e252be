#include "level/Set_Audio_State.h"

#include "level/Audio_Settings.h"

namespace booster {

void Set_Audio_State::onEnable() {
    if (isFirstEnable) {
        isFirstEnable = false;
        for (AudioSource* s : object().getAll<AudioSource>()) audioSources.emplace_back(s);
    }
    const float volume = Audio_Settings::isSoundDisabled == 1 ? 0.0f : 1.0f;
    for (auto& ref : audioSources)
        if (AudioSource* s = ref.get()) s->setVolume(volume);
}

}  // namespace booster
