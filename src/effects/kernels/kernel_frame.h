// The frame every effect kernel runs in: it reads srcPixels and writes
// pixels (allocated zero-filled when absent), takes one row step per
// processed row, seeds the generator with 0 when it draws, and, when
// abortable, tests the busy flag at the start of every row.
#pragma once

#include <cstddef>

#include "effects/kernels/axis_mirror.h"
#include "effects/kernels/pixel_at.h"
#include "image/KpImage.h"
#include "platform/host.h"
#include "platform/msrand.h"
#include "platform/numeric.h"
#include "platform/types.h"

namespace kp::kernel {

struct Colour {
  BYTE r, g, b;
};

// Splits a 0x00BBGGRR value; the top byte is ignored.
inline Colour Unpack(COLORREF c) { return Colour{GetRValue(c), GetGValue(c), GetBValue(c)}; }

inline void EnsurePixels(CKpImage& img) {
  if (!img.pixels) img.pixels = img.AllocLayer();
}

// Starts a kernel: without a source there is nothing to read, so it does
// nothing at all; otherwise the current layer is made to exist. Kernels test
// their own arguments first, so a refused call allocates nothing.
inline bool BeginKernel(CKpImage& img) {
  if (!img.srcPixels) return false;
  EnsurePixels(img);
  return true;
}

inline bool Inside(const CKpImage& img, int x, int row) { return x >= 0 && x < img.width && row >= 0 && row < img.height; }

// Rows 0 .. height - 1, one standard row step (progress + n) before each.
// Always inlined: the row's work then sees its caller's values as its own
// and keeps them in registers, even where the caller is a shared walk.
template <class F>
[[gnu::always_inline]] inline void ForEachRow(int height, F&& f, int n = 1) {
  for (int row = 0; row < height; ++row) {
    RowStep step(n);
    f(row);
  }
}

// The same with the abortable step instead; false when the user stopped it.
template <class F>
bool ForEachRowAbortable(int height, F&& f) {
  for (int row = 0; row < height; ++row) {
    if (!AbortableRowStep()) return false;
    f(row);
  }
  return true;
}

// The standard row step split around the row's work, for walks that take
// the step and the row's work from separate callbacks.
struct BeginRowStep {
  bool operator()(int) const {
    StepRowProgress(1);
    return true;
  }
};
struct EndOfRowStep {
  void operator()(int) const { EndRowStep(); }
};
// The abortable step in the same shape (nothing to end).
struct AbortableStep {
  bool operator()(int) const { return AbortableRowStep(); }
};

// The mirror rule for displaced sources: (x+dx, row+dy), (x+dx, row-dy),
// (x-dx, row+dy), (x-dx, row-dy); the first inside wins. False when none is.
inline bool MirrorSource(const CKpImage& img, int x, int row, int dx, int dy, int& sx, int& sy) {
  return FirstInside(x, row, dx, dy, img.width, img.height, sx, sy);
}

// The frame of the kernels that draw for every pixel: modulus divides the
// draws, so below 1 nothing is drawn or written; otherwise the generator is
// seeded with 0 and f(x, row) runs for every pixel of every row, columns
// from the left, with the standard row step before each row.
template <class F>
void ForEachSeededPixel(CKpImage& img, int modulus, F&& f) {
  if (modulus < 1 || !BeginKernel(img)) return;
  kp::srand(0);
  ForEachRow(img.height, [&](int row) {
    const int width = img.width;
    for (int x = 0; x < width; ++x) f(x, row);
  });
}

// rand() mod size - size/2: one step further on the negative side for an
// even size.
inline int CentredDraw(int size) { return kp::rand() % size - size / 2; }

// The spray walk: every pixel draws its row offset, then its column offset,
// and gets f(x, row, dx, dy).
template <class F>
void ForEachSprayPixel(CKpImage& img, int size, F&& f) {
  ForEachSeededPixel(img, size, [&](int x, int row) {
    const int dy = CentredDraw(size);
    const int dx = CentredDraw(size);
    f(x, row, dx, dy);
  });
}

// The spray walk with the mirror rule: every pixel that finds a source at
// its offsets gets write(pixel, source pixel); the others are left alone.
template <class Write>
void SprayFromMirroredSource(CKpImage& img, int size, Write&& write) {
  const int stride = img.Stride();
  ForEachSprayPixel(img, size, [&](int x, int row, int dx, int dy) {
    int sx, sy;
    if (MirrorSource(img, x, row, dx, dy, sx, sy))
      write(PixelAt(img.pixels, stride, x, row), PixelAt(static_cast<const BYTE*>(img.srcPixels), stride, sx, sy));
  });
}

}  // namespace kp::kernel
