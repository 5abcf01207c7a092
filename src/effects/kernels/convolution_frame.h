// The nine-region square convolution shared by every convolution of the
// program: interior first, then the eight border regions in a fixed order,
// each border region reflecting coordinates at the picture's edge without
// repeating the edge pixel.
//
// Sums are 32-bit and taken modulo 2^32, so a huge kernel wraps instead of
// overflowing; every summation order then gives the same bits, which lets the
// interior use vector code.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/numeric.h"
#include "platform/types.h"

namespace kp::conv {

// Callers never pass anything else; refusing the rest keeps every read inside
// the kernel array and every division defined.
inline bool UsableKernel(const short* kernel, int size, int divisor) {
  return kernel && size >= 1 && size % 2 == 1 && divisor != 0;
}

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

// sum / divisor toward zero; 64-bit so that INT_MIN / -1 is defined too.
inline long long Quotient(int sum, int divisor) { return static_cast<long long>(sum) / divisor; }

// The quotient sum / divisor (toward zero) clamped to 0..255, exactly, by a
// multiply and a shift for every divisor up to 65535 in magnitude: the sum is
// first clamped to the range whose quotients are 0..255, where
// m = floor(2^k / d) + 1 with 2^k > 255 d^2 gives floor(c / d) = c m >> k.
class ClampedQuotient {
 public:
  explicit ClampedQuotient(int divisor) : divisor_(divisor) {
    fast_ = divisor != 0 && divisor >= -65535 && divisor <= 65535;
    if (!fast_) return;
    const std::uint64_t d = static_cast<std::uint64_t>(divisor < 0 ? -divisor : divisor);
    while ((std::uint64_t{1} << shift_) <= 255 * d * d) ++shift_;
    multiplier_ = (std::uint64_t{1} << shift_) / d + 1;
    lo_ = divisor > 0 ? 0 : 255 * divisor;
    hi_ = divisor > 0 ? 255 * divisor : 0;
  }
  // The same quotients for a positive divisor, without the tests, held by
  // value: chains of quotients that feed each other keep it in registers.
  struct Positive {
    std::uint64_t multiplier;
    int shift;
    int hi;
    BYTE operator()(int sum) const {
      const int c = sum < 0 ? 0 : sum > hi ? hi : sum;
      return static_cast<BYTE>((static_cast<std::uint64_t>(c) * multiplier) >> shift);
    }
  };
  bool HasPositive() const { return fast_ && divisor_ > 0; }
  Positive PositiveForm() const { return Positive{multiplier_, shift_, hi_}; }

  BYTE operator()(int sum) const {
    if (!fast_) return ClampByte(Quotient(sum, divisor_));
    int c = sum < lo_ ? lo_ : sum > hi_ ? hi_ : sum;
    if (divisor_ < 0) c = -c;
    return static_cast<BYTE>((static_cast<std::uint64_t>(c) * multiplier_) >> shift_);
  }

 private:
  int divisor_;
  bool fast_ = false;
  int shift_ = 0;
  std::uint64_t multiplier_ = 0;
  int lo_ = 0;
  int hi_ = 0;
};

// weight x byte, added modulo 2^32.
inline unsigned Product(int weight, BYTE value) { return static_cast<unsigned>(weight * static_cast<int>(value)); }

// Sum around (x, row) with both axes reflected.
inline Sum3 SumReflected(const BYTE* src, int stride, int width, int height, const short* kernel, int size, int x, int row,
                         Reflect rowMode, Reflect colMode) {
  const int rad = (size - 1) / 2;
  unsigned b = 0, g = 0, r = 0;
  for (int j = -rad; j <= rad; ++j) {
    const BYTE* line = src + static_cast<std::size_t>(Map(row + j, height, rowMode)) * stride;
    const short* k = kernel + (j + rad) * size + rad;
    for (int i = -rad; i <= rad; ++i) {
      const int w = k[i];
      const BYTE* p = line + Map(x + i, width, colMode) * 3;
      b += Product(w, p[0]);
      g += Product(w, p[1]);
      r += Product(w, p[2]);
    }
  }
  return Sum3{static_cast<int>(b), static_cast<int>(g), static_cast<int>(r)};
}

// Sum around an interior target (no reflection needed).
inline Sum3 SumInterior(const BYTE* src, int stride, const short* kernel, int size, int x, int row) {
  const int rad = (size - 1) / 2;
  unsigned b = 0, g = 0, r = 0;
  for (int j = -rad; j <= rad; ++j) {
    const BYTE* p = src + static_cast<std::size_t>(row + j) * stride + (x - rad) * 3;
    const short* k = kernel + (j + rad) * size;
    for (int i = 0; i < size; ++i, p += 3) {
      const int w = k[i];
      b += Product(w, p[0]);
      g += Product(w, p[1]);
      r += Product(w, p[2]);
    }
  }
  return Sum3{static_cast<int>(b), static_cast<int>(g), static_cast<int>(r)};
}

// Interior sums of whole rows at once. A row is addressed by flat index
// t = 3x + channel, so all three channels go through the same loop. Set up
// once per run; uses AVX2 wherever the kernels' vector level allows it.
class InteriorSums {
 public:
  // skipLeftOfCentre leaves out the weights left of the centre in the
  // target's own row: an in-place walk adds those from the values it has
  // just written.
  InteriorSums(const short* kernel, int size, int stride, bool skipLeftOfCentre = false);

  // sums[k] := the sum of flat index ta + k of buffer row `row`, for
  // ta <= t < tb. Needs rad <= row < height - rad, 3 rad <= ta and
  // tb <= 3 (width - rad).
  void Row(const BYTE* src, int row, int ta, int tb, int* sums) const;

 private:
  // Non-zero weights and their byte offsets from the target.
  std::vector<std::ptrdiff_t> offsets_;
  std::vector<int> weights_;
  // The same in pairs, two 16-bit weights in one int, for the vector code.
  std::vector<std::ptrdiff_t> pairOffsets_;
  std::vector<int> pairWeights_;
  // Small weights (every pair's magnitudes adding up to at most 128, each
  // weight a signed byte) also as two bytes, and the pairs in groups whose
  // magnitudes add up to at most 128: a group's sums fit 16 bits. Empty when a
  // weight is larger.
  std::vector<short> bytePairWeights_;
  std::vector<int> groupEnds_;
  std::ptrdiff_t stride_;
};

// out[k] := sums[k] / divisor (toward zero) clamped to 0..255, or 255 minus
// that quotient clamped to 0..255 when inverted.
void StoreQuotients(const int* sums, int n, int divisor, bool inverted, BYTE* out);

// The whole convolution from src into out (same size) with the standard row
// step: each channel becomes sum / divisor clamped, or 255 minus it when
// inverted. Needs a usable kernel (odd size, divisor not 0).
void ConvolveInto(const BYTE* src, BYTE* out, int stride, int width, int height, const short* kernel, int size,
                  int divisor, bool inverted);

// The convolution of layer in place, interior first with the standard row
// step: every target's sum sees, as a walk pixel by pixel would, the new
// values of every target stored before. Needs a usable kernel.
void ConvolveInPlace(BYTE* layer, int stride, int width, int height, const short* kernel, int size, int divisor);

struct NoRowEnd {
  void operator()(int) const {}
};

// The eight border regions in their order; store(x, row, sum) writes one
// target.
template <class Store>
void RunBorderRegions(const BYTE* src, int stride, int width, int height, const short* kernel, int size, Store&& store) {
  struct Region {
    int row0, row1, col0, col1;
    Reflect rows, cols;
  };
  const int h = height, w = width, r = (size - 1) / 2;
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
    const int r0 = std::max(g.row0, 0);
    const int r1 = std::min(g.row1, h);
    const int c0 = std::max(g.col0, 0);
    const int c1 = std::min(g.col1, w);
    for (int row = r0; row < r1; ++row) {
      for (int x = c0; x < c1; ++x) {
        store(x, row, SumReflected(src, stride, width, height, kernel, size, x, row, g.rows, g.cols));
      }
    }
  }
}

// Flat entries handed to storeRow at a time: small enough to stay in cache.
inline constexpr int kRowPiece = 3 * 1024;

// The nine regions, the interior row-wise. step(row) runs at the start of
// every interior row and returns false to stop (the run then returns false);
// rowEnd(row) runs after the row's work. storeRow(row, ta, tb, sums) stores
// the interior targets of flat indices ta .. tb - 1 of a row (sums[t - ta]),
// in pieces from left to right; store(x, row, sum) stores one border target.
// src must not be written before the walk ends.
template <class StoreRow, class Store, class Step, class RowEnd = NoRowEnd>
bool RunNineRegionsByRow(const BYTE* src, int stride, int width, int height, const short* kernel, int size,
                         StoreRow&& storeRow, Store&& store, Step&& step, RowEnd rowEnd = {}) {
  const int rad = (size - 1) / 2;
  const int t0 = rad * 3;
  const int t1 = (width - rad) * 3;
  if (t1 > t0) {
    const InteriorSums sums(kernel, size, stride);
    std::vector<int> piece(static_cast<std::size_t>(std::min(kRowPiece, t1 - t0)));
    for (int row = rad; row < height - rad; ++row) {
      if (!step(row)) return false;
      for (int ta = t0; ta < t1; ta += kRowPiece) {
        const int tb = std::min(ta + kRowPiece, t1);
        sums.Row(src, row, ta, tb, piece.data());
        storeRow(row, ta, tb, static_cast<const int*>(piece.data()));
      }
      rowEnd(row);
    }
  } else {
    for (int row = rad; row < height - rad; ++row) {
      if (!step(row)) return false;
      rowEnd(row);
    }
  }
  RunBorderRegions(src, stride, width, height, kernel, size, store);
  return true;
}

}  // namespace kp::conv
