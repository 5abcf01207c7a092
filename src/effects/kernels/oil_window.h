// The oil-painting window's winner, shared by the kernel's edge pixels and
// the preview: the class counts of the window's positions, then the first
// position (rows in the order given, columns likewise) whose class occurs
// most often.
#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/types.h"

namespace kp::kernel {

// classes: one byte per pixel, rows of w; ys, xs: the window's u rows and u
// columns (already mirrored into the picture). freq: 256 zeros on entry, and
// again on return. False when no class occurs twice (the pixel stays).
inline bool OilWindowWinner(const BYTE* classes, int w, const int* ys, const int* xs, int u, int* freq, int& sx,
                            int& sy) {
  auto cls = [&](int i, int j) { return classes[static_cast<std::size_t>(ys[i]) * w + xs[j]]; };
  int top = 0;
  for (int i = 0; i < u; ++i)
    for (int j = 0; j < u; ++j) top = std::max(top, ++freq[cls(i, j)]);
  bool found = false;
  for (int i = 0; i < u && !found && top >= 2; ++i)
    for (int j = 0; j < u; ++j)
      if (freq[cls(i, j)] == top) {
        sx = xs[j];
        sy = ys[i];
        found = true;
        break;
      }
  for (int i = 0; i < u; ++i)
    for (int j = 0; j < u; ++j) freq[cls(i, j)] = 0;
  return found;
}

}  // namespace kp::kernel
