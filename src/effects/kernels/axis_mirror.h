// The one-axis form of the mirror rule for displaced sources.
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

}  // namespace kp::kernel
