// Colour operations on layers: channel offsets, hue/saturation/brightness,
// shifts toward a mean colour, flat fill, per-channel maximum, convolution.
#include <cmath>
#include <cstring>

#include "effects/kernels/convolution_frame.h"
#include "effects/kernels/kernel_frame.h"
#include "image/KpImage.h"
#include "image/channel_means.h"
#include "image/colour_memo.h"
#include "image/hsb_pixel.h"
#include "platform/host.h"
#include "platform/numeric.h"

namespace {

// byte + offset formed as a signed 16-bit value, then clamped.
inline BYTE OffsetByte(BYTE v, int offset) { return kp::ClampByte(static_cast<int>(static_cast<short>(v + offset))); }

// Applies f(srcPixel, dstPixel) to every pixel; dst may equal src.
template <class F>
void ForEachPixel(const CKpImage& img, const BYTE* src, BYTE* dst, bool rowStep, F&& f) {
  // Rows lie Stride() bytes apart, but only width × 3 bytes of each are visited, so any row
  // padding is never read or written.
  const std::size_t stride = static_cast<std::size_t>(img.Stride());
  for (int row = 0; row < img.height; ++row) {
    // Only ChangeRGB, ChangeHSB and FillPixelsColor pass true; every operation on the over layer
    // runs without row progress.
    if (rowStep) kp::StepRowProgress(1);
    const BYTE* s = src + row * stride;
    BYTE* d = dst + row * stride;
    for (int x = 0; x < img.width; ++x, s += 3, d += 3) f(s, d);
    if (rowStep) kp::EndRowStep();
  }
}

// dst := the hue, saturation and brightness change of src (dst may be src).
void HsbInto(const CKpImage& img, const BYTE* src, BYTE* dst, bool rowStep, short hue, short sat, short bri) {
  const auto hsb = [=](const BYTE* s, BYTE* d) { kp::HsbPixel(s, d, hue, sat, bri); };
  // The memo is used only from kMinPixels (2,097,152) pixels up; for example, 2048 × 1024
  // qualifies and 2047 × 1024 does not. The product is taken in 64 bits so that it cannot overflow
  // int.
  if (static_cast<long long>(img.width) * img.height >= kp::ColourMemo::kMinPixels) {
    kp::ColourMemo memo;
    // If the table could not be allocated, the plain per-pixel path below runs instead. The memo
    // is exact, so the output bytes are the same either way.
    if (memo.Usable()) {
      ForEachPixel(img, src, dst, rowStep, [&](const BYTE* s, BYTE* d) { memo.Apply(s, d, hsb); });
      return;
    }
  }
  ForEachPixel(img, src, dst, rowStep, hsb);
}

// dst := src moved as a whole so that its mean colour becomes the target.
void ShiftMeanInto(const CKpImage& img, const BYTE* src, BYTE* dst, BYTE red, BYTE green, BYTE blue) {
  // The means are truncated. For example, a blue mean of 100.7 becomes 100, and a target of 120
  // gives db = 20. Every pixel then moves by that amount and is clamped, so after clamping the new
  // mean can miss the target.
  long long mean[3];
  kp::LayerChannelMeans(img, src, mean);
  const int db = blue - static_cast<int>(mean[0]), dg = green - static_cast<int>(mean[1]),
            dr = red - static_cast<int>(mean[2]);
  ForEachPixel(img, src, dst, false, [=](const BYTE* s, BYTE* d) {
    d[0] = kp::ClampByte(s[0] + db);
    d[1] = kp::ClampByte(s[1] + dg);
    d[2] = kp::ClampByte(s[2] + dr);
  });
}

std::string OverMissing(const char* signature) { return std::string(signature) + " overPixelsが存在しません。"; }

}  // namespace

namespace kp {

// The sums are 64-bit, so no size a layer can hold overflows them. An image with no pixels gets
// means of 0 rather than a division by zero.
void LayerChannelMeans(const CKpImage& img, const BYTE* layer, long long mean[3]) {
  long long sum[3] = {0, 0, 0};
  const std::size_t stride = static_cast<std::size_t>(img.Stride());
  for (int row = 0; row < img.height; ++row) {
    const BYTE* p = layer + row * stride;
    for (int x = 0; x < img.width; ++x, p += 3) {
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
    }
  }
  const long long n = static_cast<long long>(img.width) * img.height;
  for (int c = 0; c < 3; ++c) mean[c] = n ? sum[c] / n : 0;
}

}  // namespace kp

// The result is always computed from srcPixels, never from the current pixels, so repeated calls
// replace each other instead of adding up.
void CKpImage::ChangeRGB(short red, short green, short blue) {
  if (!srcPixels) return;
  if (!pixels) pixels = AllocLayer();
  ForEachPixel(*this, srcPixels, pixels, true, [=](const BYTE* s, BYTE* d) {
    // Example: 200 + 100 = 300 clamps to 255, and 10 − 50 = −40 clamps to 0.
    d[2] = OffsetByte(s[2], red);
    d[1] = OffsetByte(s[1], green);
    d[0] = OffsetByte(s[0], blue);
  });
}

void CKpImage::ChangeBrightness(short value) { ChangeRGB(value, value, value); }

void CKpImage::ChangeHSB(short hue, short sat, short bri) {
  if (!srcPixels) return;
  if (!pixels) pixels = AllocLayer();
  HsbInto(*this, srcPixels, pixels, true, hue, sat, bri);
}

// No source layer is needed, because every pixel is overwritten with the flat colour.
void CKpImage::FillPixelsColor(BYTE red, BYTE green, BYTE blue) {
  if (!pixels) pixels = AllocLayer();
  ForEachPixel(*this, pixels, pixels, true, [=](const BYTE*, BYTE* d) {
    d[0] = blue;
    d[1] = green;
    d[2] = red;
  });
}

void CKpImage::ColorAverageToOver(BYTE red, BYTE green, BYTE blue) {
  if (!srcPixels) return;
  if (!overPixels) overPixels = AllocLayer();
  ShiftMeanInto(*this, srcPixels, overPixels, red, green, blue);
  overChanged = 1;
}

// The over layer is changed in place. If there is no over layer, a message is shown and nothing is
// allocated.
void CKpImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue) {
  if (!overPixels) {
    kp::Host().MessageBox(OverMissing("void CKpImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue)"));
    return;
  }
  ShiftMeanInto(*this, overPixels, overPixels, red, green, blue);
  overChanged = 1;
}

// Each channel gains the two other offsets and loses three times its own. For example, cyan 10
// gives red −30, green +10 and blue +10.
void CKpImage::ChangeCMYToOver(short cyan, short magenta, short yellow) {
  if (!srcPixels) return;
  if (!overPixels) overPixels = AllocLayer();
  ForEachPixel(*this, srcPixels, overPixels, false, [=](const BYTE* s, BYTE* d) {
    d[2] = kp::ClampByte(static_cast<int>(static_cast<short>(s[2] + magenta + yellow - 3 * cyan)));
    d[1] = kp::ClampByte(static_cast<int>(static_cast<short>(s[1] + cyan + yellow - 3 * magenta)));
    d[0] = kp::ClampByte(static_cast<int>(static_cast<short>(s[0] + cyan + magenta - 3 * yellow)));
  });
  overChanged = 1;
}

void CKpImage::ChangeOverRGB(short red, short green, short blue) {
  if (!overPixels) {
    kp::Host().MessageBox(OverMissing("void CKpImage::ChangeOverRGB(short red, short green, short blue)"));
    return;
  }
  ForEachPixel(*this, overPixels, overPixels, false, [=](const BYTE* s, BYTE* d) {
    d[2] = OffsetByte(s[2], red);
    d[1] = OffsetByte(s[1], green);
    d[0] = OffsetByte(s[0], blue);
  });
  overChanged = 1;
}

void CKpImage::ChangeOverCyan(short a) {
  ChangeOverRGB(static_cast<short>(-3 * a), a, a);
}

void CKpImage::ChangeOverMagenta(short a) {
  ChangeOverRGB(a, static_cast<short>(-3 * a), a);
}

void CKpImage::ChangeOverYellow(short a) {
  ChangeOverRGB(a, a, static_cast<short>(-3 * a));
}

// Three separate in-place passes clamp after each step, so the result can differ from one combined
// pass. For example, red 250 with magenta 10 and cyan 10 goes 250 → 255 (clamped) → 225, where one
// pass would give 230. A missing over layer produces up to three messages.
void CKpImage::ChangeOverCMY(short cyan, short magenta, short yellow) {
  ChangeOverCyan(cyan);
  ChangeOverMagenta(magenta);
  ChangeOverYellow(yellow);
}

void CKpImage::ChangeOverHSB(short hue, short sat, short bri) {
  if (!overPixels) {
    kp::Host().MessageBox(OverMissing("void CKpImage::ChangeOverHSB(short hue, short sat, short bri)"));
    return;
  }
  HsbInto(*this, overPixels, overPixels, false, hue, sat, bri);
  overChanged = 1;
}

// The maximum is taken per byte, so one pixel can end up mixing channels from both layers.
void CKpImage::MaxOverSrc() {
  if (!overPixels || !srcPixels) return;
  const std::size_t stride = static_cast<std::size_t>(Stride());
  for (int row = 0; row < height; ++row) {
    kp::RowStep step;
    const BYTE* s = srcPixels + row * stride;
    BYTE* o = overPixels + row * stride;
    for (int i = 0; i < width * 3; ++i) {
      if (s[i] > o[i]) o[i] = s[i];
    }
  }
  overChanged = 1;
}

// The kernel is checked before BeginKernel, so nothing is set up for a kernel that will be
// refused.
void CKpImage::Convolve(const short* kernel, int size, int divisor) {
  if (!kp::conv::UsableKernel(kernel, size, divisor) || !kp::kernel::BeginKernel(*this)) return;
  kp::conv::ConvolveInto(srcPixels, pixels, Stride(), width, height, kernel, size, divisor, false);
}
