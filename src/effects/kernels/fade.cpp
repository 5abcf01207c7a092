// Fade-out kernels.
#include "effects/kernels/gradient_formulas.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/position_cache.h"

namespace {

namespace gr = kp::gradient;

// Which of the two mixed values carries the weight wa: the colour (the fade
// reaches the colour where wa is large) or the source.
enum class Toward { FarEnd, Start };

// Runs one fade; weightsAt(x, row) gives a pixel's weights.
template <class WeightsAt>
void Fade(CKpImage& img, COLORREF colour, Toward toward, kp::kernel::Varies varies, WeightsAt weightsAt) {
  const kp::kernel::Colour c = kp::kernel::Unpack(colour);
  const double k[3] = {static_cast<double>(c.b), static_cast<double>(c.g), static_cast<double>(c.r)};
  const bool colourFar = toward == Toward::FarEnd;
  auto weights = kp::kernel::MakePositionCache<gr::Weights>(varies, img.width, weightsAt);
  kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* s, BYTE* d) {
    const gr::Weights& w = weights.At(x, row);
    for (int ch = 0; ch < 3; ++ch) {
      const double v = colourFar ? gr::Mix(k[ch], s[ch], w) : gr::Mix(s[ch], k[ch], w);
      d[ch] = kp::ToByte(v);
    }
  });
}

void LinearFade(CKpImage& img, COLORREF colour, double bias, bool vertical, Toward toward) {
  if (!kp::kernel::BeginKernel(img)) return;
  const int width = img.width;
  const int height = img.height;
  // Vertical positions count from the top line.
  Fade(img, colour, toward, vertical ? kp::kernel::Varies::PerRow : kp::kernel::Varies::PerColumn, [&](int x, int row) {
    return vertical ? gr::Linear(height - 1 - row, height, bias) : gr::Linear(x, width, bias);
  });
}

}  // namespace

// Colour at the right column: (s x w2 + k x w1) / S.
void CKpImage::FadeOutRight(COLORREF colour, double bias) { LinearFade(*this, colour, bias, false, Toward::FarEnd); }
// Colour at the left column: (s x w1 + k x w2) / S.
void CKpImage::FadeOutLeft(COLORREF colour, double bias) { LinearFade(*this, colour, bias, false, Toward::Start); }
// Colour at the bottom line.
void CKpImage::FadeOutDown(COLORREF colour, double bias) { LinearFade(*this, colour, bias, true, Toward::FarEnd); }
// Colour at the top line.
void CKpImage::FadeOutUp(COLORREF colour, double bias) { LinearFade(*this, colour, bias, true, Toward::Start); }

void CKpImage::FadeOutCircle(COLORREF colour, int centreX, int centreRow, double spread) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const gr::RadialField field(gr::Shape::Circle, centreX, centreRow, spread, width, height);
  Fade(*this, colour, Toward::FarEnd, kp::kernel::Varies::PerPixel, [&](int x, int row) { return field.At(x, row); });
}
