// Pyramid-blur blends.
#include <cstdlib>

#include "effects/kernels/kernel_pixels.h"

namespace {

// 8 minus the rounded distance from the centre; the weights sum to 472.
struct PyramidKernel11 {
  short w[121];
  PyramidKernel11() {
    static const short top[6][11] = {
        {1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1}, {2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2}, {2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2},
        {3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3}, {3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3}, {3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3},
    };
    for (int row = 0; row < 11; ++row)
      for (int col = 0; col < 11; ++col) w[row * 11 + col] = top[row < 6 ? row : 10 - row][col];
  }
};

// The blends compare luminances summed blue first.
double Luma(const BYTE* p) { return kp::kernel::LumaBlueGreenFirst(p); }

// combine(s, b) overwrites the blurred pixel b from the unchanged pixel s.
template <class Combine>
void PyramidBlend(CKpImage& img, int size, Combine&& combine) {
  kp::kernel::EnsurePixels(img);
  img.CopyPixelsToSrc();
  img.Spray(size);
  img.CopyPixelsToOver();
  const PyramidKernel11 kernel;
  for (int pass = 0; pass < 6; ++pass) img.ConvolveOver(kernel.w, 11, 472);
  img.CopyOverToPixels();
  img.FreeOver();
  const int stride = img.Stride();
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
