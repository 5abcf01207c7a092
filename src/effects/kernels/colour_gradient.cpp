// Colour gradient kernels.
#include "effects/kernels/gradient_formulas.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/position_cache.h"

namespace {

namespace gr = kp::gradient;

// The two colours of a gradient per byte (blue, green, red) as doubles,
// inverted once for the white base.
struct ColourPair {
  // a holds the first colour given to Prepare (the end or outer colour), b the second (the start
  // or centre colour); index 0 is blue, 1 green and 2 red.
  double a[3];
  double b[3];
};

// With white set, each byte is replaced by 255 minus itself, so a red byte of 200 is stored as 55.
// The result always stays within 0..255, so the cast to BYTE loses nothing.
ColourPair Prepare(COLORREF a, COLORREF b, bool white) {
  const kp::kernel::Colour ca = kp::kernel::Unpack(a);
  const kp::kernel::Colour cb = kp::kernel::Unpack(b);
  const BYTE bytesA[3] = {ca.b, ca.g, ca.r};
  const BYTE bytesB[3] = {cb.b, cb.g, cb.r};
  ColourPair p{};
  for (int c = 0; c < 3; ++c) {
    p.a[c] = white ? static_cast<BYTE>(255 - bytesA[c]) : bytesA[c];
    p.b[c] = white ? static_cast<BYTE>(255 - bytesB[c]) : bytesB[c];
  }
  return p;
}

struct Mixed {
  double c[3];
};

// One set of weights is applied to all three channels, so blue, green and red all sit at the same
// point between the two colours.
inline Mixed MixAt(const ColourPair& p, const gr::Weights& w) {
  return Mixed{{gr::Mix(p.a[0], p.b[0], w), gr::Mix(p.a[1], p.b[1], w), gr::Mix(p.a[2], p.b[2], w)}};
}

template <bool White>
inline void ShadePixel(const BYTE* s, BYTE* d, const Mixed& m) {
  // The shade comes from the source pixel's luma, and only the first three bytes of d are written,
  // in the same blue, green, red order as Mixed.
  const double y = kp::kernel::LumaGreenRedFirst(s);
  if constexpr (White) {
    // A white base inverts the luma as well, so a source luma of 40 is shaded as 215 against the
    // already inverted colours.
    const double yi = 255.0 - y;
    for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(gr::ShadeWhite(m.c[c], yi));
  } else {
    for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(gr::ShadeBlack(m.c[c], y));
  }
}

// Runs one gradient; mixedAt(x, row) gives the mixed colour of a pixel.
template <bool White, class MixedAt>
void Shade(CKpImage& img, kp::kernel::Varies varies, MixedAt mixedAt) {
  // Each pixel takes its colour through mixed.At, and the cache is laid out by varies and the
  // image width. mixedAt captures by reference, so whatever it refers to must outlive
  // ForEachPixel.
  auto mixed = kp::kernel::MakePositionCache<Mixed>(varies, img.width, mixedAt);
  kp::kernel::ForEachPixel(img,
                           [&](int x, int row, const BYTE* s, BYTE* d) { ShadePixel<White>(s, d, mixed.At(x, row)); });
}

template <bool White>
void LinearGradient(CKpImage& img, bool vertical, COLORREF colourEnd, COLORREF colourStart, double bias) {
  // If BeginKernel refuses, the image is left untouched.
  if (!kp::kernel::BeginKernel(img)) return;
  // The end colour goes into p.a and the start colour into p.b.
  const ColourPair p = Prepare(colourEnd, colourStart, White);
  const int width = img.width;
  const int height = img.height;
  // A vertical gradient starts at the top line: positions count from the top.
  Shade<White>(img, vertical ? kp::kernel::Varies::PerRow : kp::kernel::Varies::PerColumn, [&](int x, int row) {
    // The row position runs backwards. With a height of 100, row 0 is passed as position 99 and
    // row 99 as 0. Horizontal positions pass x unchanged.
    return MixAt(p, vertical ? gr::Linear(height - 1 - row, height, bias) : gr::Linear(x, width, bias));
  });
}

template <bool White>
void CentredGradient(CKpImage& img, gr::Shape shape, COLORREF colourOuter, COLORREF colourCentre, int centreX,
                     int centreRow, double spread) {
  if (!kp::kernel::BeginKernel(img)) return;
  const ColourPair p = Prepare(colourOuter, colourCentre, White);
  // The field is built once from the centre, the spread and the image size, and is then asked for
  // the weights at each pixel.
  const gr::RadialField field(shape, centreX, centreRow, spread, img.width, img.height);
  // Rows varies per row and Columns per column. Circle, Square and any other shape need a colour
  // for every pixel.
  const kp::kernel::Varies varies = shape == gr::Shape::Rows      ? kp::kernel::Varies::PerRow
                                    : shape == gr::Shape::Columns ? kp::kernel::Varies::PerColumn
                                                                  : kp::kernel::Varies::PerPixel;
  Shade<White>(img, varies, [&](int x, int row) { return MixAt(p, field.At(x, row)); });
}

}  // namespace

// The left-to-right variants pass vertical as false and the top-to-bottom variants pass true. The
// template argument chooses the black or white base.
void CKpImage::GradationLRBlackBase(COLORREF colourEnd, COLORREF colourStart, double bias) {
  LinearGradient<false>(*this, false, colourEnd, colourStart, bias);
}
void CKpImage::GradationLRWhiteBase(COLORREF colourEnd, COLORREF colourStart, double bias) {
  LinearGradient<true>(*this, false, colourEnd, colourStart, bias);
}
void CKpImage::GradationTBBlackBase(COLORREF colourEnd, COLORREF colourStart, double bias) {
  LinearGradient<false>(*this, true, colourEnd, colourStart, bias);
}
void CKpImage::GradationTBWhiteBase(COLORREF colourEnd, COLORREF colourStart, double bias) {
  LinearGradient<true>(*this, true, colourEnd, colourStart, bias);
}

void CKpImage::GradationCircleBlackBase(COLORREF colourOuter, COLORREF colourCentre, int centreX, int centreRow,
                                        double spread) {
  CentredGradient<false>(*this, gr::Shape::Circle, colourOuter, colourCentre, centreX, centreRow, spread);
}
void CKpImage::GradationCircleWhiteBase(COLORREF colourOuter, COLORREF colourCentre, int centreX, int centreRow,
                                        double spread) {
  CentredGradient<true>(*this, gr::Shape::Circle, colourOuter, colourCentre, centreX, centreRow, spread);
}
// Only a column centre is supplied here, and 0 is passed for the row centre.
void CKpImage::GradationCenterLRBlackBase(COLORREF colourOuter, COLORREF colourCentre, int centreX, double spread) {
  CentredGradient<false>(*this, gr::Shape::Columns, colourOuter, colourCentre, centreX, 0, spread);
}
void CKpImage::GradationCenterLRWhiteBase(COLORREF colourOuter, COLORREF colourCentre, int centreX, double spread) {
  CentredGradient<true>(*this, gr::Shape::Columns, colourOuter, colourCentre, centreX, 0, spread);
}
// Only a row centre is supplied here, and 0 is passed for the column centre.
void CKpImage::GradationCenterTBBlackBase(COLORREF colourOuter, COLORREF colourCentre, int centreRow, double spread) {
  CentredGradient<false>(*this, gr::Shape::Rows, colourOuter, colourCentre, 0, centreRow, spread);
}
void CKpImage::GradationCenterTBWhiteBase(COLORREF colourOuter, COLORREF colourCentre, int centreRow, double spread) {
  CentredGradient<true>(*this, gr::Shape::Rows, colourOuter, colourCentre, 0, centreRow, spread);
}
// Square takes both centres like Circle, but its field uses the Square shape.
void CKpImage::GradationSquareBlackBase(COLORREF colourOuter, COLORREF colourCentre, int centreX, int centreRow,
                                        double spread) {
  CentredGradient<false>(*this, gr::Shape::Square, colourOuter, colourCentre, centreX, centreRow, spread);
}
void CKpImage::GradationSquareWhiteBase(COLORREF colourOuter, COLORREF colourCentre, int centreX, int centreRow,
                                        double spread) {
  CentredGradient<true>(*this, gr::Shape::Square, colourOuter, colourCentre, centreX, centreRow, spread);
}
