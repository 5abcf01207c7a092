// Offsets by position alone: the blind's saw-tooth along the slats and the
// button's bevel strips, shared by the kernels and the dialogs' previews.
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

// The button's offset for a pixel at distances dl, dr, db, dt from the left,
// right, bottom and top edges with strips `a` wide: the first corner square
// that holds it splits on its diagonal, else the first strip. At the
// bottom-left corner pixel itself (dl = db = 0) the side offset wins only
// when `originTakesSide`.
inline long long ButtonOffset(int dl, int dr, int db, int dt, int a, long long side, long long vertical,
                              bool originTakesSide) {
  if (dl < a && db < a) return (dl < db || (originTakesSide && dl == 0 && db == 0)) ? side : -vertical;
  if (dr < a && dt < a) return dr < dt ? -side : vertical;
  if (dl < a && dt < a) return dl < dt ? side : vertical;
  if (dr < a && db < a) return dr < db ? -side : -vertical;
  if (dl < a) return side;
  if (dt < a) return vertical;
  if (db < a) return -vertical;
  if (dr < a) return -side;
  return 0;
}

}  // namespace kp
