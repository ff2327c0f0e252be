#pragma once
// The music and sound-effects mute switches of a settings panel: shows their state in the two
// captions, applies them to every active source of the loaded scenes and stores them. Sources
// enabled later apply the sound switch themselves (Set_Audio_State).
#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace booster {

class Audio_Settings : public Component {
  public:
    static constexpr float kMusicVolume = 0.2f;

    static void describe(TypeBuilder<Audio_Settings>& t);

    Ref<Text> toggleMusicText;
    Ref<Text> toggleSFXText;
    Ref<AudioSource> musicSource;  // may be unset
    std::int32_t isMusicDisabled = 0;
    // Shared by every settings panel and read by Set_Audio_State; 1 = sound effects muted.
    static inline std::int32_t isSoundDisabled = 0;
    std::vector<Ref<AudioSource>> audioSources;

    void ToggleMusic();
    void ToggleSFX();
    void ApplySoundSettings();

  protected:
    void onStart() override;
};

}  // namespace booster
