// Per-position formulas of the colour gradients and fade-outs, written as
// functions of position and size so that the kernels (whole picture, rows
// from the bottom) and the dialog previews (a thumbnail, rows from the top)
// compute the same numbers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/numeric.h"

namespace kp::gradient {

// The double nearest to 1/255; the shading multiplies by it, never divides.
constexpr double kInv255 = 1.0 / 255.0;

// A weighted mean (a x wa + b x wb) / divisor.
struct Weights {
  double wa;
  double wb;
  double divisor;
};

inline double Mix(double a, double b, const Weights& w) { return (a * w.wa + b * w.wb) / w.divisor; }

// Weights at pos of a line of size positions, pos 0 being the start (the
// left column, or the top line). wa = pos x (1 - bias) weighs the far end,
// wb = (size - 1 - pos) x bias the start. The divisor is their sum truncated,
// so values overshoot a little where the sum has a fraction: that belongs to
// the look and the clamp takes it.
inline Weights Linear(int pos, int size, double bias) {
  const double wa = pos * (1.0 - bias);
  const double wb = (size - 1 - pos) * bias;
  const double sum = wa + wb;
  const int truncated = kp::TruncToInt(sum);
  if (truncated != 0) return {wa, wb, static_cast<double>(truncated)};
  // A sum below 1 would divide by zero: the exact sum keeps the mean there.
  if (sum != 0.0) return {wa, wb, sum};
  // Both weights vanish at an end column with the bias at 0 or 1: the pixel
  // takes the colour of its own end; on a line of one position both evenly.
  const bool start = pos == 0;
  const bool end = pos == size - 1;
  if (start && !end) return {0.0, 1.0, 1.0};
  if (end && !start) return {1.0, 0.0, 1.0};
  return {1.0, 1.0, 2.0};
}

// The distance kinds of the centred gradients.
enum class Shape {
  Circle,   // Euclidean distance from a point
  Columns,  // horizontal distance from a vertical line
  Rows,     // vertical distance from a horizontal line
  Square,   // the larger of the horizontal and vertical distances
};

// dx and dy are the centre's coordinates minus the pixel's, rows counted in
// whichever direction the caller counts its centre.
inline double Distance(Shape shape, long long dx, long long dy) {
  switch (shape) {
    case Shape::Circle: {
      // Exact for every distance a picture can have; no integer overflow for
      // a far-away centre.
      const double fx = static_cast<double>(dx);
      const double fy = static_cast<double>(dy);
      return std::sqrt(fx * fx + fy * fy);
    }
    case Shape::Columns:
      return static_cast<double>(std::llabs(dx));
    case Shape::Rows:
      return static_cast<double>(std::llabs(dy));
    case Shape::Square:
      return static_cast<double>(std::max(std::llabs(dx), std::llabs(dy)));
  }
  return 0.0;
}

// R: the largest distance of the kind from the centre to the four corner
// pixels of a width x height picture, truncated.
inline long long CornerRadius(Shape shape, long long cx, long long cy, int width, int height) {
  const long long right = static_cast<long long>(width) - 1;
  const long long far = static_cast<long long>(height) - 1;
  double best = 0.0;
  for (long long x : {0LL, right})
    for (long long y : {0LL, far}) best = std::max(best, Distance(shape, cx - x, cy - y));
  return static_cast<long long>(best);
}

// Weights of a centred gradient at distance d: wa = D = d / spread weighs
// the outer colour, wb = R - D the centre colour, the divisor is R.
inline Weights Radial(double d, double spread, long long r) {
  // R is 0 only when every pixel sits on the centre: it takes the centre colour.
  if (r == 0) return {0.0, 1.0, 1.0};
  const double D = d / spread;
  const double R = static_cast<double>(r);
  return {D, R - D, R};
}

// The centred weights over a whole picture.
class RadialField {
 public:
  RadialField(Shape shape, int centreX, int centreY, double spread, int width, int height)
      : shape_(shape),
        cx_(centreX),
        cy_(centreY),
        spread_(spread),
        r_(CornerRadius(shape, centreX, centreY, width, height)) {}

  Weights At(int x, int y) const { return Radial(Distance(shape_, cx_ - x, cy_ - y), spread_, r_); }
  long long Radius() const { return r_; }

 private:
  Shape shape_;
  long long cx_;
  long long cy_;
  double spread_;
  long long r_;
};

// Black base: the mixed colour scaled by the luminance y, (c x y) x (1/255).
inline double ShadeBlack(double mixed, double y) { return (mixed * y) * kInv255; }

// The two-colour filter: light pixels take the light colour, dark ones the
// dark colour, (light x y + dark x (255 - y)) x (1/255); stays within 0..255.
inline double TwoColour(double light, double dark, double y) { return (light * y + dark * (255 - y)) * kInv255; }

// White base: the black-base expression on inverted colour bytes
// (255 - byte) and the inverted luminance 255 - y, inverted back. The byte is
// the truncation of this value, not 255 minus a truncated byte.
inline double ShadeWhite(double mixedInverted, double yInverted) {
  return 255.0 - ShadeBlack(mixedInverted, yInverted);
}

}  // namespace kp::gradient
