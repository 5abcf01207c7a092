// Flips and rotations: pixels move, bytes stay as they are.
#include <cstring>
#include <utility>

#include "effects/kernels/kernel_pixels.h"

namespace {

using kp::kernel::PixelAt;

// Rows of pixels from rows of srcPixels, optionally upside down and/or
// mirrored, one row step a row.
void Flip(CKpImage& img, bool upsideDown, bool mirrored) {
  if (!kp::kernel::BeginKernel(img)) return;
  const int w = img.width, h = img.height, stride = img.Stride();
  kp::kernel::ForEachRow(h, [&](int r) {
    const BYTE* src = PixelAt(img.srcPixels, stride, 0, upsideDown ? h - 1 - r : r);
    BYTE* dst = PixelAt(img.pixels, stride, 0, r);
    if (!mirrored) {
      std::memcpy(dst, src, static_cast<std::size_t>(w) * 3);
      return;
    }
    const BYTE* s = src + static_cast<std::size_t>(w) * 3;
    for (int x = 0; x < w; ++x, dst += 3) {
      s -= 3;
      kp::kernel::CopyPixel(dst, s);
    }
  });
}

// A quarter turn: new row r, column x takes old (row, column) from `from`.
// The new layer is allocated before anything changes, so a refused size
// leaves the image as it was.
template <class From>
void QuarterTurn(CKpImage& img, From&& from) {
  if (!img.srcPixels) return;
  const int oldWidth = img.width, oldHeight = img.height;
  const int oldStride = img.Stride();
  BYTE* turned = CKpImage::AllocLayer(oldHeight, oldWidth);
  CKpImage::FreeLayer(img.pixels);
  img.pixels = turned;
  std::swap(img.width, img.height);
  const int stride = img.Stride();
  kp::kernel::ForEachRow(img.height, [&](int r) {
    BYTE* dst = PixelAt(img.pixels, stride, 0, r);
    for (int x = 0; x < img.width; ++x, dst += 3) {
      const auto [row, col] = from(r, x, oldWidth, oldHeight);
      kp::kernel::CopyPixel(dst, PixelAt(img.srcPixels, oldStride, col, row));
    }
  });
}

}  // namespace

void CKpImage::FlipVertical() { Flip(*this, true, false); }

void CKpImage::FlipHorizontal() { Flip(*this, false, true); }

void CKpImage::FlipBoth() { Flip(*this, true, true); }

void CKpImage::Rotate180() { Flip(*this, true, true); }

void CKpImage::Rotate90CW() {
  QuarterTurn(*this, [](int r, int x, int w, int) { return std::pair{x, w - 1 - r}; });
}

void CKpImage::Rotate90CCW() {
  QuarterTurn(*this, [](int r, int x, int, int h) { return std::pair{h - 1 - x, r}; });
}
