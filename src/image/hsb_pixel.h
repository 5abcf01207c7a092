// Hue, saturation and brightness of one pixel in the luminance and
// colour-difference model, written plainly: the reference that the layer
// operations' faster walk must match byte for byte.
#pragma once

#include <cmath>

#include "platform/numeric.h"
#include "platform/types.h"

namespace kp {

// s and d: blue, green, red; d may be s.
inline void HsbPixel(const BYTE* s, BYTE* d, short hue, short sat, short bri) {
  const double R = s[2], G = s[1], B = s[0];
  const double Y = 0.3 * R + 0.59 * G + 0.11 * B;
  const double C1 = 0.7 * R - 0.59 * G - 0.11 * B;
  const double C2 = 0.89 * B - 0.3 * R - 0.59 * G;
  double y2 = Y + bri;
  if (y2 < 0) y2 = 0;
  if (y2 > 255) y2 = 255;
  double c = std::sqrt(C1 * C1 + C2 * C2) + sat;
  if (c <= 0) c = 0;
  if (c > 255) c = 255;
  double h = std::atan2(C1, C2) * 180.0 / kp::kPi + hue;
  if (h < 0) h += 360.0;
  if (h > 360) h -= 360.0;
  const double a = h * kp::kPi * 0.005555555555555556;
  const double sa = std::sin(a), ca = std::cos(a);
  d[2] = kp::ClampByte(kp::TruncToInt(y2 + c * sa));
  d[1] = kp::ClampByte(kp::TruncToInt(y2 + c * (-0.3 * sa - 0.11 * ca) * 1.6949152542372883));
  d[0] = kp::ClampByte(kp::TruncToInt(y2 + c * ca));
}

}  // namespace kp
