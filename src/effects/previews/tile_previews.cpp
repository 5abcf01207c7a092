/*
 * Renders the three tile-mosaic previews by averaging each tile of the crop and painting that
 * average into `out`. Each renderer walks a grid from the crop's top-left corner and hands every
 * tile rectangle to TileMean, which averages only the part inside the crop. Fill then clips the
 * same rectangle to `out` before writing. Tiles may start at negative offsets or run past the
 * edges, and clipping keeps reads and writes inside the buffers. The bevelled variant paints the
 * mean, then light and dark bands, and later fills overwrite earlier ones.
 */
#include "effects/previews/tile_previews.h"

#include <algorithm>
#include <cstdint>

namespace kp {

namespace {

using i64 = std::int64_t;

struct Rect {
  i64 x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};

// Intersects a half-open rectangle with the buffer. The result may be empty or inverted (x0 >=
// x1), which every caller treats as no pixels.
Rect Clip(const PreviewBuffer& b, i64 x0, i64 y0, i64 x1, i64 y1) {
  return {std::max<i64>(x0, 0), std::max<i64>(y0, 0), std::min<i64>(x1, b.width), std::min<i64>(y1, b.height)};
}

// Per-channel mean of the crop over the tile's pixels inside it, truncated;
// false when none lies inside.
bool TileMean(const PreviewBuffer& crop, i64 x0, i64 y0, i64 w, i64 h, int mean[3]) {
  const Rect r = Clip(crop, x0, y0, x0 + w, y0 + h);
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return false;
  i64 sum[3] = {0, 0, 0};
  for (i64 y = r.y0; y < r.y1; ++y) {
    const std::uint8_t* p = crop.Pixel(static_cast<int>(r.x0), static_cast<int>(y));
    for (i64 x = r.x0; x < r.x1; ++x, p += 3)
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
  }
  // n is at least 1 here, because an empty rectangle returned above. For example, a 10x10 tile
  // clipped to 4x10 divides each sum by 40.
  const i64 n = (r.x1 - r.x0) * (r.y1 - r.y0);
  for (int c = 0; c < 3; ++c) mean[c] = static_cast<int>(sum[c] / n);
  return true;
}

void Fill(PreviewBuffer& out, i64 x0, i64 y0, i64 x1, i64 y1, const int v[3]) {
  const Rect r = Clip(out, x0, y0, x1, y1);
  for (i64 y = r.y0; y < r.y1; ++y) {
    std::uint8_t* d = out.Pixel(static_cast<int>(r.x0), static_cast<int>(y));
    for (i64 x = r.x0; x < r.x1; ++x, d += 3)
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(v[c]);
  }
}

void MeanTile(const PreviewBuffer& crop, PreviewBuffer& out, i64 x0, i64 y0, i64 w, i64 h) {
  int m[3];
  if (TileMean(crop, x0, y0, w, h, m)) Fill(out, x0, y0, x0 + w, y0 + h, m);
}

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

void RenderMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MosaicPreviewParams& p) {
  if (p.tileWidth < 1 || p.tileLength < 1 || crop.Empty()) return;
  for (i64 y0 = 0; y0 < crop.height; y0 += p.tileLength)
    for (i64 x0 = 0; x0 < crop.width; x0 += p.tileWidth) MeanTile(crop, out, x0, y0, p.tileWidth, p.tileLength);
}

void RenderShiftMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShiftMosaicPreviewParams& p) {
  if (p.tileWidth < 1 || p.tileLength < 1 || p.gapWidth < 0 || p.gapLength < 0 || crop.Empty()) return;
  // pitchX steps along a band across one tile and its gap. band is the height of a tile row plus
  // the gap below it.
  const i64 tw = p.tileWidth, tl = p.tileLength, pitchX = tw + p.gapWidth, band = tl + p.gapLength;
  // Even bands start at x 0 and odd bands at minus half a tile. With tileWidth 10 and gapWidth 2,
  // odd tiles start at -5, 7 and 19, which staggers the rows. Pixels in the gaps keep what `out`
  // already held.
  for (int odd = 0; odd < 2; ++odd) {
    for (i64 y0 = odd * band; y0 < crop.height; y0 += 2 * band)
      for (i64 x0 = odd ? -(tw / 2) : 0; x0 < crop.width; x0 += pitchX) MeanTile(crop, out, x0, y0, tw, tl);
  }
}

void RenderTileMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const TileMosaicPreviewParams& p) {
  if (p.tileWidth < 1 || p.tileLength < 1 || p.kind < 1 || crop.Empty()) return;
  const i64 tw = p.tileWidth, tl = p.tileLength, d = p.depth;
  for (i64 y0 = 0; y0 < crop.height; y0 += tl) {
    const i64 b = y0 / tl;
    // Each band starts one tile left of the crop, shifted further by (row index mod kind) times tw
    // / kind. With kind 2 and tw 10, even rows start at -10 and odd rows at -15, giving the brick
    // bond, and the crop's left edge is always covered.
    for (i64 x0 = -(tw + (b % p.kind) * (tw / p.kind)); x0 < crop.width; x0 += tw) {
      int m[3];
      // Skips tiles lying wholly left of the crop, such as the one at -10.
      if (!TileMean(crop, x0, y0, tw, tl, m)) continue;
      int light[3], dark[3];
      for (int c = 0; c < 3; ++c) {
        light[c] = Clamp255(m[c] + p.light);
        dark[c] = Clamp255(m[c] - p.dark);
      }
      Fill(out, x0, y0, x0 + tw, y0 + tl, m);
      Fill(out, x0, y0, x0 + d, y0 + tl, light);
      // The right band is one column wider than the left: d + 1 columns.
      Fill(out, x0 + tw - d - 1, y0, x0 + tw, y0 + tl, dark);
      // Row j of the top band is light only up to column tw - 1 - j. This leaves a diagonal where
      // it meets the dark right band.
      for (i64 j = 0; j < d; ++j) Fill(out, x0, y0 + j, x0 + tw - 1 - j, y0 + j + 1, light);
      // Bottom row i is dark from column i to the right edge. It is painted last, so it overrides
      // the light left band on a diagonal at the lower-left corner.
      for (i64 i = 0; i < d; ++i) Fill(out, x0 + i, y0 + tl - 1 - i, x0 + tw, y0 + tl - i, dark);
    }
  }
}

}  // namespace kp
