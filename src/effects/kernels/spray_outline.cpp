// Spray outline, colour edges and white spray.
#include "effects/kernels/kernel_pixels.h"

namespace {

using kp::kernel::CopyPixel;

void White(BYTE* d) { d[0] = d[1] = d[2] = 255; }

}  // namespace

// Each pixel is compared with the source pixel at its spray offset: it takes that neighbour's
// colour only when its own luminance exceeds the neighbour's by more than threshold, and turns
// white otherwise.
void CKpImage::SprayOutline(int size, int threshold) {
  const int stride = Stride();
  kp::kernel::ForEachSprayPixel(*this, size, [&](int x, int row, int dx, int dy) {
    BYTE* d = kp::kernel::PixelAt(pixels, stride, x, row);
    // Offsets that leave the picture are not mirrored back as in SprayWhite; the pixel simply
    // turns white.
    if (!kp::kernel::Inside(*this, x + dx, row + dy)) {
      White(d);
      return;
    }
    const BYTE* n = kp::kernel::PixelAt(srcPixels, stride, x + dx, row + dy);
    // The pixel's own brightness is read from pixels, before it is written.
    if (kp::kernel::LumaBlueGreenFirst(d) > kp::kernel::LumaBlueGreenFirst(n) + threshold) {
      CopyPixel(d, n);
    } else {
      White(d);
    }
  });
}

void CKpImage::EdgeColor(int threshold) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const int stride = Stride();
  kp::kernel::ForEachRow(height - 1, [&](int row) {
    for (int x = 0; x < width - 1; ++x) {
      const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, x, row);
      const BYTE* n = kp::kernel::PixelAt(srcPixels, stride, x + 1, row + 1);
      BYTE* d = kp::kernel::PixelAt(pixels, stride, x, row);
      // XOR is a bitwise difference, not a distance: 127 and 128 give 255 while 10 and 12 give 6,
      // so with threshold 8 the second pair turns white.
      if ((s[0] ^ n[0]) < threshold || (s[1] ^ n[1]) < threshold || (s[2] ^ n[2]) < threshold) {
        White(d);
      } else {
        CopyPixel(d, s);
      }
    }
  });
}

void CKpImage::SprayWhite(int size) {
  const int stride = Stride();
  kp::kernel::ForEachSprayPixel(*this, size, [&](int x, int row, int dx, int dy) {
    // Drawn for every pixel, so the random sequence advances even where no mirrored source is
    // found and the pixel is left unwritten.
    const int p = kp::rand();
    BYTE* d = kp::kernel::PixelAt(pixels, stride, x, row);
    int sx, sy;
    if (p % 2 == 0) {
      White(d);
    } else if (kp::kernel::MirrorSource(*this, x, row, dx, dy, sx, sy)) {
      CopyPixel(d, kp::kernel::PixelAt(srcPixels, stride, sx, sy));
    }
  });
}
