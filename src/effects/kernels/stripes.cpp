// Stripe, density and half-flip kernels.
#include "effects/kernels/kernel_pixels.h"

namespace {

inline bool Odd(int v) { return (v & 1) != 0; }

// The colour where covered(x, row) holds, the source pixel elsewhere.
template <class Covered>
void Cover(CKpImage& img, COLORREF colour, Covered covered) {
  if (!kp::kernel::BeginKernel(img)) return;
  const kp::kernel::Colour c = kp::kernel::Unpack(colour);
  kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* s, BYTE* d) {
    if (covered(x, row))
      kp::kernel::PutColour(d, c);
    else
      kp::kernel::CopyPixel(d, s);
  });
}

// Where x and row have the same parity the source pixel stays; elsewhere the
// source pixel at the mirrored place, always read from the source so the
// mirrored pixels are the unflipped ones.
void FlipHalf(CKpImage& img, bool mirrorX, bool mirrorRow) {
  if (!kp::kernel::BeginKernel(img)) return;
  const int stride = img.Stride();
  const int lastX = img.width - 1;
  const int lastRow = img.height - 1;
  kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* s, BYTE* d) {
    if (Odd(x) == Odd(row)) {
      kp::kernel::CopyPixel(d, s);
    } else {
      const int mx = mirrorX ? lastX - x : x;
      const int mr = mirrorRow ? lastRow - row : row;
      kp::kernel::CopyPixel(d, kp::kernel::PixelAt(img.srcPixels, stride, mx, mr));
    }
  });
}

}  // namespace

void CKpImage::ColorStripeH(COLORREF colour) {
  Cover(*this, colour, [](int, int row) { return Odd(row); });
}
void CKpImage::ColorStripeV(COLORREF colour) {
  Cover(*this, colour, [](int x, int) { return Odd(x); });
}
// Three pixels of every 2 x 2 block.
void CKpImage::ColorDensityHigh(COLORREF colour) {
  Cover(*this, colour, [](int x, int row) { return Odd(x) || Odd(row); });
}
// A checkerboard that covers (0, 0).
void CKpImage::ColorDensityMid(COLORREF colour) {
  Cover(*this, colour, [](int x, int row) { return Odd(x) == Odd(row); });
}
// One pixel of every 2 x 2 block.
void CKpImage::ColorDensityLow(COLORREF colour) {
  Cover(*this, colour, [](int x, int row) { return Odd(x) && Odd(row); });
}

void CKpImage::FlipHalfH() { FlipHalf(*this, true, false); }
void CKpImage::FlipHalfV() { FlipHalf(*this, false, true); }
void CKpImage::FlipHalfHV() { FlipHalf(*this, true, true); }
