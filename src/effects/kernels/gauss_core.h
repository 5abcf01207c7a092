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

// The part of a picture a box pass writes; right and bottom exclusive,
// inside the picture.
struct GaussBox {
  int left, top, right, bottom;
};

// The region blur's passes: only the box is written, its windows read the
// whole picture; the weights are exp(-k^2 / (2 sigma^2)) in double, one
// weight for a sigma that is not positive. Each mean gets 2^-20 of a level
// before it is truncated, so a window of one value gives exactly that value
// (the whole-picture passes add nothing). One abortable step per box row
// (horizontal) or column (vertical); false when a step stopped the pass, the
// rows or columns before it done.
bool GaussBoxPassHorizontal(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma,
                            const GaussBox& box);
bool GaussBoxPassVertical(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma,
                          const GaussBox& box);

}  // namespace kp::kernel
