// The walks of the printed-matter dithers: the ordered threshold walk and
// the gathered error diffusion with its copied frame. The per-pixel
// arithmetic, levels and guards stay with each kernel.
#pragma once

#include <cstddef>
#include <vector>

#include "effects/kernels/kernel_pixels.h"

namespace kp::kernel {

// write(pixel, source pixel, threshold) for every pixel with the n x n
// matrix (row-major); the threshold follows the buffer row, so the pattern
// is anchored at the bottom-left corner. n is a divisor: without a matrix of
// at least one entry nothing is done.
template <class Write>
void OrderedDither(CKpImage& img, const int* matrix, int n, Write&& write) {
  if (!matrix || n < 1 || !BeginKernel(img)) return;
  const int stride = img.Stride();
  ForEachRow(img.height, [&](int row) {
    // Locals, so that the pixel writes cannot be taken to change them.
    const int size = n;
    const int width = img.width;
    const int* thresholds = matrix + static_cast<std::size_t>(row % size) * static_cast<std::size_t>(size);
    const BYTE* s = PixelAt(img.srcPixels, stride, 0, row);
    BYTE* d = PixelAt(img.pixels, stride, 0, row);
    for (int x = 0; x < width; ++x, s += 3, d += 3) write(d, s, thresholds[x % size]);
  });
}

// Error diffusion gathered from twelve visited neighbours (weights total 48):
//   row - 2:  1 3 5 3 1
//   row - 1:  3 5 7 5 3
//   row:      5 7 (pixel)
// over the pixels two places in from every edge, rows upward, columns from
// the left. The rule gives, for each of its Rule::kLanes lanes of a pixel:
//   Error(source pixel, pixel, lane)       the error of a pixel the walk
//                                          does not write;
//   Put(source pixel, pixel, lane, sum)    writes the lane from the weighted
//                                          sum and returns its error.
// Every neighbour is final before it is read (visited earlier, or in the
// frame that is filled only afterwards), so each error is taken once into
// three rolling rows instead of twelve times. Rows 2 .. height - 3 take one
// row step of `step` each, also on a picture too narrow for an interior;
// pictures lower than 5 rows take none.
template <class Rule>
void GatheredDiffusion(CKpImage& img, const Rule& rule, int step) {
  using V = typename Rule::Value;
  constexpr int L = Rule::kLanes;
  const int w = img.width;
  const int h = img.height;
  if (h < 5) return;
  const bool interior = w >= 5;
  const int stride = img.Stride();
  const BYTE* src = img.srcPixels;
  BYTE* dst = img.pixels;
  const std::size_t rowValues = static_cast<std::size_t>(w) * L;
  std::vector<V> errors;
  auto errorRow = [&](int row) { return errors.data() + static_cast<std::size_t>(row % 3) * rowValues; };
  auto takeErrors = [&](int row, int x0, int x1) {
    V* e = errorRow(row);
    for (int x = x0; x < x1; ++x) {
      const BYTE* s = PixelAt(src, stride, x, row);
      const BYTE* d = PixelAt(dst, stride, x, row);
      for (int lane = 0; lane < L; ++lane) e[x * L + lane] = rule.Error(s, d, lane);
    }
  };
  if (interior) {
    errors.resize(rowValues * 3);
    takeErrors(0, 0, w);
    takeErrors(1, 0, w);
  }
  ForEachRow(
      h - 4,
      [&](int i) {
        if (!interior) return;
        const int row = i + 2;
        V* e0 = errorRow(row);
        const V* e1 = errorRow(row - 1);
        const V* e2 = errorRow(row - 2);
        takeErrors(row, 0, 2);
        takeErrors(row, w - 2, w);
        const BYTE* s = PixelAt(src, stride, 2, row);
        BYTE* d = PixelAt(dst, stride, 2, row);
        // Each pixel waits for the error of the one before it; the errors of
        // the two pixels to the left stay in registers (the lanes unrolled)
        // instead of making that wait a round trip through memory.
        V left2[L], left1[L];
        for (int lane = 0; lane < L; ++lane) {
          left2[lane] = e0[lane];
          left1[lane] = e0[L + lane];
        }
        for (int x = 2; x <= w - 3; ++x, s += 3, d += 3) {
#pragma GCC unroll 4
          for (int lane = 0; lane < L; ++lane) {
            const int j = x * L + lane;
            const V sum = e2[j - 2 * L] * 1 + e2[j - L] * 3 + e2[j] * 5 + e2[j + L] * 3 + e2[j + 2 * L] * 1 +
                          e1[j - 2 * L] * 3 + e1[j - L] * 5 + e1[j] * 7 + e1[j + L] * 5 + e1[j + 2 * L] * 3 +
                          left2[lane] * 5 + left1[lane] * 7;
            const V e = rule.Put(s, d, lane, sum);
            e0[j] = e;
            left2[lane] = left1[lane];
            left1[lane] = e;
          }
        }
      },
      step);
}

// The two-pixel frame that the diffusion never visits repeats the pixels two
// places inward (shifted, not mirrored): the two bottom rows, the two top
// rows, then the outer columns of every row. copy(to, from) copies one
// pixel; only pixel bytes are touched, never fill bytes. Pictures narrower
// or lower than 4 pixels have no such frame and are left alone.
template <class Copy>
void CopyDiffusionFrame(CKpImage& img, Copy&& copy) {
  const int w = img.width;
  const int h = img.height;
  if (w < 4 || h < 4) return;
  const int stride = img.Stride();
  BYTE* p = img.pixels;
  auto copyRow = [&](int to, int from) {
    for (int x = 0; x < w; ++x) copy(PixelAt(p, stride, x, to), PixelAt(p, stride, x, from));
  };
  copyRow(0, 2);
  copyRow(1, 3);
  copyRow(h - 2, h - 4);
  copyRow(h - 1, h - 3);
  for (int row = 0; row < h; ++row) {
    auto copyColumn = [&](int to, int from) { copy(PixelAt(p, stride, to, row), PixelAt(p, stride, from, row)); };
    copyColumn(0, 2);
    copyColumn(1, 3);
    copyColumn(w - 2, w - 4);
    copyColumn(w - 1, w - 3);
  }
}

}  // namespace kp::kernel
