// Blind, button and frame kernels: each pixel changes by its position alone.
#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/kernels/kernel_frame.h"

namespace {

using kp::kernel::PixelAt;

// The slat rules: which position s a pixel has along the saw-tooth.
enum class Slats { Vertical, Horizontal, LeftDiagonal, RightDiagonal };

inline BYTE AddOffset(BYTE v, long long offset) { return kp::ClampByte(v + offset); }

// One pass of a blind rule from `from` into `to` (they may be the same layer),
// one row step a row. A stripe width below 1 is taken as 1: no slats.
void BlindPass(CKpImage& img, const BYTE* from, BYTE* to, Slats rule, int stripeWidth, double contrast) {
  const int w = img.width, h = img.height;
  const int period = std::max(stripeWidth, 1);
  const int half = period / 2;
  // Offsets for every position s the rule can give (0 .. w + h - 2).
  std::vector<int> offsets(static_cast<std::size_t>(std::max(w + h - 1, 1)));
  for (std::size_t s = 0; s < offsets.size(); ++s) {
    const int phase = static_cast<int>(s % period) - half;
    offsets[s] = kp::TruncToInt(phase * contrast);
  }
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
  if (!img.srcPixels) return;
  kp::kernel::EnsurePixels(img);
  BlindPass(img, img.srcPixels, img.pixels, rule, stripeWidth, contrast);
}

// Pass 1 changes srcPixels in place; pass 2 reads that and writes pixels.
void CrossedBlind(CKpImage& img, Slats first, Slats second, int stripeWidth, double contrast1, double contrast2) {
  if (!img.srcPixels) return;
  kp::kernel::EnsurePixels(img);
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
  if (!srcPixels) return;
  kp::kernel::EnsurePixels(*this);
  const int a = buttonHeight;
  const long long S = sideBrightness, V = verticalBrightness;
  const int stride = Stride();
  kp::kernel::ForEachRow(height, [&](int r) {
    const int db = r, dt = height - 1 - r;
    const BYTE* src = PixelAt(srcPixels, stride, 0, r);
    BYTE* dst = PixelAt(pixels, stride, 0, r);
    for (int x = 0; x < width; ++x, src += 3, dst += 3) {
      const int dl = x, dr = width - 1 - x;
      long long offset = 0;
      if (dl < a && db < a) {
        offset = dl < db ? S : -V;
      } else if (dr < a && dt < a) {
        offset = dr < dt ? -S : V;
      } else if (dl < a && dt < a) {
        offset = dl < dt ? S : V;
      } else if (dr < a && db < a) {
        offset = dr < db ? -S : -V;
      } else if (dl < a) {
        offset = S;
      } else if (dt < a) {
        offset = V;
      } else if (db < a) {
        offset = -V;
      } else if (dr < a) {
        offset = -S;
      }
      for (int c = 0; c < 3; ++c) dst[c] = AddOffset(src[c], offset);
    }
  });
}

void CKpImage::FrameEffect(int frameWidth, BYTE red, BYTE green, BYTE blue) {
  if (!srcPixels) return;
  kp::kernel::EnsurePixels(*this);
  const int stride = Stride();
  kp::kernel::ForEachRow(height, [&](int r) {
    const int vertical = std::min(r, height - 1 - r);
    const BYTE* src = PixelAt(srcPixels, stride, 0, r);
    BYTE* dst = PixelAt(pixels, stride, 0, r);
    for (int x = 0; x < width; ++x, src += 3, dst += 3) {
      if (std::min({x, width - 1 - x, vertical}) < frameWidth) {
        dst[0] = blue;
        dst[1] = green;
        dst[2] = red;
      } else {
        std::memcpy(dst, src, 3);
      }
    }
  });
}
