#include "effects/previews/roll_noise_previews.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/kernels/roll_columns.h"
#include "platform/msrand.h"
#include "platform/numeric.h"

namespace kp {

namespace {

std::uint8_t ShadeChannel(std::uint8_t c, double amount) {
  const int v = static_cast<int>(c - amount);  // truncated, then clamped
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// c - amount clamped as a floating value, then truncated.
std::uint8_t ClampThenTruncate(std::uint8_t c, double amount) {
  return static_cast<std::uint8_t>(std::clamp(c - amount, 0.0, 255.0));
}

void CopyShaded(const std::uint8_t* s, std::uint8_t* d, double amount) {
  for (int c = 0; c < 3; ++c) d[c] = ShadeChannel(s[c], amount);
}

// The foreshortening of one rotation along a line of n pixels: per position
// the source position, -1 for the margin colour, or the position itself
// (unshaded) at the centre.
struct RotateLine {
  std::vector<int> source;
  std::vector<bool> shaded;
  double sinTheta;
  int half;
};

RotateLine Foreshorten(int n, int angle) {
  RotateLine line;
  line.source.assign(static_cast<std::size_t>(n), -1);
  line.shaded.assign(static_cast<std::size_t>(n), false);
  const int half = n / 2;
  const double theta = angle * kp::kPi * 0.005555555555555556;
  const double cosT = std::cos(theta);
  line.sinTheta = std::sin(theta);
  line.half = half;
  const int m = half - static_cast<int>(half * cosT);
  // Guard: a source outside the line (never for |angle| < 90) is clamped.
  const auto put = [&](int x, double sx) {
    line.source[static_cast<std::size_t>(x)] = std::clamp(static_cast<int>(sx), 0, n - 1);
    line.shaded[static_cast<std::size_t>(x)] = true;
  };
  for (int x = m; x < half; ++x) put(x, half - (half - x) / cosT);
  if (half < n) line.source[static_cast<std::size_t>(half)] = half, line.shaded[static_cast<std::size_t>(half)] = false;
  for (int x = half + 1; x <= n - m - 1; ++x) put(x, half + (x - half) / cosT);
  // The right margin last: with m = half and n even it covers the centre.
  for (int x = std::max(n - m, 0); x < n; ++x) line.source[static_cast<std::size_t>(x)] = -1;
  return line;
}

void RotatePixel(const RotateLine& line, std::size_t i, const std::uint8_t* src, std::uint8_t* d, double v,
                 const RotatePreviewParams& p) {
  const int s = line.source[i];
  if (s < 0) {
    d[0] = p.blue, d[1] = p.green, d[2] = p.red;
  } else if (!line.shaded[i]) {
    d[0] = src[0], d[1] = src[1], d[2] = src[2];
  } else {
    const double amount = (s - line.half) * line.sinTheta * v;
    for (int c = 0; c < 3; ++c) d[c] = ClampThenTruncate(src[c], amount);
  }
}

// The cylinder across a side of n thumbnail pixels. Scale and turn come from
// the thumbnail itself: the static it sits in may be a pixel off, and a full
// turn must give the picture at 0 degrees again.
struct Cylinder {
  std::vector<roll::Column> positions;
  double scale = 0;  // thumbnail pixels per picture pixel
};

Cylinder TurnedCylinder(int n, const RollPreviewParams& p) {
  if (n <= 0 || p.side <= 0) return {};
  const int turn = static_cast<int>(static_cast<long long>(p.angle) * n / 360 % n);
  return {roll::Columns(roll::Radius(n), n, turn), static_cast<double>(n) / p.side};
}

}  // namespace

// Differs from the kernel: the depth is divided by the thumbnail's scale, so
// the edges shade as strongly as on the full picture.
void RenderRollHPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RollPreviewParams& p) {
  if (thumb.Empty()) return;
  const Cylinder cyl = TurnedCylinder(thumb.width, p);
  for (int y = 0; y < thumb.height; ++y)
    for (std::size_t k = 0; k < cyl.positions.size(); ++k) {
      const roll::Column& c = cyl.positions[k];
      CopyShaded(thumb.Pixel(c.source, y), out.Pixel(static_cast<int>(k), y), c.depth / cyl.scale * p.shadeFactor);
    }
}

void RenderRollVPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RollPreviewParams& p) {
  if (thumb.Empty()) return;
  const Cylinder cyl = TurnedCylinder(thumb.height, p);
  for (std::size_t j = 0; j < cyl.positions.size(); ++j) {
    const roll::Column& c = cyl.positions[j];
    const double amount = c.depth / cyl.scale * p.shadeFactor;
    for (int x = 0; x < thumb.width; ++x) CopyShaded(thumb.Pixel(x, c.source), out.Pixel(x, static_cast<int>(j)), amount);
  }
}

void RenderRotateHPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RotatePreviewParams& p) {
  if (thumb.Empty()) return;
  const RotateLine line = Foreshorten(thumb.width, p.angle);
  const double v = static_cast<double>(p.shade) / thumb.width;
  for (int y = 0; y < thumb.height; ++y)
    for (int x = 0; x < thumb.width; ++x) {
      const int s = line.source[static_cast<std::size_t>(x)];
      RotatePixel(line, static_cast<std::size_t>(x), thumb.Pixel(s < 0 ? 0 : s, y), out.Pixel(x, y), v, p);
    }
}

void RenderRotateVPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RotatePreviewParams& p) {
  if (thumb.Empty()) return;
  const RotateLine line = Foreshorten(thumb.height, p.angle);
  const double v = static_cast<double>(p.shade) / thumb.height;
  for (int y = 0; y < thumb.height; ++y) {
    const int s = line.source[static_cast<std::size_t>(y)];
    for (int x = 0; x < thumb.width; ++x)
      RotatePixel(line, static_cast<std::size_t>(y), thumb.Pixel(x, s < 0 ? 0 : s), out.Pixel(x, y), v, p);
  }
}

void RenderNoisePreview(const PreviewBuffer& crop, PreviewBuffer& out, const NoisePreviewParams& p) {
  if (crop.Empty() || p.roughness < 1) return;
  const auto dot = [&](int x0, int y0) {
    const int x1 = std::min(crop.width, x0 + std::max(p.size, 0)), y1 = std::min(crop.height, y0 + std::max(p.size, 0));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        std::uint8_t* d = out.Pixel(x, y);
        d[0] = p.blue, d[1] = p.green, d[2] = p.red;
      }
  };
  if (p.uniform) {
    for (long long y = 0; y < crop.height; y += p.roughness)
      for (long long x = 0; x < crop.width; x += p.roughness) dot(static_cast<int>(x), static_cast<int>(y));
    return;
  }
  // The same dots at every render: the pattern depends only on the crop's size.
  kp::srand(0);
  for (int y = 0; y < crop.height; ++y)
    for (int x = 0; x < crop.width; ++x)
      if (kp::rand() % p.roughness == 0) dot(x, y);
}

}  // namespace kp
