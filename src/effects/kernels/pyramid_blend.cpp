// Pyramid-blur blends.
#include <cstdlib>

#include "effects/kernels/convolution_frame.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/previews/pyramid_kernel.h"

namespace {

// The blends compare luminances summed blue first.
double Luma(const BYTE* p) { return kp::kernel::LumaBlueGreenFirst(p); }

// combine(s, b) overwrites the blurred pixel b from the unchanged pixel s.
template <class Combine>
void PyramidBlend(CKpImage& img, int size, Combine&& combine) {
  kp::kernel::EnsurePixels(img);
  img.CopyPixelsToSrc();
  img.Spray(size);
  const int stride = img.Stride();
  // The passes blur the sprayed picture in place, as on a copy of it that then
  // comes back: without the copies, and the over layer ends freed all the same.
  for (int pass = 0; pass < 6; ++pass)
    kp::conv::ConvolveInPlace(img.pixels, stride, img.width, img.height, kp::kPyramidKernel11.data(),
                              kp::kPyramidKernelSize, kp::kPyramidKernelDivisor);
  img.FreeOver();
  kp::kernel::ForEachRow(img.height, [&](int row) {
    for (int x = 0; x < img.width; ++x)
      combine(kp::kernel::PixelAt(img.srcPixels, stride, x, row), kp::kernel::PixelAt(img.pixels, stride, x, row));
  });
  img.FreeSrc();
}

}  // namespace

void CKpImage::Pearl(int size) {
  PyramidBlend(*this, size, [](const BYTE* s, BYTE* b) {
    for (int c = 0; c < 3; ++c) b[c] = static_cast<BYTE>(255 - std::abs(s[c] - b[c]));
  });
}

void CKpImage::SoftGlow(int size) {
  PyramidBlend(*this, size, [](const BYTE* s, BYTE* b) {
    for (int c = 0; c < 3; ++c) b[c] = static_cast<BYTE>(std::abs(s[c] - b[c]));
  });
}

void CKpImage::Haze(int size) {
  PyramidBlend(*this, size, [](const BYTE* s, BYTE* b) {
    if (Luma(s) > Luma(b)) kp::kernel::CopyPixel(b, s);
  });
}

void CKpImage::Dull(int size) {
  PyramidBlend(*this, size, [](const BYTE* s, BYTE* b) {
    if (Luma(s) < Luma(b)) kp::kernel::CopyPixel(b, s);
  });
}
