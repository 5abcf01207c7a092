#include "effects/previews/painting_previews.h"

#include <algorithm>
#include <cstdint>

#include "effects/kernels/rank_window.h"

namespace kp {

namespace {

bool Inside(const PreviewBuffer& b, int x, int y) { return x >= 0 && y >= 0 && x < b.width && y < b.height; }

// The pixel the window reads at offset (dx, dy) from (x, y).
const std::uint8_t* WindowPixel(const PreviewBuffer& b, int x, int y, int dx, int dy) {
  const int candidates[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
  for (const auto& c : candidates)
    if (Inside(b, c[0], c[1])) return b.Pixel(c[0], c[1]);
  // No mirror inside: the nearest pixel rather than memory outside the crop.
  return b.Pixel(std::clamp(x + dx, 0, b.width - 1), std::clamp(y + dy, 0, b.height - 1));
}

}  // namespace

void RenderPaintingPreview(const PreviewBuffer& crop, PreviewBuffer& out, const PaintingParams& params) {
  out = PreviewBuffer(crop.width, crop.height);
  if (crop.Empty()) return;
  const int r = std::max(params.radius, 0);
  if (r > kMaxPaintingRadius) {
    out = crop;
    return;
  }
  const int n = (2 * r + 1) * (2 * r + 1);
  // A rank the radius slider left out of range (moved without a release)
  // would read past the window.
  const int rank = std::clamp(params.rank, 0, n - 1);
  kernel::RankTracker trackers[3];
  for (int y = 0; y < crop.height; ++y)
    kernel::RankRow(
        trackers, crop.width, crop.height, y, r, rank, [&](int x, int sy) { return crop.Pixel(x, sy); },
        [&](int x, int sy, int dx, int dy) { return WindowPixel(crop, x, sy, dx, dy); },
        [&](int x, const int values[3]) {
          std::uint8_t* d = out.Pixel(x, y);
          for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(values[c]);
        });
}

}  // namespace kp
