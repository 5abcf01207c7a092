// Per-pixel pieces of the colour, pattern and print kernels: the two
// luminance summation orders they use, colour writes and the per-pixel walk.
#pragma once

#include "effects/kernels/kernel_frame.h"

namespace kp::kernel {

// Luminance of a blue, green, red pixel. The order of the additions changes
// the last bit (and so a truncated byte), and each kernel keeps its own.
// Green and red added first: (0.59 G + 0.30 R) + 0.11 B, which equals
// (0.30 R + 0.59 G) + 0.11 B.
inline double LumaGreenRedFirst(const BYTE* p) { return (0.59 * p[1] + 0.3 * p[2]) + 0.11 * p[0]; }
// Blue and green added first: (0.11 B + 0.59 G) + 0.30 R.
inline double LumaBlueGreenFirst(const BYTE* p) { return (0.11 * p[0] + 0.59 * p[1]) + 0.3 * p[2]; }
// The edge looks weigh red 0.33: (0.11 B + 0.59 G) + 0.33 R.
inline double LumaEdge(const BYTE* p) { return 0.11 * p[0] + 0.59 * p[1] + 0.33 * p[2]; }

inline void PutColour(BYTE* d, Colour c) {
  d[0] = c.b;
  d[1] = c.g;
  d[2] = c.r;
}

inline void CopyPixel(BYTE* d, const BYTE* s) {
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

// Every pixel of every row with the standard row step before each row:
// f(x, row, source pixel, current pixel), columns from the left.
template <class F>
void ForEachPixel(CKpImage& img, F&& f) {
  const int stride = img.Stride();
  const int width = img.width;
  ForEachRow(img.height, [&](int row) {
    const BYTE* s = PixelAt(img.srcPixels, stride, 0, row);
    BYTE* d = PixelAt(img.pixels, stride, 0, row);
    for (int x = 0; x < width; ++x, s += 3, d += 3) f(x, row, s, d);
  });
}

}  // namespace kp::kernel
