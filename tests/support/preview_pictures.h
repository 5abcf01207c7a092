// Small preview buffers built in code for the renderer tests.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "effects/previews/preview_buffer.h"
#include "image/KpImage.h"
#include "support/test_images.h"

namespace kptest {

// A top-down buffer filled by f(x, y).
inline kp::PreviewBuffer MakeBuffer(int width, int height, const std::function<Rgb(int x, int y)>& f) {
  kp::PreviewBuffer b(width, height);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const Rgb c = f(x, y);
      BYTE* p = b.Pixel(x, y);
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  return b;
}

inline Rgb At(const kp::PreviewBuffer& b, int x, int y) {
  const BYTE* p = b.Pixel(x, y);
  return Rgb{p[2], p[1], p[0]};
}

// Columns x0 .. x0 + width - 1 and rows row0 .. row0 + height - 1 (counted
// from the picture's bottom) of a layer, as the frame hands a crop over:
// top-down, so its last row is picture row row0.
inline kp::PreviewBuffer CropOf(const CKpImage& img, const BYTE* layer, int x0, int row0, int width, int height) {
  return MakeBuffer(width, height,
                    [&](int x, int y) { return GetPixel(layer, img.width, x0 + x, row0 + height - 1 - y); });
}

// Sizes the renderer sweeps run on: tiny, one-wide, one-high and odd shapes.
inline const std::vector<std::pair<int, int>>& PreviewSweepSizes() {
  static const std::vector<std::pair<int, int>> sizes = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {2, 3},
                                                         {3, 7}, {7, 3}, {13, 11}, {24, 16}};
  return sizes;
}

// A busy buffer for sweeps: every byte value appears somewhere.
inline kp::PreviewBuffer BusyBuffer(int width, int height) {
  return MakeBuffer(width, height, [](int x, int y) {
    return Rgb{BYTE(37 * x + 11 * y), BYTE(255 - 23 * x + 5 * y), BYTE(x * y * 29 + (x ^ y) * 7)};
  });
}

}  // namespace kptest
