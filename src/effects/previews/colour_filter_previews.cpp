// Colour filter previews. They share the kernels' per-position formulas;
// where they differ from the kernels they do so on purpose:
// - positions count on the thumbnail, rows from the top (the linear and
//   fade-out formulas give the kernels' picture; the centres differ, below);
// - the gradients' luminance is summed blue first (the kernels sum green and
//   red first), which can differ in the last bit;
// - modes 16 to 18 show the two-colour filter instead of the prints.
#include "effects/previews/colour_filter_previews.h"

#include <algorithm>

#include "effects/kernels/gradient_formulas.h"
#include "effects/kernels/kernel_pixels.h"
#include "platform/numeric.h"

namespace kp {

namespace {

namespace gr = kp::gradient;

// Blue, green, red of a colour; inverted (255 - byte) for the white base.
struct Channels {
  double c[3];
};
Channels Colour1(const ColourFilterPreviewParams& p, bool invert) {
  return invert ? Channels{{double(BYTE(255 - p.blue1)), double(BYTE(255 - p.green1)), double(BYTE(255 - p.red1))}}
                : Channels{{double(p.blue1), double(p.green1), double(p.red1)}};
}
Channels Colour2(const ColourFilterPreviewParams& p, bool invert) {
  return invert ? Channels{{double(BYTE(255 - p.blue2)), double(BYTE(255 - p.green2)), double(BYTE(255 - p.red2))}}
                : Channels{{double(p.blue2), double(p.green2), double(p.red2)}};
}

// Calls f(x, y, source pixel, result pixel) over the whole buffer.
template <class F>
void ForEachPixel(const PreviewBuffer& crop, PreviewBuffer& out, F&& f) {
  if (out.width != crop.width || out.height != crop.height) out = crop;
  for (int y = 0; y < crop.height; ++y) {
    const BYTE* s = crop.Pixel(0, y);
    BYTE* d = out.Pixel(0, y);
    for (int x = 0; x < crop.width; ++x, s += 3, d += 3) f(x, y, s, d);
  }
}

// weightsAt(x, y): wa weighs color2, wb color1.
template <bool White, class WeightsAt>
void Gradient(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p,
              WeightsAt&& weightsAt) {
  const Channels c1 = Colour1(p, White);
  const Channels c2 = Colour2(p, White);
  ForEachPixel(crop, out, [&](int x, int y, const BYTE* s, BYTE* d) {
    const gr::Weights w = weightsAt(x, y);
    const double luma = kp::kernel::LumaBlueGreenFirst(s);
    for (int k = 0; k < 3; ++k) {
      const double mixed = gr::Mix(c2.c[k], c1.c[k], w);
      d[k] = kp::ToByte(White ? gr::ShadeWhite(mixed, 255.0 - luma) : gr::ShadeBlack(mixed, luma));
    }
  });
}

template <bool White>
void Linear(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p, bool vertical) {
  Gradient<White>(crop, out, p, [&](int x, int y) {
    return vertical ? gr::Linear(y, crop.height, p.bias) : gr::Linear(x, crop.width, p.bias);
  });
}

// The centred renderers divide by the bias; the dialog never passes less
// than 0.5, any other caller gets at least 0.01 (the slider's step).
double Spread(double bias) { return bias >= 0.01 ? bias : 0.01; }

template <bool White>
void Centred(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p, gr::Shape shape) {
  const gr::RadialField field(shape, p.centreX, p.centreY, Spread(p.bias), crop.width, crop.height);
  Gradient<White>(crop, out, p, [&](int x, int y) { return field.At(x, y); });
}

// Fades: wa weighs color2 (toward the far end) or the picture (toward the start).
enum class Toward { FarEnd, Start };

template <class WeightsAt>
void Fade(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p, Toward toward,
          WeightsAt&& weightsAt) {
  const Channels c2 = Colour2(p, false);
  ForEachPixel(crop, out, [&](int x, int y, const BYTE* s, BYTE* d) {
    const gr::Weights w = weightsAt(x, y);
    for (int k = 0; k < 3; ++k)
      d[k] = kp::ToByte(toward == Toward::FarEnd ? gr::Mix(c2.c[k], s[k], w) : gr::Mix(s[k], c2.c[k], w));
  });
}

void LinearFade(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p, bool vertical,
                Toward toward) {
  Fade(crop, out, p, toward, [&](int x, int y) {
    return vertical ? gr::Linear(y, crop.height, p.bias) : gr::Linear(x, crop.width, p.bias);
  });
}

}  // namespace

void RenderTwoColorFilterPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p) {
  const Channels light = Colour1(p, false);
  const Channels dark = Colour2(p, false);
  ForEachPixel(crop, out, [&](int, int, const BYTE* s, BYTE* d) {
    const double luma = kp::kernel::LumaBlueGreenFirst(s);
    for (int k = 0; k < 3; ++k) d[k] = kp::ToByte(gr::TwoColour(light.c[k], dark.c[k], luma));
  });
}

void RenderGradationLRBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                       const ColourFilterPreviewParams& p) {
  Linear<false>(crop, out, p, false);
}
void RenderGradationLRWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                       const ColourFilterPreviewParams& p) {
  Linear<true>(crop, out, p, false);
}
void RenderGradationTBBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                       const ColourFilterPreviewParams& p) {
  Linear<false>(crop, out, p, true);
}
void RenderGradationTBWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                       const ColourFilterPreviewParams& p) {
  Linear<true>(crop, out, p, true);
}
void RenderGradationCircleBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p) {
  Centred<false>(crop, out, p, gr::Shape::Circle);
}
void RenderGradationCircleWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p) {
  Centred<true>(crop, out, p, gr::Shape::Circle);
}
void RenderGradationCenterLRBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p) {
  Centred<false>(crop, out, p, gr::Shape::Columns);
}
void RenderGradationCenterLRWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p) {
  Centred<true>(crop, out, p, gr::Shape::Columns);
}
void RenderGradationCenterTBBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p) {
  Centred<false>(crop, out, p, gr::Shape::Rows);
}
void RenderGradationCenterTBWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p) {
  Centred<true>(crop, out, p, gr::Shape::Rows);
}
void RenderGradationSquareBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p) {
  Centred<false>(crop, out, p, gr::Shape::Square);
}
void RenderGradationSquareWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p) {
  Centred<true>(crop, out, p, gr::Shape::Square);
}

// Picture at the left, color2 at the right.
void RenderFadeOutRightPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p) {
  LinearFade(crop, out, p, false, Toward::FarEnd);
}
// color2 at the bottom row.
void RenderFadeOutDownPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p) {
  LinearFade(crop, out, p, true, Toward::FarEnd);
}
// color2 at the left.
void RenderFadeOutLeftPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p) {
  LinearFade(crop, out, p, false, Toward::Start);
}
// color2 at the top row.
void RenderFadeOutUpPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p) {
  LinearFade(crop, out, p, true, Toward::Start);
}
// Picture at the centre, color2 from distance R x bias on.
void RenderFadeOutCirclePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p) {
  const gr::RadialField field(gr::Shape::Circle, p.centreX, p.centreY, Spread(p.bias), crop.width, crop.height);
  Fade(crop, out, p, Toward::FarEnd, [&](int x, int y) { return field.At(x, y); });
}

ColourFilterPreviewChoice PickColourFilterPreview(int mode, int base, int width, int height) {
  // Gradients: black base when 1 is checked, else white when 0 is, else none.
  const auto byBase = [base](ColourFilterRenderer black, ColourFilterRenderer white) -> ColourFilterRenderer {
    return base == 1 ? black : base == 0 ? white : nullptr;
  };
  const int cx = width / 2;
  const int cy = height / 2;
  // The centre (W / 2, H / 2) lies H / 2 rows below the top, where the kernels
  // take h / 2 rows above the bottom; the corner centres lie one pixel beyond
  // the thumbnail (W, H), where the kernels take the last column and row.
  // Both differ from the kernels on purpose.
  const auto circle = byBase(RenderGradationCircleBlackBasePreview, RenderGradationCircleWhiteBasePreview);
  const auto square = byBase(RenderGradationSquareBlackBasePreview, RenderGradationSquareWhiteBasePreview);
  switch (mode) {
    case 1:
      return {RenderTwoColorFilterPreview, 0, 0};
    case 16:
    case 17:
    case 18:
      // The prints are not previewed: the two-colour filter stands in on
      // purpose, and the dialog notes that the result is coarser.
      return {RenderTwoColorFilterPreview, 0, 0};
    case 2:
      return {byBase(RenderGradationLRBlackBasePreview, RenderGradationLRWhiteBasePreview), 0, 0};
    case 3:
      return {byBase(RenderGradationTBBlackBasePreview, RenderGradationTBWhiteBasePreview), 0, 0};
    case 4:
      return {circle, cx, cy};
    case 5:
      return {circle, width, height};
    case 6:
      return {circle, 0, height};
    case 7:
      return {byBase(RenderGradationCenterLRBlackBasePreview, RenderGradationCenterLRWhiteBasePreview), cx, cy};
    case 8:
      return {byBase(RenderGradationCenterTBBlackBasePreview, RenderGradationCenterTBWhiteBasePreview), cx, cy};
    case 9:
      return {circle, width, 0};
    case 10:
      return {circle, 0, 0};
    case 11:
      return {square, width, height};
    case 12:
      return {square, width, 0};
    case 13:
      return {square, 0, height};
    case 14:
      return {square, 0, 0};
    case 15:
      return {square, cx, cy};
    case 19:
      return {RenderFadeOutRightPreview, 0, 0};
    case 20:
      return {RenderFadeOutDownPreview, 0, 0};
    case 21:
      return {RenderFadeOutCirclePreview, cx, cy};
    case 22:
      return {RenderFadeOutLeftPreview, 0, 0};
    case 23:
      return {RenderFadeOutUpPreview, 0, 0};
    default:
      return {};
  }
}

}  // namespace kp
