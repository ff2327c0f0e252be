#include "level/Audio_Settings.h"

#include "level/StoredKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"

namespace booster {

void Audio_Settings::describe(TypeBuilder<Audio_Settings>& t) {
    t.field("toggleMusicText", &Audio_Settings::toggleMusicText)
        .field("toggleSFXText", &Audio_Settings::toggleSFXText)
        .field("musicSource", &Audio_Settings::musicSource)
        .operation("ToggleMusic", &Audio_Settings::ToggleMusic)
        .operation("ToggleSFX", &Audio_Settings::ToggleSFX)
        .operation("ApplySoundSettings", &Audio_Settings::ApplySoundSettings);
}

void Audio_Settings::onStart() {
    if (Store* store = engine().system<Store>()) {
        isMusicDisabled = store->getInt(StoredKeys::MusicDisabled);
        isSoundDisabled = store->getInt(StoredKeys::SoundDisabled);
    }
    ApplySoundSettings();
}

void Audio_Settings::ToggleMusic() {
    isMusicDisabled = isMusicDisabled == 1 ? 0 : 1;
    ApplySoundSettings();
}

void Audio_Settings::ToggleSFX() {
    isSoundDisabled = isSoundDisabled == 1 ? 0 : 1;
    ApplySoundSettings();
}

void Audio_Settings::ApplySoundSettings() {
    Engine& e = engine();
    audioSources.clear();
    if (Audio* audio = e.system<Audio>()) {
        for (AudioSource* s : audio->activeSources()) audioSources.emplace_back(s);
    } else {
        // Without the audio subsystem no list is kept for us; the same set, found directly.
        for (AudioSource* s : e.findAll<AudioSource>())
            if (s->enabled()) audioSources.emplace_back(s);
    }
    // The music keeps its own, quieter level whatever the effects switch says: the panel's music
    // source and any other playing one (a boss's chambers have their own).
    const float musicVolume = isMusicDisabled == 1 ? 0.0f : kMusicVolume;
    for (auto& ref : audioSources)
        if (AudioSource* s = ref.get())
            s->setVolume(s->music() ? musicVolume : isSoundDisabled == 1 ? 0.0f : 1.0f);
    if (AudioSource* music = musicSource.get()) music->setVolume(musicVolume);

    if (Text* t = toggleMusicText.get()) t->setText(isMusicDisabled != 0 ? "MUSIC: OFF" : "MUSIC: ON");
    if (Text* t = toggleSFXText.get()) t->setText(isSoundDisabled != 0 ? "SOUNDS: OFF" : "SOUNDS: ON");

    if (Store* store = e.system<Store>()) {
        store->setInt(StoredKeys::MusicDisabled, isMusicDisabled);
        store->setInt(StoredKeys::SoundDisabled, isSoundDisabled);
    }
}

}  // namespace booster
