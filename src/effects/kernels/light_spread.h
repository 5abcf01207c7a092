// The light spread of the light-diffusion effects, on any 24-bit buffer:
// every bright pixel raises each channel of the pixels at the allowed offsets
// around it to trunc((r - d)(P / r) + d (N / r)) where that is larger. The
// kernels run it on the picture's bottom-up rows, the dialog previews on a
// crop's top-down rows (with the angles negated by their caller).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/numeric.h"
#include "platform/types.h"

namespace kp::light {

// The accepted offsets as runs of neighbouring columns in one row of offsets
// (dy outer, dx inner), each offset with its distance d and r - d.
struct OffsetRun {
  int dy;
  int dx0;
  int count;
  std::size_t first;  // index into the distances
};

struct Offsets {
  std::vector<OffsetRun> runs;
  std::vector<double> d;
  std::vector<double> rest;
};

// trunc(v) == want, where a value beyond the int range matches nothing.
inline bool TruncEquals(double v, int want) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  return static_cast<int>(v) == want;
}

// The streak of one angle in radians: one row per column when flat (|angle|
// up to the stored pi / 4), one column per row when steep.
class Streak {
 public:
  explicit Streak(double angle) : flat_(std::fabs(angle) <= kp::kPi * 0.25) {
    slope_ = flat_ ? std::tan(angle) : std::tan(kp::kPi * 0.5 - angle);
  }
  bool Holds(int dx, int dy) const { return flat_ ? TruncEquals(dx * slope_, dy) : TruncEquals(dy * slope_, dx); }

 private:
  bool flat_;
  double slope_;
};

// Degrees to the radians the streaks take: a x pi x (1/180).
inline double Radians(int degrees) { return degrees * kp::kPi * (1.0 / 180.0); }

// The offsets of the disc dx² + dy² < r² that accept(dx, dy) allows. Offsets
// that reach beyond a width x height buffer from every pixel are left out.
template <class Accept>
Offsets DiscOffsets(int r, int width, int height, Accept&& accept) {
  Offsets out;
  if (r <= 0 || width <= 0 || height <= 0) return out;
  const int rx = std::min(r, width - 1);
  const int ry = std::min(r, height - 1);
  const std::int64_t r2 = static_cast<std::int64_t>(r) * r;
  for (int dy = -ry; dy <= ry; ++dy) {
    for (int dx = -rx; dx <= rx; ++dx) {
      const std::int64_t q = static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dy) * dy;
      if (q >= r2 || !accept(dx, dy)) continue;
      OffsetRun* last = out.runs.empty() ? nullptr : &out.runs.back();
      if (last && last->dy == dy && last->dx0 + last->count == dx) {
        ++last->count;
      } else {
        out.runs.push_back({dy, dx, 1, out.d.size()});
      }
      const double d = std::sqrt(static_cast<double>(q));
      out.d.push_back(d);
      out.rest.push_back(r - d);
    }
  }
  return out;
}

inline Offsets CloudOffsets(int r, int width, int height) {
  return DiscOffsets(r, width, height, [](int, int) { return true; });
}

// An offset on any of the streaks counts once.
inline Offsets StreakOffsets(int r, int width, int height, const std::vector<Streak>& streaks) {
  return DiscOffsets(r, width, height, [&](int dx, int dy) {
    return std::any_of(streaks.begin(), streaks.end(), [&](const Streak& s) { return s.Holds(dx, dy); });
  });
}

// One spread over a width x height buffer pair with rows `stride` bytes
// apart. Candidates read only the source, and the target only rises, so the
// order of rows, sources and offsets does not matter.
class Spread {
 public:
  Spread(int r, const Offsets& offsets) : offsets_(offsets) {
    for (int v = 0; v < 256; ++v) share_[v] = r > 0 ? v / static_cast<double>(r) : 0.0;
  }

  // Spreads the bright pixels of row `row` (a channel at threshold or above).
  void Row(const BYTE* src, BYTE* dst, std::size_t stride, int width, int height, int row, int threshold) const {
    if (offsets_.runs.empty()) return;
    const BYTE* line = src + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x) {
      const BYTE* p = line + static_cast<std::size_t>(x) * 3;
      if (p[0] < threshold && p[1] < threshold && p[2] < threshold) continue;
      const double lit[3] = {share_[p[0]], share_[p[1]], share_[p[2]]};
      for (const OffsetRun& run : offsets_.runs) {
        const int ty = row + run.dy;
        if (ty < 0 || ty >= height) continue;
        // The part of the run inside the buffer.
        const int k0 = std::max(0, -(x + run.dx0));
        const int k1 = std::min(run.count, width - (x + run.dx0));
        if (k0 >= k1) continue;
        const std::size_t at = static_cast<std::size_t>(ty) * stride + static_cast<std::size_t>(x + run.dx0 + k0) * 3;
        const BYTE* n = src + at;
        BYTE* t = dst + at;
        const double* d = offsets_.d.data() + run.first;
        const double* rest = offsets_.rest.data() + run.first;
        for (int k = k0; k < k1; ++k, n += 3, t += 3) {
          for (int c = 0; c < 3; ++c) {
            // A mixture of two bytes with non-negative weights: it stays
            // within 0..255, so the plain truncation is the byte conversion.
            const int v = static_cast<int>(lit[c] * rest[k] + d[k] * share_[n[c]]);
            t[c] = static_cast<BYTE>(v > t[c] ? v : t[c]);
          }
        }
      }
    }
  }

 private:
  const Offsets& offsets_;
  double share_[256];
};

}  // namespace kp::light
