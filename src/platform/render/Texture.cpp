/*
 * Decodes PNG files into RGBA pixels in memory, and makes textures from those, from given pixels
 * or as render targets without pixels. Loading checks the file, then the header, then the decoded
 * size, and allocates pixels only after all three. Each constructed texture takes a fresh id and
 * each replacement of its pixels raises its version, which together tell a device copy what it
 * holds and whether it is out of date.
 */
#include "platform/render/Texture.h"

#include <spng.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"

namespace booster {

namespace {
// Atomic, so textures made on different threads still get different ids; 0 is never the first one
// given out.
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw LoadError(displayName + ": image file not found");
    // Declared before the decoder and so closed after it is freed, since the decoder reads from
    // this handle.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) throw LoadError(displayName + ": image file cannot be read");
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), &spng_ctx_free);
    if (!ctx) throw LoadError(displayName + ": cannot decode image (out of memory)");
    auto fail = [&](int r) -> LoadError {
        return LoadError(displayName + ": cannot decode image (" + spng_strerror(r) + ")");
    };
    // Limits before the first byte: a hostile header may claim any size, and chunks any length.
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx.get(), 1u << 24, 1u << 24);
    if (int r = spng_set_png_file(ctx.get(), in.get())) throw fail(r);
    spng_ihdr ihdr{};
    if (int r = spng_get_ihdr(ctx.get(), &ihdr)) throw fail(r);
    std::size_t bytes = 0;
    if (int r = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes)) throw fail(r);
    // Both sides can pass their limit and the image still fail here: 8192 x 8192 at four bytes a
    // pixel is 256 MiB.
    if (bytes > kMaxImageBytes)
        throw LoadError(displayName + ": image of " + std::to_string(ihdr.width) + "x" +
                        std::to_string(ihdr.height) + " pixels is larger than an image may be");
    const int w = static_cast<int>(ihdr.width), h = static_cast<int>(ihdr.height);
    std::vector<Pixel> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The decoder writes this many bytes into px, so the two sizes must agree exactly.
    if (bytes != px.size() * sizeof(Pixel)) throw LoadError(displayName + ": cannot decode image (odd size)");
    if (int r = spng_decode_image(ctx.get(), px.data(), bytes, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        throw fail(r);
    return std::make_shared<Texture>(w, h, std::move(px), false, displayName);
}

std::shared_ptr<Texture> Texture::loadResource(Assets& assets, const std::string& name) {
    auto file = assets.path("sprites", name, ".png");
    return loadPng(file, assets.display(file));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<Pixel> pixels,
                                             std::string name) {
    // The sides are tested first because a negative one would become a huge number in the unsigned
    // product.
    if (width < 1 || height < 1 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("Texture::fromPixels: pixel count does not match the size");
    return std::make_shared<Texture>(width, height, std::move(pixels), false, std::move(name));
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, std::string name) {
    // Sides below 1 become 1, so a target made from an empty size is still a valid texture.
    return std::make_shared<Texture>(width < 1 ? 1 : width, height < 1 ? 1 : height, std::vector<Pixel>{},
                                     true, std::move(name));
}

std::optional<int> pixelCount(const nlohmann::json& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    const auto& v = object[key];
    // A number written as 3.0 is a floating-point value to the JSON library and gives none.
    if (!v.is_number_integer()) return std::nullopt;
    // Read as 64 bits: the int conversion would quietly take 4294967296 for 0.
    const auto n = v.is_number_unsigned()
                       ? static_cast<long long>(std::min<std::uint64_t>(v.get<std::uint64_t>(), 1ull << 40))
                       : v.get<long long>();
    // The cap of 2^40 lies far above the largest side, so capped values are refused here too.
    if (n < 0 || n > Texture::kMaxImageSide) return std::nullopt;
    return static_cast<int>(n);
}

Color Texture::pixel(int x, int y) const {
    if (renderTarget_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    Pixel p =
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    // Red is the lowest byte: 0xFF0000FF gives r 1, g 0, b 0, a 1.
    return {(p & 0xFF) / 255.f, (p >> 8 & 0xFF) / 255.f, (p >> 16 & 0xFF) / 255.f, (p >> 24 & 0xFF) / 255.f};
}

void Texture::setPixels(std::vector<Pixel> pixels) {
    // Only the count is compared; width and height stay, so the new pixels must use the same row
    // length.
    if (renderTarget_ || pixels.size() != pixels_.size())
        throw std::invalid_argument("Texture::setPixels: size differs from the texture's");
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace booster
