#include "platform/render/Texture.h"

#include <stb_image.h>

#include <atomic>
#include <cstring>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"

namespace booster {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<Pixel> pixels, bool renderTarget, std::string name)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      renderTarget_(renderTarget),
      name_(std::move(name)),
      id_(nextTextureId++) {}

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& file, const std::string& displayName) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) throw LoadError(displayName + ": image file not found");
        throw LoadError(displayName + ": cannot decode image (" + stbi_failure_reason() + ")");
    }
    std::vector<Pixel> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::memcpy(px.data(), data, px.size() * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(px), false, displayName);
}

std::shared_ptr<Texture> Texture::loadResource(Assets& assets, const std::string& name) {
    auto file = assets.path("sprites", name, ".png");
    return loadPng(file, assets.display(file));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<Pixel> pixels,
                                             std::string name) {
    if (width < 1 || height < 1 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("Texture::fromPixels: pixel count does not match the size");
    return std::make_shared<Texture>(width, height, std::move(pixels), false, std::move(name));
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, std::string name) {
    return std::make_shared<Texture>(width < 1 ? 1 : width, height < 1 ? 1 : height, std::vector<Pixel>{},
                                     true, std::move(name));
}

Color Texture::pixel(int x, int y) const {
    if (renderTarget_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    Pixel p =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    return {(p & 0xFF) / 255.f, (p >> 8 & 0xFF) / 255.f, (p >> 16 & 0xFF) / 255.f, (p >> 24 & 0xFF) / 255.f};
}

void Texture::setPixels(std::vector<Pixel> pixels) {
    if (renderTarget_ || pixels.size() != pixels_.size())
        throw std::invalid_argument("Texture::setPixels: size differs from the texture's");
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace booster
