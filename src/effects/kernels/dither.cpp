// Printed-matter dither kernels in one ink on white or in two colours.
#include "effects/kernels/dither_frame.h"

namespace {

using kp::kernel::Colour;

constexpr COLORREF kWhite = 0xFFFFFF;

// k must exceed the threshold for the light colour.
void Ordered(CKpImage& img, const int* matrix, int n, COLORREF dark, COLORREF light) {
  const Colour lo = kp::kernel::Unpack(dark);
  const Colour hi = kp::kernel::Unpack(light);
  kp::kernel::OrderedDither(img, matrix, n, [&](BYTE* d, const BYTE* s, int t) {
    const int k = static_cast<int>(kp::kernel::LumaBlueGreenFirst(s));
    kp::kernel::PutColour(d, k > t ? hi : lo);
  });
}

// The pixel's value is its source luminance (blue and green first) plus the
// gathered errors / 48, truncated; it picks the dark, middle or light colour.
// A pixel's error is its source luminance minus the luminance its written
// colour has, both summed green and red first.
struct LevelRule {
  using Value = double;
  static constexpr int kLanes = 1;
  enum { kDark, kMiddle, kLight };
  Colour levels[3];
  double levelLuma[3];
  bool threeLevels;

  LevelRule(Colour lo, Colour hi, bool three) : threeLevels(three) {
    const Colour mid{static_cast<BYTE>((lo.r + hi.r) >> 1), static_cast<BYTE>((lo.g + hi.g) >> 1),
                     static_cast<BYTE>((lo.b + hi.b) >> 1)};
    levels[kDark] = lo;
    levels[kMiddle] = mid;
    levels[kLight] = hi;
    for (int i = 0; i < 3; ++i) {
      const BYTE bytes[3] = {levels[i].b, levels[i].g, levels[i].r};
      levelLuma[i] = kp::kernel::LumaGreenRedFirst(bytes);
    }
  }

  double Error(const BYTE* s, const BYTE* d, int) const {
    return kp::kernel::LumaGreenRedFirst(s) - kp::kernel::LumaGreenRedFirst(d);
  }

  double Put(const BYTE* s, BYTE* d, int, double sum) const {
    constexpr double kInv48 = 1.0 / 48.0;
    const double v = kp::kernel::LumaBlueGreenFirst(s) + sum * kInv48;
    const int k = kp::TruncToInt(v);
    int level;
    if (threeLevels)
      level = k >= 171 ? kLight : (k <= 85 ? kDark : kMiddle);
    else
      level = k < 128 ? kDark : kLight;
    kp::kernel::PutColour(d, levels[level]);
    // What was just written is a level colour: its luminance is known.
    return kp::kernel::LumaGreenRedFirst(s) - levelLuma[level];
  }
};

// Every row between the frames takes its step, even on a picture too narrow
// to diffuse; the frame is copied on any picture large enough to hold it.
void Diffuse(CKpImage& img, COLORREF dark, COLORREF light, bool threeLevels) {
  if (!kp::kernel::BeginKernel(img)) return;
  const LevelRule rule(kp::kernel::Unpack(dark), kp::kernel::Unpack(light), threeLevels);
  kp::kernel::GatheredDiffusion(img, rule, 1);
  kp::kernel::CopyDiffusionFrame(img, kp::kernel::CopyPixel);
}

}  // namespace

void CKpImage::PrintMonoOrdered(const int* matrix, int n, COLORREF ink) { Ordered(*this, matrix, n, ink, kWhite); }
void CKpImage::PrintMonoDiffusion(COLORREF ink) { Diffuse(*this, ink, kWhite, false); }
void CKpImage::PrintMonoThree(COLORREF ink) { Diffuse(*this, ink, kWhite, true); }
void CKpImage::PrintDuoOrdered(const int* matrix, int n, COLORREF dark, COLORREF light) {
  Ordered(*this, matrix, n, dark, light);
}
void CKpImage::PrintDuoDiffusion(COLORREF dark, COLORREF light) { Diffuse(*this, dark, light, false); }
void CKpImage::PrintDuoThree(COLORREF dark, COLORREF light) { Diffuse(*this, dark, light, true); }
