// Blind, button and frame kernels: each pixel changes by its position alone.
#include <algorithm>
#include <vector>

#include "effects/kernels/blind_ramp.h"
#include "effects/kernels/kernel_pixels.h"

namespace {

using kp::kernel::PixelAt;

// The slat rules: which position s a pixel has along the saw-tooth.
enum class Slats { Vertical, Horizontal, LeftDiagonal, RightDiagonal };

inline BYTE AddOffset(BYTE v, long long offset) { return kp::ClampByte(v + offset); }

// One pass of a blind rule from `from` into `to` (they may be the same layer),
// one row step a row. A stripe width below 1 is taken as 1: no slats.
void BlindPass(CKpImage& img, const BYTE* from, BYTE* to, Slats rule, int stripeWidth, double contrast) {
  const int w = img.width, h = img.height;
  // Offsets for every position s the rule can give (0 .. w + h - 2).
  const std::vector<int> offsets = kp::BlindOffsets(static_cast<std::size_t>(std::max(w + h - 1, 1)), stripeWidth, contrast);
  const int stride = img.Stride();
  kp::kernel::ForEachRow(h, [&](int r) {
    const BYTE* src = PixelAt(from, stride, 0, r);
    BYTE* dst = PixelAt(to, stride, 0, r);
    // s = base + step * x along the row.
    int base = 0, step = 0;
    switch (rule) {
      case Slats::Vertical: base = 0, step = 1; break;
      case Slats::Horizontal: base = h - 1 - r, step = 0; break;
      case Slats::LeftDiagonal: base = r, step = 1; break;
      case Slats::RightDiagonal: base = w - 1 + r, step = -1; break;
    }
    for (int x = 0; x < w; ++x, src += 3, dst += 3) {
      const int offset = offsets[static_cast<std::size_t>(base + step * x)];
      for (int c = 0; c < 3; ++c) dst[c] = AddOffset(src[c], offset);
    }
  });
}

void Blind(CKpImage& img, Slats rule, int stripeWidth, double contrast) {
  if (!kp::kernel::BeginKernel(img)) return;
  BlindPass(img, img.srcPixels, img.pixels, rule, stripeWidth, contrast);
}

// Pass 1 changes srcPixels in place; pass 2 reads that and writes pixels.
void CrossedBlind(CKpImage& img, Slats first, Slats second, int stripeWidth, double contrast1, double contrast2) {
  if (!kp::kernel::BeginKernel(img)) return;
  BlindPass(img, img.srcPixels, img.srcPixels, first, stripeWidth, contrast1);
  BlindPass(img, img.srcPixels, img.pixels, second, stripeWidth, contrast2);
}

}  // namespace

void CKpImage::BlindVertical(int stripeWidth, double contrast) { Blind(*this, Slats::Vertical, stripeWidth, contrast); }

void CKpImage::BlindHorizontal(int stripeWidth, double contrast) {
  Blind(*this, Slats::Horizontal, stripeWidth, contrast);
}

void CKpImage::BlindLeftDiagonal(int stripeWidth, double contrast) {
  Blind(*this, Slats::LeftDiagonal, stripeWidth, contrast);
}

void CKpImage::BlindRightDiagonal(int stripeWidth, double contrast) {
  Blind(*this, Slats::RightDiagonal, stripeWidth, contrast);
}

void CKpImage::BlindCross(int stripeWidth, double contrast1, double contrast2) {
  CrossedBlind(*this, Slats::Vertical, Slats::Horizontal, stripeWidth, contrast1, contrast2);
}

void CKpImage::BlindDoubleDiagonal(int stripeWidth, double contrast1, double contrast2) {
  CrossedBlind(*this, Slats::LeftDiagonal, Slats::RightDiagonal, stripeWidth, contrast1, contrast2);
}

void CKpImage::ButtonEffect(int buttonHeight, int sideBrightness, int verticalBrightness) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const int a = buttonHeight;
  const long long S = sideBrightness, V = verticalBrightness;
  kp::kernel::ForEachPixel(*this, [&](int x, int r, const BYTE* src, BYTE* dst) {
    const long long offset = kp::ButtonOffset(x, width - 1 - x, r, height - 1 - r, a, S, V, false);
    for (int c = 0; c < 3; ++c) dst[c] = AddOffset(src[c], offset);
  });
}

void CKpImage::FrameEffect(int frameWidth, BYTE red, BYTE green, BYTE blue) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const kp::kernel::Colour colour{red, green, blue};
  kp::kernel::ForEachPixel(*this, [&](int x, int r, const BYTE* src, BYTE* dst) {
    if (std::min({x, width - 1 - x, r, height - 1 - r}) < frameWidth) {
      kp::kernel::PutColour(dst, colour);
    } else {
      kp::kernel::CopyPixel(dst, src);
    }
  });
}
