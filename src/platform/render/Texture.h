#pragma once
// Pixels to draw. A Texture is plain memory (RGBA, rows from the top) until a Renderer draws it;
// the renderer then keeps its own copy on the device, so textures can be loaded, made and
// shared without a window or SDL video, as headless runs do. A render target has no pixels of
// its own: a camera draws into it and an interface image can show it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace booster {

class Assets;

// An axis-aligned rectangle; in screen pixels x grows right and y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
};

// A size in whole pixels.
struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

class Texture {
  public:
    // Packed 0xAABBGGRR, i.e. bytes R, G, B, A in memory, as the PNG decoder delivers them.
    using Pixel = std::uint32_t;

    // Images larger than these are refused at their header, before any pixel is decoded.
    static constexpr int kMaxImageSide = 8192;
    static constexpr std::size_t kMaxImageBytes = std::size_t(128) << 20;  // e.g. 8192 x 4096

    // Reads a PNG (nothing else); a missing, undecodable or too large file is a LoadError naming
    // `displayName`.
    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file,
                                            const std::string& displayName);
    // assets/sprites/<name>.png
    static std::shared_ptr<Texture> loadResource(Assets& assets, const std::string& name);
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<Pixel> pixels,
                                               std::string name = {});
    // What a camera draws into (32-bit colour with alpha).
    static std::shared_ptr<Texture> renderTarget(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }
    const std::string& name() const { return name_; }
    // Empty for a render target.
    const std::vector<Pixel>& pixels() const { return pixels_; }
    Color pixel(int x, int y) const;
    // Replaces the pixels (same size); the renderer uploads them again before the next draw.
    void setPixels(std::vector<Pixel> pixels);

    // For the renderer's device copy: unique per texture, and bumped by every pixel change.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    Texture(int width, int height, std::vector<Pixel> pixels, bool renderTarget, std::string name);

  private:
    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
    bool renderTarget_ = false;
    std::string name_;
    std::uint64_t id_ = 0;
    std::uint64_t version_ = 0;
};
using TextureRef = std::shared_ptr<Texture>;

// The whole number of pixels under `key` of a JSON object: 0 up to the largest image side, or none
// when it is missing, not whole or out of that range.
std::optional<int> pixelCount(const nlohmann::json& object, const char* key);

constexpr Texture::Pixel packPixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Texture::Pixel(r) | Texture::Pixel(g) << 8 | Texture::Pixel(b) << 16 | Texture::Pixel(a) << 24;
}

}  // namespace booster
