// The mirror rule for displaced sources, in two axes and in one.
#pragma once

namespace kp::kernel {

// v + d when it lies inside 0 .. n - 1, else v - d; -1 when neither does.
inline int MirrorAxis(int v, int d, int n) {
  const long long plus = static_cast<long long>(v) + d;
  if (plus >= 0 && plus < n) return static_cast<int>(plus);
  const long long minus = static_cast<long long>(v) - d;
  if (minus >= 0 && minus < n) return static_cast<int>(minus);
  return -1;
}

// The first of (x+dx, y+dy), (x+dx, y-dy), (x-dx, y+dy), (x-dx, y-dy) that
// lies inside a w x h grid; false when none does.
inline bool FirstInside(int x, int y, int dx, int dy, int w, int h, int& sx, int& sy) {
  const long long cand[4][2] = {{static_cast<long long>(x) + dx, static_cast<long long>(y) + dy},
                                {static_cast<long long>(x) + dx, static_cast<long long>(y) - dy},
                                {static_cast<long long>(x) - dx, static_cast<long long>(y) + dy},
                                {static_cast<long long>(x) - dx, static_cast<long long>(y) - dy}};
  for (const auto& c : cand)
    if (c[0] >= 0 && c[0] < w && c[1] >= 0 && c[1] < h) {
      sx = static_cast<int>(c[0]);
      sy = static_cast<int>(c[1]);
      return true;
    }
  return false;
}

}  // namespace kp::kernel
