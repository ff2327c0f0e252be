/*
 * Sets the volume of the object's audio sources from the mute switches whenever it is enabled.
 */
#include "level/Set_Audio_State.h"

#include "level/Audio_Settings.h"
#include "level/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace booster {

void Set_Audio_State::onEnable() {
    // The sources are gathered once, so one added to the object after the first enable is not in
    // the list.
    if (isFirstEnable) {
        isFirstEnable = false;
        for (AudioSource* s : object().getAll<AudioSource>()) audioSources.emplace_back(s);
    }
    const float volume = Audio_Settings::isSoundDisabled == 1 ? 0.0f : 1.0f;
    const Store* store = engine().system<Store>();
    const bool musicOff = store && store->getInt(StoredKeys::MusicDisabled) == 1;
    for (auto& ref : audioSources)
        if (AudioSource* s = ref.get())
            s->setVolume(s->music() ? (musicOff ? 0.0f : Audio_Settings::kMusicVolume) : volume);
}

}  // namespace booster
