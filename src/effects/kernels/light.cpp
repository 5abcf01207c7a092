// Light kernels: diffusion of the light of bright pixels, and light sources.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/light_spread.h"

namespace {

namespace lt = kp::light;

void Diffuse(CKpImage& img, int r, BYTE threshold, const lt::Offsets& offsets) {
  if (!kp::kernel::BeginKernel(img)) return;
  const lt::Spread spread(r, offsets);
  const std::size_t stride = static_cast<std::size_t>(img.Stride());
  kp::kernel::ForEachRow(img.height, [&](int row) {
    spread.Row(img.srcPixels, img.pixels, stride, img.width, img.height, row, threshold);
  });
}

void DiffuseAlongStreaks(CKpImage& img, int radius, BYTE threshold, const std::vector<lt::Streak>& streaks) {
  Diffuse(img, radius, threshold, lt::StreakOffsets(radius, img.width, img.height, streaks));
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
  Diffuse(*this, radius, threshold, lt::CloudOffsets(radius, width, height));
}

void CKpImage::LightLine(int radius, double angle, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {lt::Streak(angle)});
}

void CKpImage::LightCross(int radius, double angle1, double angle2, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {lt::Streak(angle1), lt::Streak(angle2)});
}

void CKpImage::LightSnow(int radius, double angle1, double angle2, double angle3, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {lt::Streak(angle1), lt::Streak(angle2), lt::Streak(angle3)});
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
