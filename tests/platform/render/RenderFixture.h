#pragma once
// Small scenes drawn into a software-rendered image: an asset folder in a temporary directory
// with a sheet of solid-coloured test sprites, and an engine with an offscreen renderer.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Support.h"

namespace booster::test {

constexpr Texture::Pixel kR = packPixel(255, 0, 0), kG = packPixel(0, 255, 0), kB = packPixel(0, 0, 255),
                         kW = packPixel(255, 255, 255), kY = packPixel(255, 255, 0);

inline bool near(Color a, Color b, float tol = 0.02f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}
inline std::string str(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1},
    kBlack{0, 0, 0, 1}, kYellow{1, 1, 0, 1};

// Writes a PNG of packed pixels. A write that fails (a full temporary disk) stops the test there,
// named, instead of leaving a broken sheet that reads as wrongly drawn pixels.
inline void writePng(const std::filesystem::path& file, int w, int h, const std::vector<Texture::Pixel>& px) {
    std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.string().c_str(), w, h, 4, px.data(), w * 4))
        throw std::runtime_error("cannot write the test image " + file.string());
}

class RenderScene : public ::testing::Test {
  protected:
    // The "test" sheet, 4 pixels per unit:
    //   quad: 4x4, quadrants red (top-left), blue (top-right), green (bottom-left), white.
    //   white, red, blue: 4x4 solid.   dot: 1x1 yellow.
    void SetUp() override {
        root = dir.path() / "assets";
        std::vector<Texture::Pixel> px(16 * 4, 0);
        auto put = [&](int x, int y, Texture::Pixel p) { px[std::size_t(y * 16 + x)] = p; };
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                put(x, y, y < 2 ? (x < 2 ? kR : kB) : (x < 2 ? kG : kW));
                put(4 + x, y, kW);
                put(8 + x, y, kR);
                put(12 + x, y, kB);
            }
        writePng(root / "sprites" / "test.png", 16, 4, px);
        writePng(root / "sprites" / "dot.png", 1, 1, {kY});
        dir.write("assets/sprites/test.json", R"({"pixelsPerUnit": 4, "frames": [
            {"name": "quad", "x": 0, "y": 0, "w": 4, "h": 4},
            {"name": "white", "x": 4, "y": 0, "w": 4, "h": 4},
            {"name": "red", "x": 8, "y": 0, "w": 4, "h": 4},
            {"name": "blue", "x": 12, "y": 0, "w": 4, "h": 4}]})");
        dir.write("assets/sprites/dot.json",
                  R"({"pixelsPerUnit": 4, "frames": [{"name": "dot", "x": 0, "y": 0, "w": 1, "h": 1}]})");
        std::filesystem::create_directories(root / "fonts");
        for (const char* f : {"pixel.png", "pixel.json"})
            std::filesystem::copy_file(assetsDir() / "fonts" / f, root / "fonts" / f);
    }

    // An engine drawing into a w×h image, with a camera at the origin showing `halfHeight`
    // units above and below (16×16 and 2 give 4 image pixels per unit: one per art pixel).
    void start(int w = 16, int h = 16, float halfHeight = 2) {
        engine = std::make_unique<Engine>(EngineConfig{root, 1, false});
        registerRenderTypes(engine->types());
        renderer = &engine->addSystem<Renderer>(*engine, RenderConfig{RenderBackend::Offscreen, w, h});
        renderer->setDebugLines(false);
        auto& camObj = engine->createObject("Main Camera");
        camera = &camObj.add<Camera>();
        camera->orthographicSize = halfHeight;
        camera->backgroundColor = kBlack;
    }

    SpriteRenderer& sprite(const std::string& name, Vec3 at = {}, int order = 0) {
        auto& o = engine->createObject(name);
        o.setPosition(at);
        auto& sr = o.add<SpriteRenderer>();
        sr.sprite = engine->assets().get<Sprite>(name);
        sr.sortingOrder = order;
        return sr;
    }

    Color px(int x, int y) { return renderer->readPixel(x, y); }
    void frame() { engine->frame(0.02); }

    TempDir dir;
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

}  // namespace booster::test
