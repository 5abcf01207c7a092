#include "effects/previews/painting_previews.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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
  const int n = (2 * r + 1) * (2 * r + 1);
  // A rank the radius slider left out of range (moved without a release)
  // would read past the window.
  const auto rank = static_cast<std::size_t>(std::clamp(params.rank, 0, n - 1));
  std::array<std::vector<std::uint8_t>, 3> window;
  for (auto& w : window) w.resize(static_cast<std::size_t>(n));
  for (int y = 0; y < crop.height; ++y)
    for (int x = 0; x < crop.width; ++x) {
      std::size_t i = 0;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx, ++i) {
          const std::uint8_t* p = WindowPixel(crop, x, y, dx, dy);
          for (int c = 0; c < 3; ++c) window[static_cast<std::size_t>(c)][i] = p[c];
        }
      std::uint8_t* d = out.Pixel(x, y);
      // The rank's element of the ascending order; any full sort gives the same.
      for (int c = 0; c < 3; ++c) {
        auto& w = window[static_cast<std::size_t>(c)];
        std::nth_element(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(rank), w.end());
        d[c] = w[rank];
      }
    }
}

}  // namespace kp
