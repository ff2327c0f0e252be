#pragma once
// The mixer on OpenAL Soft. Internal to the audio folder: game code goes through AudioSource.
#include <memory>
#include <string>

#include "platform/audio/Audio.h"

namespace booster {

// Opens `device` (empty: the default). None, with `error` saying why, when no device opens.
std::unique_ptr<AudioOutput> openOpenAlOutput(const std::string& device, std::string& error);

}  // namespace booster
