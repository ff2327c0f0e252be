#pragma once
// The last steps of a frame done on the picture's own pixels (32-bit ARGB, the device format),
// for the offscreen image, where SDL's software renderer would otherwise do them with its
// general scaler and blenders: the retro filter and the whole-number enlargement. The retro
// filter's numbers are those of the passes a window's renderer makes on the GPU, so both show
// the same picture.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Texture.h"

namespace booster {

class PostProcessLayer;

// How much each pixel of a `size` picture is darkened by the filter's scanlines and vignette,
// 0..255 (as one black layer's alpha: both only darken, so their coverages combine as
// 1 - (1 - a)(1 - b)).
std::vector<std::uint8_t> shadeCoverage(PixelSize size, float scanlines, float vignette);

// The filter applied to `pixels` (rows of size.width, no padding): the colour bleed, then the
// shade. `shade` is shadeCoverage() for the same size, or empty for none.
void applyRetroFilter(std::span<std::uint32_t> pixels, PixelSize size, const PostProcessLayer& filter,
                      std::span<const std::uint8_t> shade);

// Copies `src` (rows of size.width) into `dst` (rows `dstPitch` bytes apart), every pixel
// `ratio` × `ratio` times.
void upscaleWhole(const std::uint32_t* src, PixelSize size, int ratio, std::uint32_t* dst, int dstPitch);

}  // namespace booster
