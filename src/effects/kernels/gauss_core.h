// One pass of the Gaussian blur on any 24-bit picture, without row steps:
// the arithmetic GaussBlur and FineDetail run, for previews that must give
// the same bytes on their crop.
#pragma once

#include "platform/types.h"

namespace kp::kernel {

// Rows 0 .. height - 1 lie stride bytes apart in src and dst (in the order
// the kernels see a layer's buffer rows); src and dst must not overlap. Each
// channel becomes the weighted mean of its window inside the picture, radius
// trunc(3 sigma), as a clamped, truncated byte.
void GaussPassHorizontal(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma);
void GaussPassVertical(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma);

}  // namespace kp::kernel
