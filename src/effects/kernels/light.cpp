// Light kernels: diffusion of the light of bright pixels, and light sources.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/kernels/kernel_pixels.h"

namespace {

// The accepted offsets of the disc, as runs of neighbouring columns in one
// row of offsets (dy outer, dx inner), each offset with its distance d and
// r - d.
struct OffsetRun {
  int dy;
  int dx0;
  int count;
  std::size_t first;  // index into the distances
};

struct LightOffsets {
  std::vector<OffsetRun> runs;
  std::vector<double> d;
  std::vector<double> rest;
};

// trunc(v) == want, where a value beyond the int range matches nothing.
bool TruncEquals(double v, int want) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  return static_cast<int>(v) == want;
}

// The streak of one angle: one row per column when flat, one column per row
// when steep.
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

// The offsets of the disc dx² + dy² < r² that the shape accepts. Offsets
// that reach beyond the picture from every pixel are left out.
template <class Accept>
LightOffsets DiscOffsets(int r, int width, int height, Accept&& accept) {
  LightOffsets out;
  if (r <= 0) return out;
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

// Every bright source pixel raises each channel of the targets around it to
// (c / r)(r - d) + d (n / r) where that is larger. Candidates read only
// srcPixels, so the order of sources and offsets does not matter.
void Diffuse(CKpImage& img, int r, BYTE threshold, const LightOffsets& offsets) {
  if (!kp::kernel::BeginKernel(img)) return;
  const int stride = img.Stride();
  const int w = img.width;
  const int h = img.height;
  double share[256];
  for (int v = 0; v < 256; ++v) share[v] = r > 0 ? v / static_cast<double>(r) : 0.0;
  const BYTE* src = img.srcPixels;
  BYTE* dst = img.pixels;
  kp::kernel::ForEachRow(h, [&](int row) {
    if (offsets.runs.empty()) return;
    for (int x = 0; x < w; ++x) {
      const BYTE* p = kp::kernel::PixelAt(src, stride, x, row);
      if (p[0] < threshold && p[1] < threshold && p[2] < threshold) continue;
      const double lit[3] = {share[p[0]], share[p[1]], share[p[2]]};
      for (const OffsetRun& run : offsets.runs) {
        const int ty = row + run.dy;
        if (ty < 0 || ty >= h) continue;
        // The part of the run inside the picture.
        const int k0 = std::max(0, -(x + run.dx0));
        const int k1 = std::min(run.count, w - (x + run.dx0));
        const BYTE* n = kp::kernel::PixelAt(src, stride, x + run.dx0 + k0, ty);
        BYTE* t = kp::kernel::PixelAt(dst, stride, x + run.dx0 + k0, ty);
        const double* d = offsets.d.data() + run.first;
        const double* rest = offsets.rest.data() + run.first;
        for (int k = k0; k < k1; ++k, n += 3, t += 3) {
          for (int c = 0; c < 3; ++c) {
            // A mixture of two bytes with non-negative weights: it stays
            // within 0..255, so the plain truncation is the byte conversion.
            const int v = static_cast<int>(lit[c] * rest[k] + d[k] * share[n[c]]);
            t[c] = static_cast<BYTE>(v > t[c] ? v : t[c]);
          }
        }
      }
    }
  });
}

void DiffuseAlongStreaks(CKpImage& img, int radius, BYTE threshold, const std::vector<Streak>& streaks) {
  Diffuse(img, radius, threshold, DiscOffsets(radius, img.width, img.height, [&](int dx, int dy) {
            return std::any_of(streaks.begin(), streaks.end(), [&](const Streak& s) { return s.Holds(dx, dy); });
          }));
}

// The light colour inside the core, fading into the picture up to the
// spread, the picture beyond. distance(dx, dy) gives the shape.
template <class Distance>
void LightSource(CKpImage& img, int centreX, int centreRow, int spread, int core, BYTE red, BYTE green, BYTE blue,
                 Distance&& distance) {
  if (!kp::kernel::BeginKernel(img)) return;
  const kp::kernel::Colour colour{red, green, blue};
  const BYTE light[3] = {blue, green, red};
  const double c = core;
  const double s = spread;
  kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* p, BYTE* t) {
    const double d = distance(static_cast<std::int64_t>(x) - centreX, static_cast<std::int64_t>(row) - centreRow);
    if (c - d > 0) {
      kp::kernel::PutColour(t, colour);
    } else if (s - d > 0) {
      for (int k = 0; k < 3; ++k) t[k] = kp::ToByte((d - c) * p[k] / (s - c) + (s - d) * light[k] / (s - c));
    } else {
      kp::kernel::CopyPixel(t, p);
    }
  });
}

// Squares of differences of int coordinates need 64 bits (and their sum an
// unsigned one) once the centre lies far outside the picture.
std::uint64_t Square(std::int64_t v) {
  const std::uint64_t a = static_cast<std::uint64_t>(v < 0 ? -v : v);
  return a * a;
}

}  // namespace

void CKpImage::LightCloud(int radius, BYTE threshold) {
  Diffuse(*this, radius, threshold, DiscOffsets(radius, width, height, [](int, int) { return true; }));
}

void CKpImage::LightLine(int radius, double angle, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {Streak(angle)});
}

void CKpImage::LightCross(int radius, double angle1, double angle2, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {Streak(angle1), Streak(angle2)});
}

void CKpImage::LightSnow(int radius, double angle1, double angle2, double angle3, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {Streak(angle1), Streak(angle2), Streak(angle3)});
}

void CKpImage::LightSphere(int centreX, int centreRow, int spread, int core, BYTE red, BYTE green, BYTE blue) {
  LightSource(*this, centreX, centreRow, spread, core, red, green, blue,
              [](std::int64_t dx, std::int64_t dy) { return std::sqrt(static_cast<double>(Square(dx) + Square(dy))); });
}

void CKpImage::LightCrossLaser(int centreX, int centreRow, int spread, int core, BYTE red, BYTE green, BYTE blue) {
  LightSource(*this, centreX, centreRow, spread, core, red, green, blue, [](std::int64_t dx, std::int64_t dy) {
    const std::uint64_t a = Square(dx);
    const std::uint64_t b = Square(dy);
    return std::sqrt(static_cast<double>(a > b ? a - b : b - a));
  });
}
