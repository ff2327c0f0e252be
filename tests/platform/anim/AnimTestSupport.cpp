/*
 * Builds the small asset folder the animator tests load from, and the engine that reads it. The
 * sheet is written before the engine is constructed; the component types are registered after.
 * Controller texts are saved as files and loaded back by name, so the tests go through real asset
 * loading, and a running counter keeps those names distinct.
 */
#include "AnimTestSupport.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fstream>

#include "platform/core/Errors.h"

namespace booster::test {

void writeSheet(const std::filesystem::path& assetsRoot, const std::string& name, int count) {
    std::filesystem::create_directories(assetsRoot / "sprites");
    std::vector<unsigned char> px(static_cast<std::size_t>(count) * 4, 255);
    std::string frames;
    for (int i = 0; i < count; ++i) {
        // Only red varies: 0, 60, 120, 180 for four frames. From a sixth frame on it would wrap,
        // 300 becoming 44.
        px[static_cast<std::size_t>(i) * 4] = static_cast<unsigned char>(i * 60);
        if (i) frames += ",";
        frames += R"({"name": "f)" + std::to_string(i) + R"(", "x": )" + std::to_string(i) +
                  R"(, "y": 0, "w": 1, "h": 1})";
    }
    auto png = assetsRoot / "sprites" / (name + ".png");
    ASSERT_NE(stbi_write_png(png.string().c_str(), count, 1, 4, px.data(), count * 4), 0);
    std::ofstream(assetsRoot / "sprites" / (name + ".json"))
        << R"({"pixelsPerUnit": 1, "frames": [)" << frames << "]}";
}

AnimFixture::AnimFixture()
    : root(dir.path() / "assets"), engine([this] {
          writeSheet(dir.path() / "assets", "t", 4);
          return EngineConfig{dir.path() / "assets", 1, false};
      }()) {
    registerAnimTypes(engine.types());
    registerRenderTypes(engine.types());
    engine.types().add<EventLog>("EventLog");
    engine.types().add<EchoLog>("EchoLog");
    engine.types().add<Swatch>("Swatch");
}

void AnimFixture::writeController(const std::string& name, const std::string& json) {
    dir.write("assets/anim/" + name + ".json", json);
}

std::string AnimFixture::loadError(const std::string& json) {
    // A new name for each call, so an earlier load cannot answer for this text.
    const std::string name = "Broken" + std::to_string(made_++);
    writeController(name, json);
    try {
        load(name);
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

Animator& AnimFixture::make(const std::string& controllerJson, const std::string& name, bool withRenderer) {
    // Only the file name is numbered: two calls with the default name write C0 and C1, but both
    // objects are called "C".
    const std::string file = name + std::to_string(made_++);
    writeController(file, controllerJson);
    auto c = load(file);
    auto& o = engine.createObject(name);
    if (withRenderer) o.add<SpriteRenderer>();
    o.add<EventLog>();
    auto& a = o.add<Animator>();
    a.setController(c);
    return a;
}

std::string AnimFixture::shown(Animator& a) {
    const auto& s = renderer(a).sprite;
    // Drops the sheet's name: "t/f2" gives "f2". Without a slash, npos + 1 wraps to 0 and the
    // whole name is returned.
    return s ? s->name.substr(s->name.find('/') + 1) : "";
}

}  // namespace booster::test
