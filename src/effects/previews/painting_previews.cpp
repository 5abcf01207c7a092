#include "effects/previews/painting_previews.h"

#include <algorithm>
#include <cstdint>

#include "effects/kernels/rank_window.h"

namespace kp {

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
  kernel::RankWindows windows({crop.bytes.data(), crop.width, crop.height, crop.width * 3}, r, rank);
  for (int y = 0; y < crop.height; ++y)
    windows.Row(y, [&](int x, const int values[3]) {
      std::uint8_t* d = out.Pixel(x, y);
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(values[c]);
    });
}

}  // namespace kp
