// Sprite sheets: the frame list of a sheet over a small shipped image, and the frames it names.
#include "FuzzSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/render/Sprite.h"

using namespace booster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine& engine = []() -> Engine& {
        fuzz::quiet();
        // A private asset folder: the sheet under test, and an image it can use.
        auto sprites = fuzz::scratch() / "assets" / "sprites";
        std::filesystem::create_directories(sprites);
        std::filesystem::copy_file(fuzz::shippedAssets() / "fonts" / "pixel.png", sprites / "Fuzz.png",
                                   std::filesystem::copy_options::overwrite_existing);
        static Engine e{EngineConfig{fuzz::scratch() / "assets", 1, false}};
        return e;
    }();
    fuzz::writeScratch("assets/sprites/Fuzz.json", data, size);
    try {
        auto sheet = SpriteSheet::loadResource(engine.assets(), "Fuzz");
        for (auto& f : sheet->frames()) (void)f->texture->pixel(static_cast<int>(f->rect.x), static_cast<int>(f->rect.y));
    } catch (const LoadError&) {
    }
    return 0;
}
