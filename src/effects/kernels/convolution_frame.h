// The nine-region square convolution shared by every convolution of the
// program: interior first, then the eight border regions in a fixed order,
// each border region reflecting coordinates at the picture's edge without
// repeating the edge pixel.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/types.h"

namespace kp::conv {

struct Sum3 {
  int b;
  int g;
  int r;
};

enum class Reflect { Low, High };

// Mirror with period 2(n - 1): only reached on pictures smaller than the
// kernel, where the one-sided reflections would leave the layer.
inline int SafeMirror(int v, int n) {
  if (n <= 1) return 0;
  const int period = 2 * (n - 1);
  v %= period;
  if (v < 0) v += period;
  return v < n ? v : period - v;
}

inline int Map(int v, int n, Reflect mode) {
  int m;
  if (mode == Reflect::Low) {
    m = v < 0 ? -v : v;
  } else {
    const int d = (n - 1) - v;
    m = (n - 1) - (d < 0 ? -d : d);
  }
  if (m < 0 || m >= n) m = SafeMirror(v, n);
  return m;
}

// Sum around (x, row) with both axes reflected.
inline Sum3 SumReflected(const BYTE* src, int stride, int width, int height, const short* kernel, int size, int x, int row,
                         Reflect rowMode, Reflect colMode) {
  const int rad = (size - 1) / 2;
  Sum3 s{0, 0, 0};
  for (int j = -rad; j <= rad; ++j) {
    const BYTE* line = src + static_cast<std::size_t>(Map(row + j, height, rowMode)) * stride;
    const short* k = kernel + (j + rad) * size + rad;
    for (int i = -rad; i <= rad; ++i) {
      const int w = k[i];
      const BYTE* p = line + Map(x + i, width, colMode) * 3;
      s.b += w * p[0];
      s.g += w * p[1];
      s.r += w * p[2];
    }
  }
  return s;
}

// Sum around an interior target (no reflection needed).
inline Sum3 SumInterior(const BYTE* src, int stride, const short* kernel, int size, int x, int row) {
  const int rad = (size - 1) / 2;
  Sum3 s{0, 0, 0};
  for (int j = -rad; j <= rad; ++j) {
    const BYTE* p = src + static_cast<std::size_t>(row + j) * stride + (x - rad) * 3;
    const short* k = kernel + (j + rad) * size;
    for (int i = 0; i < size; ++i, p += 3) {
      const int w = k[i];
      s.b += w * p[0];
      s.g += w * p[1];
      s.r += w * p[2];
    }
  }
  return s;
}

// Runs the nine regions. store(x, row, sum) writes one target; step(row) runs
// at the start of every interior row and returns false to stop (the whole
// run then returns false). With inPlace, every interior sum is taken just
// before its target is stored, so stores into src feed later sums.
template <class Store, class Step>
bool RunNineRegions(const BYTE* src, int stride, int width, int height, const short* kernel, int size, bool inPlace,
                    Store&& store, Step&& step) {
  const int rad = (size - 1) / 2;
  // Interior.
  if (inPlace) {
    for (int row = rad; row < height - rad; ++row) {
      if (!step(row)) return false;
      for (int x = rad; x < width - rad; ++x) store(x, row, SumInterior(src, stride, kernel, size, x, row));
    }
  } else if (width > 2 * rad) {
    std::vector<int> acc(static_cast<std::size_t>(width) * 3);
    const int t0 = rad * 3;
    const int t1 = (width - rad) * 3;
    for (int row = rad; row < height - rad; ++row) {
      if (!step(row)) return false;
      std::fill(acc.begin() + t0, acc.begin() + t1, 0);
      int* a = acc.data();
      for (int j = -rad; j <= rad; ++j) {
        const BYTE* line = src + static_cast<std::size_t>(row + j) * stride;
        for (int i = -rad; i <= rad; ++i) {
          const int w = kernel[(j + rad) * size + (i + rad)];
          if (w == 0) continue;
          const BYTE* s = line + i * 3;
          for (int t = t0; t < t1; ++t) a[t] += w * s[t];
        }
      }
      for (int x = rad; x < width - rad; ++x) store(x, row, Sum3{a[3 * x], a[3 * x + 1], a[3 * x + 2]});
    }
  } else {
    for (int row = rad; row < height - rad; ++row) {
      if (!step(row)) return false;
    }
  }

  struct Region {
    int row0, row1, col0, col1;
    Reflect rows, cols;
  };
  const int h = height, w = width, r = rad;
  const Region regions[8] = {
      {h - r, h, w - r, w, Reflect::High, Reflect::High},  // top-right corner
      {r, h - r, w - r, w, Reflect::High, Reflect::High},  // right strip
      {h - r, h, r, w - r, Reflect::High, Reflect::High},  // top strip
      {0, r, 0, r, Reflect::Low, Reflect::Low},            // bottom-left corner
      {r, h - r, 0, r, Reflect::Low, Reflect::Low},        // left strip
      {0, r, r, w - r, Reflect::Low, Reflect::Low},        // bottom strip
      {0, r, w - r, w, Reflect::Low, Reflect::High},       // bottom-right corner
      {h - r, h, 0, r, Reflect::High, Reflect::Low},       // top-left corner
  };
  for (const Region& g : regions) {
    // Clipped to the picture: on pictures smaller than the kernel the regions
    // overlap, and none may reach outside the layer.
    const int r0 = g.row0 < 0 ? 0 : g.row0;
    const int r1 = g.row1 > h ? h : g.row1;
    const int c0 = g.col0 < 0 ? 0 : g.col0;
    const int c1 = g.col1 > w ? w : g.col1;
    for (int row = r0; row < r1; ++row) {
      for (int x = c0; x < c1; ++x) {
        store(x, row, SumReflected(src, stride, width, height, kernel, size, x, row, g.rows, g.cols));
      }
    }
  }
  return true;
}

}  // namespace kp::conv
