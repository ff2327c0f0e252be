// Images: a PNG decoded within its limits.
#include "FuzzSupport.h"
#include "platform/core/Errors.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    booster::fuzz::quiet();
    auto file = booster::fuzz::writeScratch("image.png", data, size);
    try {
        auto t = booster::Texture::loadPng(file, "image.png");
        // A decoded image must hold exactly one pixel per position: 2 by 3 needs 6. Both sides are
        // widened before multiplying, so a large product does not overflow int.
        if (t->pixels().size() != static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()))
            __builtin_trap();
    } catch (const booster::LoadError&) {
    }
    return 0;
}
