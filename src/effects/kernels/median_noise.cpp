// Median smoothing, noise removal, brightness and chroma.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/median_core.h"
#include "effects/kernels/rank_window.h"
#include "effects/kernels/tone_formulas.h"

namespace {

// Far beyond what the commands pass (13); keeps the window count in range.
constexpr int kMaxRadius = 127;

// Rows 0 .. height - 1, each after rowStep() (false stops the walk);
// perPixel(source, medians, out).
template <class RowStep, class PerPixel>
bool MedianRows(const kp::kernel::RankPlane& src, BYTE* dst, int radius, RowStep&& rowStep, PerPixel&& perPixel) {
  const int r = std::clamp(radius, 0, kMaxRadius);
  kp::kernel::RankWindows windows(src, r, ((2 * r + 1) * (2 * r + 1) - 1) / 2);
  for (int y = 0; y < src.height; ++y) {
    if (!rowStep()) return false;
    windows.Row(y, [&](int x, const int m[3]) {
      perPixel(kp::kernel::PixelAt(src.pixels, src.stride, x, y), m, kp::kernel::PixelAt(dst, src.stride, x, y));
    });
  }
  return true;
}

// The median blend of a source byte s and its window median m, as a table
// over (s, m): the result depends on the two bytes alone. A spread that is
// not positive would divide by zero; the channel then keeps its value.
std::vector<BYTE> MedianBlendTable(double spread) {
  std::vector<BYTE> table(256 * 256);
  for (int s = 0; s < 256; ++s) {
    for (int m = 0; m < 256; ++m) {
      const int d = std::abs(s - m);
      table[s * 256 + m] = spread > 0 ? kp::ToByte((1 - d / spread) * m + (s * d) / spread) : static_cast<BYTE>(s);
    }
  }
  return table;
}

template <class RowStep>
bool MedianBlendRows(const kp::kernel::RankPlane& src, BYTE* dst, int radius, double spread, RowStep&& rowStep) {
  const std::vector<BYTE> table = MedianBlendTable(spread);
  return MedianRows(src, dst, radius, rowStep, [&](const BYTE* s, const int m[3], BYTE* out) {
    for (int c = 0; c < 3; ++c) out[c] = table[s[c] * 256 + m[c]];
  });
}

template <class RowStep>
bool RemoveNoiseRows(const kp::kernel::RankPlane& src, BYTE* dst, int radius, double threshold, RowStep&& rowStep) {
  return MedianRows(src, dst, radius, rowStep, [&](const BYTE* s, const int m[3], BYTE* out) {
    bool noisy = false;
    for (int c = 0; c < 3; ++c) noisy = noisy || std::abs(s[c] - m[c]) > threshold;
    for (int c = 0; c < 3; ++c) out[c] = noisy ? static_cast<BYTE>(m[c]) : s[c];
  });
}

kp::kernel::RankPlane SourcePlane(const CKpImage& img) { return {img.srcPixels, img.width, img.height, img.Stride()}; }

}  // namespace

namespace kp::kernel {

void MedianBlendPlane(const RankPlane& src, BYTE* dst, int radius, double spread) {
  MedianBlendRows(src, dst, radius, spread, [] { return true; });
}

void RemoveNoisePlane(const RankPlane& src, BYTE* dst, int radius, double threshold) {
  RemoveNoiseRows(src, dst, radius, threshold, [] { return true; });
}

}  // namespace kp::kernel

bool CKpImage::MedianFilter(int radius, double spread) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  return MedianBlendRows(SourcePlane(*this), pixels, radius, spread, [] { return kp::AbortableRowStep(); });
}

bool CKpImage::RemoveNoiseMedian(int radius, double threshold) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  return RemoveNoiseRows(SourcePlane(*this), pixels, radius, threshold, [] { return kp::AbortableRowStep(); });
}

bool CKpImage::AdjustYcc(short hueShift, short chromaShift, short brightnessShift) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  const int stride = Stride();
  // Photographs repeat colours a lot; a small cache of results by colour
  // saves the trigonometry without changing a byte.
  struct Entry {
    std::uint32_t key = 0;
    BYTE out[3] = {0, 0, 0};
  };
  std::vector<Entry> cache(1 << 16);
  return kp::kernel::ForEachRowAbortable(height, [&](int row) {
    for (int x = 0; x < width; ++x) {
      const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, x, row);
      BYTE* d = kp::kernel::PixelAt(pixels, stride, x, row);
      const std::uint32_t colour = s[0] | (s[1] << 8) | (s[2] << 16);
      Entry& e = cache[(colour ^ (colour >> 8) * 0x9E37u) & 0xFFFF];
      if (e.key != (colour | 0x1000000u)) {
        kp::kernel::YccShift(s, hueShift, chromaShift, brightnessShift, kp::kPi, e.out);
        e.key = colour | 0x1000000u;
      }
      d[0] = e.out[0];
      d[1] = e.out[1];
      d[2] = e.out[2];
    }
  });
}
