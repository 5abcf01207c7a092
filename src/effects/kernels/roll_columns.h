// The roll's cylinder, shared by the roll kernels and the roll previews: its
// radius for a side of n pixels, and per position across it the source
// position and the cylinder's depth there.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/numeric.h"

namespace kp::roll {

inline int Radius(int n) { return static_cast<int>(n / (2 * kp::kPi)); }

struct Column {
  int source;    // counted from the start of the side
  double depth;  // r - r sin a
};

// 2r positions; the shift turns the cylinder (a negative one still lands
// inside the side).
inline std::vector<Column> Columns(int r, int n, int shift) {
  std::vector<Column> cols(static_cast<std::size_t>(2) * static_cast<std::size_t>(r > 0 ? r : 0));
  for (int j = 0; j < 2 * r; ++j) {
    const double a = std::acos(1 - static_cast<double>(j) / r);
    long long c = (static_cast<long long>(shift) + kp::TruncToInt(a * n / (2 * kp::kPi) + 0.5)) % n;
    if (c < 0) c += n;
    cols[static_cast<std::size_t>(j)] = Column{static_cast<int>(c), r - r * std::sin(a)};
  }
  return cols;
}

}  // namespace kp::roll
