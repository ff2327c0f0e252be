/*
 * Works on frames as arrays of 32-bit ARGB pixels: computes a darkening mask, applies the retro
 * filter in place and enlarges the result by a whole factor. shadeCoverage() depends only on the
 * size and two strengths, so its mask can serve many frames of that size; applyRetroFilter() takes
 * it as input. The filter uses integer steps that round down, while the mask is computed in floats
 * and rounded to bytes once.
 */
#include "platform/render/FramePixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/PostProcessLayer.h"

namespace booster {

namespace {
// Clamped before scaling, so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::vector<std::uint8_t> shadeCoverage(PixelSize size, float scanlines, float vignette) {
    const float scan = std::clamp(scanlines, 0.0f, 1.0f), vig = std::clamp(vignette, 0.0f, 1.0f);
    std::vector<std::uint8_t> out(std::size_t(size.width) * std::size_t(size.height));
    const float cx = float(size.width) / 2, cy = float(size.height) / 2;
    for (int y = 0; y < size.height; ++y) {
        const float line = (y % 2 == 1) ? scan : 0.0f;
        std::uint8_t* row = &out[std::size_t(y) * std::size_t(size.width)];
        for (int x = 0; x < size.width; ++x) {
            // Measured from the pixel's centre and divided by half the size, so both axes run from
            // -1 to 1 and the vignette stretches with the picture.
            const float dx = (float(x) + 0.5f - cx) / cx, dy = (float(y) + 0.5f - cy) / cy;
            const float r = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);  // 0 at the centre, 1 in a corner
            // Nothing darkens within 0.45 of the way to a corner. From there a smooth step rises
            // to full strength: r 0.725 gives t 0.5 and half the vignette.
            const float t = std::clamp((r - 0.45f) / 0.55f, 0.0f, 1.0f);
            const float v = vig * t * t * (3 - 2 * t);
            // A scanline of 0.2 over a vignette of 0.5 lets 0.8 * 0.5 = 0.4 through, so the
            // coverage is 0.6, stored as 153.
            row[x] = channel(1 - (1 - line) * (1 - v));
        }
    }
    return out;
}

void applyRetroFilter(std::span<std::uint32_t> pixels, PixelSize size, const PostProcessLayer& f,
                      std::span<const std::uint8_t> shade) {
    const std::size_t w = std::size_t(size.width);
    // The colour bleed adds a faint copy of the picture's red shifted right and of its blue shifted
    // left, as an additive pass with that alpha would: in steps of 1/255, rounded down.
    const float bleed = std::clamp(f.colorBleed, 0.0f, 1.0f);
    const int d = f.bleedPixels;
    const std::uint32_t amount = channel(bleed * 0.5f);
    std::vector<std::uint32_t> row;
    // An empty row means no bleed below; a shift as wide as the picture would find no source
    // pixel.
    if (amount > 0 && d != 0 && std::abs(d) < size.width) row.resize(w);
    for (int y = 0; y < size.height; ++y) {
        std::uint32_t* p = &pixels[std::size_t(y) * w];
        if (!row.empty()) {
            // Sources are read from this copy, since p changes as the loop goes and bled colour
            // would otherwise bleed again.
            std::memcpy(row.data(), p, w * 4);
            for (int x = 0; x < size.width; ++x) {
                std::uint32_t r = p[x] >> 16 & 0xFF, b = p[x] & 0xFF;
                if (const int from = x - d; from >= 0 && from < size.width) {
                    // The source's own alpha scales the bleed. An opaque source with red 200 and
                    // amount 128 adds 200 * 128 / 255 = 100, and the sum stops at 255.
                    const std::uint32_t s = row[std::size_t(from)], a = (s >> 24) * amount / 255;
                    r = std::min(255u, r + (s >> 16 & 0xFF) * a / 255);
                }
                if (const int from = x + d; from >= 0 && from < size.width) {
                    const std::uint32_t s = row[std::size_t(from)], a = (s >> 24) * amount / 255;
                    b = std::min(255u, b + (s & 0xFF) * a / 255);
                }
                // Alpha and green stay as they were.
                p[x] = (p[x] & 0xFF00FF00u) | r << 16 | b;
            }
        }
        if (shade.empty()) continue;
        const std::uint8_t* s = &shade[std::size_t(y) * w];
        for (std::size_t x = 0; x < w; ++x) {
            // A shade of 51 keeps 204 of 255, so a channel of 100 becomes 80; alpha is not
            // touched.
            const std::uint32_t keep = 255u - s[x], c = p[x];
            p[x] = (c & 0xFF000000u) | ((c >> 16 & 0xFF) * keep / 255) << 16 |
                   ((c >> 8 & 0xFF) * keep / 255) << 8 | (c & 0xFF) * keep / 255;
        }
    }
}

// dst needs room for height * ratio rows, and dstPitch must be at least width * ratio * 4 bytes.
// Rows are found through a byte pointer because the pitch may include padding.
void upscaleWhole(const std::uint32_t* src, PixelSize size, int ratio, std::uint32_t* dst, int dstPitch) {
    const std::size_t w = std::size_t(size.width), outW = w * std::size_t(ratio);
    auto* out = reinterpret_cast<std::uint8_t*>(dst);
    for (int y = 0; y < size.height; ++y) {
        const std::uint32_t* s = src + std::size_t(y) * w;
        auto* first = reinterpret_cast<std::uint32_t*>(out + std::size_t(y * ratio) * std::size_t(dstPitch));
        // One row widened, then copied down: each output byte is written once.
        if (ratio == 1) {
            std::memcpy(first, s, w * 4);
        } else if (ratio == 2) {
            for (std::size_t x = 0; x < w; ++x) first[2 * x] = first[2 * x + 1] = s[x];
        } else if (ratio == 3) {
            for (std::size_t x = 0; x < w; ++x) first[3 * x] = first[3 * x + 1] = first[3 * x + 2] = s[x];
        } else {
            for (std::size_t x = 0; x < w; ++x) std::fill_n(first + x * std::size_t(ratio), ratio, s[x]);
        }
        // Row 0 of the block is already filled; copying outW pixels leaves any padding alone.
        for (int k = 1; k < ratio; ++k)
            std::memcpy(out + std::size_t(y * ratio + k) * std::size_t(dstPitch), first, outW * 4);
    }
}

}  // namespace booster
