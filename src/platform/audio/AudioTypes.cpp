/*
 * Adds AudioSource to the type registry under the name "AudioSource".
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"

namespace booster {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

}  // namespace booster
