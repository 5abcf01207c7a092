/*
 * Renders the shape mosaic and glass previews of a crop into out. ShapeMosaic walks a
 * cells::Lattice row by row, turns each cell's polygon into row spans and paints those spans in
 * the cell's mean crop colour. Glass steps a block grid over the crop. For each block it gathers a
 * neighbourhood of crop pixels, mirroring or clamping positions that fall outside, and sorts each
 * channel ascending. It then lays the sorted values back into two facet shapes, the first in
 * rising and the second in falling order. The six public functions only choose the tiling or
 * facet.
 */
#include "effects/previews/facet_previews.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "effects/kernels/cell_regions.h"
#include "effects/kernels/glass_facets.h"

namespace kp {

namespace {

using i64 = std::int64_t;
using cells::Cell;
using cells::RowSpan;

enum class Tiling { Triangle, Diamond, Hexagon };

// Every cell takes the mean of the unchanged crop over its pixels; pixels of
// no visited cell keep the crop's colour (out starts as the crop).
void ShapeMosaic(const PreviewBuffer& crop, PreviewBuffer& out, int side, Tiling tiling) {
  if (side < 2 || crop.Empty()) return;
  const cells::Lattice lat(side, crop.width, crop.height, 2, tiling == Tiling::Hexagon ? 2 : 1);
  const std::vector<int> order = tiling == Tiling::Triangle  ? lat.TriangleRows()
                                 : tiling == Tiling::Diamond ? lat.DiamondRows()
                                                             : lat.HexagonRows();
  // One spans vector is handed to CollectSpans for every cell, so its storage is reused across
  // cells.
  std::vector<RowSpan> spans;
  for (int r : order) {
    const std::vector<Cell> row = tiling == Tiling::Triangle  ? lat.TriangleCells(r)
                                  : tiling == Tiling::Diamond ? lat.DiamondCells(r)
                                                              : lat.HexagonCells(r);
    for (const Cell& cell : row) {
      if (cells::OutsidePicture(cell.window, crop.width, crop.height)) continue;
      cells::CollectSpans(PolygonRegion(cell.v, cell.count), cell.window, crop.width, crop.height, spans);
      // Sums are 64-bit so a large cell's channel totals, up to 255 per pixel, cannot wrap.
      i64 sum[3] = {0, 0, 0}, count = 0;
      for (const RowSpan& s : spans) {
        const std::uint8_t* p = crop.Pixel(static_cast<int>(s.begin), static_cast<int>(s.row));
        for (i64 x = s.begin; x < s.end; ++x, p += 3)
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
        count += s.end - s.begin;
      }
      // A cell clipped down to no pixels is left unpainted, which also keeps the division below
      // from dividing by zero.
      if (count == 0) continue;
      std::uint8_t m[3];
      // The mean truncates: a channel sum of 301 over 2 pixels gives 150.
      for (int c = 0; c < 3; ++c) m[c] = static_cast<std::uint8_t>(sum[c] / count);
      for (const RowSpan& s : spans) {
        // Reads come from crop and writes go to out, so one cell's mean never feeds a later
        // cell's.
        std::uint8_t* d = out.Pixel(static_cast<int>(s.begin), static_cast<int>(s.row));
        for (i64 x = s.begin; x < s.end; ++x, d += 3) d[0] = m[0], d[1] = m[1], d[2] = m[2];
      }
    }
  }
}

// Ascending order of the bytes; the order is unique, so counting gives the
// same bytes as any sort.
void SortAscending(std::vector<std::uint8_t>& v) {
  // Counting sort. For {3, 1, 3}, count[1] = 1 and count[3] = 2, and the rewrite gives {1, 3, 3}.
  std::array<std::uint32_t, 256> count{};
  for (std::uint8_t b : v) ++count[b];
  std::size_t k = 0;
  for (int b = 0; b < 256; ++b)
    for (std::uint32_t n = count[static_cast<std::size_t>(b)]; n > 0; --n) v[k++] = static_cast<std::uint8_t>(b);
}

void Glass(const PreviewBuffer& crop, PreviewBuffer& out, const GlassPreviewParams& p, glass::Facet facet) {
  // A facet size UsableSize rejects, or an empty crop, returns with out untouched.
  if (!glass::UsableSize(facet, p.width, p.length) || crop.Empty()) return;
  const i64 a = p.width, b = p.length, cw = crop.width, ch = crop.height;
  const glass::Rows g = glass::RowsOf(facet, b);
  // Each channel array holds entriesPerCell x a x b bytes, filled per block and read back by
  // index.
  const std::size_t entries = static_cast<std::size_t>(g.entriesPerCell * a * b);
  std::vector<std::uint8_t> chan[3];
  for (auto& v : chan) v.resize(entries);

  std::vector<RowSpan> spansA, spansB;
  {
    const auto [polyA, polyB] = glass::FacetsOf(facet, a, b);
    // The window is relative to a block's origin: columns -a..a-1 and rows 0..writeRows-1, the
    // same 2a-wide layout the gather uses.
    const cells::Window win{-a, 0, a - 1, g.writeRows - 1};
    cells::RelativeSpans(PolygonRegion(polyA), win, spansA);
    cells::RelativeSpans(PolygonRegion(polyB), win, spansB);
    // A pixel both facets hold goes to the first.
    cells::SubtractSpans(spansB, spansA);
  }
  const auto inside = [&](i64 x, i64 y) { return x >= 0 && x < cw && y >= 0 && y < ch; };
  // Blocks start at firstR and run past the crop by up to b rows and a columns, so the edge blocks
  // still cover the border pixels.
  for (i64 by = g.firstR; by < ch + b; by += g.stepR) {
    for (i64 bx = 0; bx < cw + a; bx += a) {
      // The arrays are cleared per block. A slot whose four candidates all lie
      // outside the crop takes the crop pixel nearest the wanted point, so the
      // preview never depends on an earlier block's leftovers.
      for (auto& v : chan) std::fill(v.begin(), v.end(), std::uint8_t{0});
      for (i64 j = 0; j < g.gatherRows; ++j) {
        // mx and my mirror x and y about the block origin (bx, by), giving the fallback sources
        // below.
        const i64 y = by + g.gatherFrom + j, my = 2 * by - y;
        for (i64 i = -a; i < a; ++i) {
          const i64 x = bx + i, mx = 2 * bx - x;
          i64 sx, sy;
          // Fallbacks are tried in this order: direct, both mirrored, x mirrored, then y mirrored.
          if (inside(x, y)) {
            sx = x, sy = y;
          } else if (inside(mx, my)) {
            sx = mx, sy = my;
          } else if (inside(mx, y)) {
            sx = mx, sy = y;
          } else if (inside(x, my)) {
            sx = x, sy = my;
          } else {
            // The last resort clamps each coordinate, so x = -3 with cw = 100 reads column 0.
            sx = std::clamp<i64>(x, 0, cw - 1), sy = std::clamp<i64>(y, 0, ch - 1);
          }
          const std::uint8_t* s = crop.Pixel(static_cast<int>(sx), static_cast<int>(sy));
          // Slot layout is row j of 2a entries: with a = 10, j = 1 and i = -10 give k = 20.
          const std::size_t k = static_cast<std::size_t>(j * 2 * a + (i + a));
          chan[0][k] = s[0], chan[1][k] = s[1], chan[2][k] = s[2];
        }
      }
      // Each channel is sorted on its own, so a slot's three bytes no longer need to come from one
      // pixel.
      for (auto& v : chan) SortAscending(v);
      const auto lay = [&](const std::vector<RowSpan>& spans, bool falling) {
        cells::ForEachMovedSpan(spans.data(), spans.data() + spans.size(), bx, by, crop.width, crop.height,
                                [&](i64 row, i64 begin, i64 end) {
                                  std::uint8_t* d = out.Pixel(static_cast<int>(begin), static_cast<int>(row));
                                  for (i64 x = begin; x < end; ++x, d += 3) {
                                    // n uses the gather's layout. Falling mode reads from the end,
                                    // so n = 0 takes entry entries - 1.
                                    const i64 n = (row - by) * 2 * a + (x - bx + a);
                                    const std::size_t k = static_cast<std::size_t>(
                                        falling ? static_cast<i64>(entries) - 1 - n : n);
                                    d[0] = chan[0][k], d[1] = chan[1][k], d[2] = chan[2][k];
                                  }
                                });
      };
      // A is laid before B, and B already has A's pixels removed, so the two never overwrite each
      // other.
      lay(spansA, false);
      lay(spansB, true);
    }
  }
}

}  // namespace

void RenderTriangleMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShapeMosaicPreviewParams& p) {
  ShapeMosaic(crop, out, p.side, Tiling::Triangle);
}
void RenderDiamondMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShapeMosaicPreviewParams& p) {
  ShapeMosaic(crop, out, p.side, Tiling::Diamond);
}
void RenderHexagonMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShapeMosaicPreviewParams& p) {
  ShapeMosaic(crop, out, p.side, Tiling::Hexagon);
}

void RenderGlassTrianglePreview(const PreviewBuffer& crop, PreviewBuffer& out, const GlassPreviewParams& p) {
  Glass(crop, out, p, glass::Facet::Triangle);
}
void RenderGlassDiamondPreview(const PreviewBuffer& crop, PreviewBuffer& out, const GlassPreviewParams& p) {
  Glass(crop, out, p, glass::Facet::Diamond);
}
void RenderGlassHexagonPreview(const PreviewBuffer& crop, PreviewBuffer& out, const GlassPreviewParams& p) {
  Glass(crop, out, p, glass::Facet::Hexagon);
}

}  // namespace kp
