#include "effects/previews/pile_previews.h"

#include <algorithm>
#include <cstdint>

#include "effects/previews/preview_rand.h"
#include "platform/numeric.h"

namespace kp {

// The walk of the brightness-pile kernels, but the preview lays its bands and
// the tiles along a column from the crop's top row, where the kernels start
// from the picture's bottom row: the preview's tiles do not line up with the
// applied result.
void RenderPilePreview(const PreviewBuffer& crop, PreviewBuffer& out, const PileParams& p) {
  out = crop;
  if (p.maxLength < 2 || p.band < 1 || crop.Empty()) return;
  const bool rows = p.ramp == PileRamp::Right || p.ramp == PileRamp::Left;
  const bool reversed = p.ramp == PileRamp::Left || p.ramp == PileRamp::Up;
  const int extent = rows ? crop.width : crop.height;  // along the tiles
  const int across = rows ? crop.height : crop.width;  // across the bands
  PreviewRand random(0);
  for (int s0 = 0; s0 < across; s0 = s0 + std::min(p.band, across - s0)) {
    const int s1 = s0 + std::min(p.band, across - s0);
    int start = 0;
    while (start < extent) {
      const int len = random.Next() % p.maxLength;
      const bool first = start == 0;
      // Drawn even for an empty first tile, as the walk's sequence requires.
      const int k0 = first ? random.Next() % (len / 2 + 1) : 0;
      if (len == 0) continue;
      if (!first || k0 < extent) {
        const int at = first ? k0 : start;
        const std::uint8_t* tile = rows ? crop.Pixel(at, s0) : crop.Pixel(s0, at);
        for (int i = 0; i < len; ++i) {
          const int place = reversed ? start + len - 1 - i : start + i;
          if (place >= extent) continue;
          const double shift = static_cast<double>(k0 + i) * p.step;
          for (int s = s0; s < s1; ++s) {
            const int x = rows ? place : s;
            const int y = rows ? s : place;
            const std::uint8_t* colour = p.brightness ? crop.Pixel(x, y) : tile;
            std::uint8_t* d = out.Pixel(x, y);
            for (int c = 0; c < 3; ++c) d[c] = ToByte(p.lighten ? colour[c] + shift : colour[c] - shift);
          }
        }
      }
      start += len;
    }
  }
}

}  // namespace kp
