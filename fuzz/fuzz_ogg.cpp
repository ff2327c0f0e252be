/*
 * Feeds each input to the shared clip routine as an .ogg file.
 */
#include "ClipTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return booster::fuzz::clip("clip.ogg", data, size);
}
