// The hue model of the colour filters and hue gradients: a pixel keeps its
// luminance Y and chroma C and takes a new hue, hue 0 along the blue
// difference B - Y and hue 90 along the red difference R - Y. Written as
// plain functions so that whatever previews these effects computes the same
// bytes as the kernels.
#pragma once

#include <array>
#include <cmath>

#include "effects/kernels/kernel_pixels.h"
#include "platform/numeric.h"

namespace kp::hue {

// Luminance and chroma of a pixel, both clamped to 0..255.
struct LumaChroma {
  double y;
  double c;
};

// p: blue, green, red bytes.
inline LumaChroma Base(const BYTE* p) {
  const double r = p[2], g = p[1], b = p[0];
  double y = kp::kernel::LumaGreenRedFirst(p);
  const double c1 = 0.7 * r - 0.59 * g - 0.11 * b;
  const double c2 = 0.89 * b - 0.3 * r - 0.59 * g;
  double c = std::sqrt(c1 * c1 + c2 * c2);
  if (y > 255) y = 255;
  if (y < 0) y = 0;
  if (c > 255) c = 255;
  return {y, c};
}

// The direction of a hue h in whole degrees.
struct Turn {
  double sin;
  double cos;
  double green;  // -0.3 sin - 0.11 cos
};

inline Turn TurnOf(int h) {
  const double theta = h * kp::kPi * (1.0 / 180.0);
  const double s = std::sin(theta);
  const double c = std::cos(theta);
  return {s, c, -0.3 * s - 0.11 * c};
}

// Neighbouring pixels mostly share their hue; remembering the last few turns
// saves the sine and cosine without changing a bit.
class TurnCache {
 public:
  const Turn& At(int h) {
    Slot& s = slots_[static_cast<unsigned>(h) & (kSlots - 1)];
    if (!s.used || s.h != h) s = {h, true, TurnOf(h)};
    return s.turn;
  }

 private:
  static constexpr unsigned kSlots = 1024;
  struct Slot {
    int h;
    bool used;
    Turn turn;
  };
  std::array<Slot, kSlots> slots_{};
};

// Writes the recoloured pixel of source pixel s into d (both blue, green,
// red); each channel is truncated, then clamped to 0..255.
inline void Recolour(const BYTE* s, BYTE* d, const Turn& t) {
  const LumaChroma base = Base(s);
  d[2] = kp::ToByte(base.y + base.c * t.sin);
  d[1] = kp::ToByte(base.y + base.c * t.green * 1.6949152542372883);
  d[0] = kp::ToByte(base.y + base.c * t.cos);
}

// The hue at position value p: step degrees per ten units from startHue.
inline int GradientHue(int step, double p, int startHue) { return kp::TruncToInt(step * p * 0.1 + startHue); }

// The hue from twice the angle in degrees of (dx, dy) around a centre (dx,
// the horizontal difference, is atan2's first argument); startHue at the
// centre itself. The first form takes atan2(dx, dy) ready.
inline int AngleHue(int step, int startHue, double dx, double dy, double arctangent) {
  const double p = (dx == 0 && dy == 0) ? 0.0 : arctangent * 360 / kp::kPi;
  return GradientHue(step, p, startHue);
}
inline int AngleHue(int step, int startHue, double dx, double dy) {
  return AngleHue(step, startHue, dx, dy, std::atan2(dx, dy));
}

}  // namespace kp::hue
