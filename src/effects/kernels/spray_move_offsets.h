// The offsets of the moving sprays, shared by the kernels and the spray-move
// preview: one draw scaled by a weight over the reference distance, or along
// the line to a centre, scaled by the distance to it.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/numeric.h"

namespace kp::kernel {

// trunc(draw x weight / reach), the product in double precision.
inline int ScaledDraw(int draw, long long weight, int reach) {
  return kp::TruncToInt(static_cast<double>(draw) * static_cast<double>(weight) / reach);
}

inline int TruncatedDistance(long long a, long long b) {
  const double fa = static_cast<double>(a);
  const double fb = static_cast<double>(b);
  return kp::TruncToInt(std::sqrt(fa * fa + fb * fb));
}

// The distance from (px, py) to the farthest corner of a w x h grid.
inline int FarthestCorner(long long px, long long py, int w, int h) {
  int reach = TruncatedDistance(px, py);
  reach = std::max(reach, TruncatedDistance(w - px, py));
  reach = std::max(reach, TruncatedDistance(px, h - py));
  reach = std::max(reach, TruncatedDistance(w - px, h - py));
  return reach;
}

// Displacement along the line to (cx, cy), scaled by the distance to it
// relative to reach. Both components are 0 for a pixel on that point (the
// 0 / 0 slope converts to 0).
inline void RadialDisplacement(long long cx, long long cy, int reach, int x, int row, int g, int& dx, int& dy) {
  const double fx = static_cast<double>(cx - x);
  const double fy = static_cast<double>(cy - row);
  const int dist = kp::TruncToInt(std::sqrt(fx * fx + fy * fy));
  const double slope = fy / fx;
  const double scaled = static_cast<double>(g) * dist / reach;
  if (std::fabs(slope) >= 1) {
    dy = kp::TruncToInt(scaled);
    dx = kp::TruncToInt(dy * (1 / slope));
  } else {
    dx = kp::TruncToInt(scaled);
    dy = kp::TruncToInt(dx * slope);
  }
}

}  // namespace kp::kernel
