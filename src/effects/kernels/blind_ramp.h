// The blind's saw-tooth: the brightness offset at each position along the
// slats, shared by the blind kernels and the blind dialog's preview.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/numeric.h"

namespace kp {

// Offsets for positions 0 .. count - 1: trunc(contrast * (s % Wd - Wd / 2)).
// A stripe width below 1 is taken as 1 (no slats, no division by zero).
inline std::vector<int> BlindOffsets(std::size_t count, int stripeWidth, double contrast) {
  const int period = std::max(stripeWidth, 1);
  const int half = period / 2;
  std::vector<int> offsets(std::max<std::size_t>(count, 1));
  for (std::size_t s = 0; s < offsets.size(); ++s) {
    const int phase = static_cast<int>(s % static_cast<std::size_t>(period)) - half;
    offsets[s] = TruncToInt(phase * contrast);
  }
  return offsets;
}

}  // namespace kp
