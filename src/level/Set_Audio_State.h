#pragma once
// Applies the sound-effects mute switch to the audio sources of its own object each time the
// object is enabled, for objects that appear after the settings were applied (spawned or
// switched on later); a music source among them takes the stored music switch instead.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace booster {

class Set_Audio_State : public Component {
  public:
    bool isFirstEnable = true;
    std::vector<Ref<AudioSource>> audioSources;

  protected:
    void onEnable() override;
};

}  // namespace booster
