#include "effects/previews/disc_mosaic_previews.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/numeric.h"

namespace kp {
namespace {

using i64 = long long;

constexpr i64 kMaxSize = i64{1} << 20;

bool Usable(int radius, int squareness) {
  return radius >= 1 && radius <= kMaxSize && squareness >= -kMaxSize && squareness <= kMaxSize;
}

// One layer of cells: centre rows cy0, cy0 + 2r, ... while below height + 2r,
// centres firstX(cy), + 2r, ... while below width + 2r. Each cell takes the
// mean of the crop pixels of its (2r + 1)^2 square with dx^2 + dy^2 < meanLimit2
// and hands it to put(pixel, mean, dx^2 + dy^2) for the square's crop pixels
// with dx^2 + dy^2 < paintLimit2 (every one when paintLimit2 is negative).
template <class FirstX, class Put>
void PaintLayer(const PreviewBuffer& crop, PreviewBuffer& out, i64 r, i64 cy0, FirstX firstX, i64 meanLimit2,
                i64 paintLimit2, Put put) {
  const i64 w = crop.width, h = crop.height;
  for (i64 cy = cy0; cy < h + 2 * r; cy += 2 * r) {
    const i64 dy0 = std::max(-r, -cy), dy1 = std::min(r, h - 1 - cy);
    if (dy0 > dy1) continue;
    for (i64 cx = firstX(cy); cx < w + 2 * r; cx += 2 * r) {
      const i64 dx0 = std::max(-r, -cx), dx1 = std::min(r, w - 1 - cx);
      if (dx0 > dx1) continue;
      i64 sum[3] = {0, 0, 0};
      i64 count = 0;
      for (i64 dy = dy0; dy <= dy1; ++dy) {
        const std::uint8_t* p = crop.Pixel(int(cx + dx0), int(cy + dy));
        for (i64 dx = dx0; dx <= dx1; ++dx, p += 3) {
          if (dx * dx + dy * dy >= meanLimit2) continue;
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          ++count;
        }
      }
      // The preview would paint black or grey from an empty mean here.
      if (count == 0) continue;
      double mean[3];
      for (int c = 0; c < 3; ++c) mean[c] = double(sum[c]) / double(count);
      for (i64 dy = dy0; dy <= dy1; ++dy) {
        std::uint8_t* d = out.Pixel(int(cx + dx0), int(cy + dy));
        for (i64 dx = dx0; dx <= dx1; ++dx, d += 3) {
          const i64 d2 = dx * dx + dy * dy;
          if (paintLimit2 < 0 || d2 < paintLimit2) put(d, mean, d2);
        }
      }
    }
  }
}

// (cy / 2r) even or odd, the division truncating toward zero.
bool OddRow(i64 cy, i64 r) { return (cy / (2 * r)) % 2 != 0; }

}  // namespace

void RenderCircleMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CircleMosaicParams& params) {
  out = crop;
  if (crop.Empty() || !Usable(params.radius, params.squareness)) return;
  const i64 r = params.radius;
  const i64 reach = r + params.squareness;
  const i64 limit2 = reach * reach;
  const auto flat = [](std::uint8_t* d, const double m[3], i64) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(static_cast<int>(m[c]));
  };
  PaintLayer(crop, out, r, 0, [r](i64 cy) { return OddRow(cy, r) ? 0 : -r; }, limit2, -1, flat);
  PaintLayer(crop, out, r, r, [r](i64 cy) { return OddRow(cy, r) ? r : 0; }, limit2, limit2, flat);
}

void RenderBeadsPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BeadsParams& params) {
  out = crop;
  if (crop.Empty() || !Usable(params.radius, params.squareness)) return;
  const i64 r = params.radius;
  const i64 reach = r + params.squareness;
  const double light = params.light, shade = params.shade;
  const auto shaded = [light, shade](std::uint8_t* d, const double m[3], i64 d2) {
    const double distance = std::sqrt(double(d2));
    for (int c = 0; c < 3; ++c) d[c] = ToByte(m[c] + light - distance * shade);
  };
  if (params.twoLayers) PaintLayer(crop, out, r, 0, [r](i64) { return r / 2; }, r * r, r * r, shaded);
  PaintLayer(crop, out, r, -r, [r](i64 cy) { return OddRow(cy, r) ? r : 0; }, r * r, reach * reach, shaded);
}

}  // namespace kp
