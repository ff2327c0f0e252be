#pragma once
// A sound file as a clip: loaded, decoded whole and streamed to its end.
#include <vector>

#include "FuzzSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Errors.h"

namespace booster::fuzz {

inline int clip(const char* file, const std::uint8_t* data, std::size_t size) {
    quiet();
    auto path = writeScratch(file, data, size);
    try {
        auto clip = AudioClip::fromFile(path, "Fuzz");
        (void)clip->samples();
        if (auto stream = clip->openStream()) {
            std::vector<std::int16_t> piece(2 * 4096);
            for (int n = 0; n < 10000 && stream->read(piece.data(), 4096) > 0; ++n) {
            }
            stream->rewind();
            stream->read(piece.data(), 4096);
        }
    } catch (const LoadError&) {
    }
    return 0;
}

}  // namespace booster::fuzz
