// The regular RGB grid of the colour-range auto-save.
#pragma once

#include <vector>

namespace kp {

// The levels of one channel for a grid step: 0, step, 2 step, ... while the
// value is at most 256, a value of 256 taken as 255.
inline std::vector<int> ColourGridLevels(int step) {
  std::vector<int> levels;
  if (step <= 0) return levels;
  for (int v = 0; v <= 256; v += step) levels.push_back(v == 256 ? 255 : v);
  return levels;
}

}  // namespace kp
