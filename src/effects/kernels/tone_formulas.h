// Per-channel and per-pixel tone formulas that a kernel and its preview
// compute alike: the posterisation and gamma tables and the hue, chroma and
// brightness shift in YCC.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/numeric.h"
#include "platform/types.h"

namespace kp::kernel {

using ToneTable = std::array<BYTE, 256>;

// Bin k is [k step, (k + 1) step) with the first starting at 0 and the last
// ending at 256; a value becomes the upper edge of its bin (256 becomes 255).
// With step 0 (256 levels or more) every bin but the last is empty. Needs
// levels >= 1.
inline ToneTable PosterizeTable(int levels) {
  const int step = 255 / levels;
  ToneTable map{};
  for (int v = 0; v < 256; ++v) {
    const long long bin = step == 0 ? levels - 1 : std::min<long long>(v / step, levels - 1);
    const double upper = bin == levels - 1 ? 256.0 : static_cast<double>((bin + 1) * step);
    map[v] = kp::ToByte(upper);
  }
  return map;
}

// 255 x (v / 255) ^ (1 / gamma), limited and truncated.
inline ToneTable GammaTable(double gamma) {
  // A gamma of 0 gets the exponent that 1/0 stands for, without the division.
  const double exponent = gamma == 0 ? std::numeric_limits<double>::infinity() : 1 / gamma;
  ToneTable map{};
  for (int v = 0; v < 256; ++v) map[v] = kp::ToByte(255 * std::pow(v * 0.00392156862745098, exponent));
  return map;
}

// Shifts a blue, green, red pixel by hue (degrees), chroma and brightness.
// `pi` is the value of pi the caller's arithmetic uses.
inline void YccShift(const BYTE* p, int hueShift, int chromaShift, int brightnessShift, double pi, BYTE* out) {
  const auto limit = [](double v) { return kp::ClampByte(kp::TruncToInt(v)); };
  const double b = p[0], g = p[1], r = p[2];
  const double y = (0.30 * r + 0.59 * g) + 0.11 * b;
  const double c1 = 0.7 * r - 0.59 * g - 0.11 * b;
  const double c2 = 0.89 * b - (0.30 * r + 0.59 * g);
  double s = std::sqrt(c1 * c1 + c2 * c2);
  const double h = std::atan2(c1, c2);
  double y2 = y + brightnessShift;
  if (y2 > 255) y2 = 255;
  if (y2 < 0) y2 = 0;
  s += chromaShift;
  if (!(s > 0)) s = 0;
  if (s > 255) s = 255;
  double deg = h * 180 / pi + hueShift;
  if (deg < 0) deg += 360;
  if (deg > 360) deg -= 360;
  const double theta = deg * pi * (1.0 / 180);
  const double sn = std::sin(theta);
  const double cs = std::cos(theta);
  out[2] = limit(y2 + s * sn);
  out[0] = limit(y2 + s * cs);
  out[1] = limit(y2 + s * (-0.3 * sn - 0.11 * cs) * (1 / 0.59));
}

}  // namespace kp::kernel
