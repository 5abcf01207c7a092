/*
 * Renders cell-based relief previews. A lattice of cells covers the crop, and each cell is painted
 * with the mean colour of its source rectangle plus a light term minus shade times a per-pixel
 * relief height. RectMean averages the clipped source area and PaintCell writes only the part of
 * the cell that lies in the crop, so lattices can start at negative coordinates and run past the
 * far edges to cover the borders. Each renderer first copies the crop to out, so pixels no cell
 * reaches keep their source colour. Where cells overlap, later ones overwrite earlier ones, so the
 * visiting order shapes the result.
 */
#include "effects/previews/cell_relief_previews.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/numeric.h"

namespace kp {
namespace {

// The mean of the crop pixels in [x0, x1) x [y0, y1); all 0 when none lies inside.
struct Mean {
  // One mean per channel.
  double c[3] = {0, 0, 0};
};

Mean RectMean(const PreviewBuffer& src, long long x0, long long y0, long long x1, long long y1) {
  Mean m;
  // Clipping works in long long because lattice coordinates run negative and past the crop on both
  // sides.
  const long long xa = std::max<long long>(x0, 0), xb = std::min<long long>(x1, src.width);
  const long long ya = std::max<long long>(y0, 0), yb = std::min<long long>(y1, src.height);
  // A rectangle wholly outside the crop returns the zero mean, so the division never uses an empty
  // area.
  if (xa >= xb || ya >= yb) return m;
  double sum[3] = {0, 0, 0};
  for (long long y = ya; y < yb; ++y) {
    const std::uint8_t* p = src.Pixel(int(xa), int(y));
    for (long long x = xa; x < xb; ++x, p += 3)
      for (int c = 0; c < 3; ++c) sum[c] += p[c];
  }
  const double n = double((xb - xa) * (yb - ya));
  for (int c = 0; c < 3; ++c) m.c[c] = sum[c] / n;
  return m;
}

// Paints the cell pixels (cx + dx, cy + dy), dx and dy in -r..r, that lie in
// the crop and that `keep` accepts, with mean + light - shade * H(dx, dy).
template <class Keep, class Relief>
void PaintCell(PreviewBuffer& out, long long cx, long long cy, long long r, const Mean& m, double light,
               double shade, Keep keep, Relief relief) {
  for (long long dy = -r; dy <= r; ++dy) {
    const long long y = cy + dy;
    if (y < 0 || y >= out.height) continue;
    for (long long dx = -r; dx <= r; ++dx) {
      const long long x = cx + dx;
      if (x < 0 || x >= out.width || !keep(dx, dy)) continue;
      const double h = relief(dx, dy);
      std::uint8_t* d = out.Pixel(int(x), int(y));
      // e.g. a mean of 100, light 20, shade 2 and a height of 5 give 100 + 20 - 10 = 110.
      for (int c = 0; c < 3; ++c) d[c] = ToByte(m.c[c] + light - shade * h);
    }
  }
}

double WeaveRelief(int pattern, int mode, long long row, long long col, long long dx, long long dy) {
  const double x = double(dx), y = double(dy);
  switch (pattern) {
    case 0: return -x;
    case 1: return x;
    case 2: return y;
    case 3: return -y;
    case 4: return std::fabs(x);
    case 5: return -std::fabs(x);
    case 6: return std::fabs(y);
    case 7: return -std::fabs(y);
    case 8:
      // Row and column counters start at 1. In mode 0 the saddle flips sign on alternate cells
      // like a checkerboard, while mode 1 uses one orientation everywhere.
      if (mode == 1 || (row + col) % 2 == 0) return x * x - y * y;
      return y * y - x * x;
    case 9:
      if (mode == 1) return y * y - x * x;
      // Cells whose row and column are both multiples of 3, or neither is, take x² - y²; the rest
      // take the opposite saddle.
      if ((row % 3 == 0) == (col % 3 == 0)) return x * x - y * y;
      return y * y - x * x;
    case 10: return std::sqrt(x * x + y * y);
    // Pattern 11 and any pattern above 10 take the city-block distance.
    default: return std::fabs(x) + std::fabs(y);
  }
}

}  // namespace

void RenderCrystalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CrystalPreviewParams& params) {
  out = crop;
  const long long r = params.radius;
  if (crop.Empty() || r < 1) return;
  const long long w = crop.width, h = crop.height;
  const bool squares = params.style == CrystalStyle::Type4;
  // Every style except Type4 keeps only the diamond |dx| + |dy| <= r; Type4 paints full squares.
  const auto keep = [r, squares](long long dx, long long dy) { return squares || std::llabs(dx) + std::llabs(dy) <= r; };
  const auto cityBlock = [](long long dx, long long dy) { return double(std::llabs(dx) + std::llabs(dy)); };
  // One lattice row at Y: centres from x0 by 2r while X < width + 2r.
  const auto row = [&](long long y, long long x0) {
    // Centres continue until x reaches width + 2r, so the last cell still covers the right edge.
    for (long long x = x0; x < w + 2 * r; x += 2 * r)
      PaintCell(out, x, y, r, RectMean(crop, x - r, y - r, x + r + 1, y + r + 1), params.light, params.shade, keep,
                cityBlock);
  };
  // C++ division and remainder truncate toward zero, as the lattices want.
  const auto pairedOffset = [r](long long y) { return -((y / (2 * r)) % 2) * r; };
  switch (params.style) {
    case CrystalStyle::Type1:
      // Type1 rows are r apart and shift by r on odd rows: y = 0 starts at x = 0 and y = r at x =
      // r.
      for (long long y = 0; y < h + 2 * r; y += r) row(y, ((y / r) % 2) * r);
      break;
    case CrystalStyle::Type4:
      // Type4 squares of side 2r + 1 on a 2r grid overlap by one pixel; every row starts at x = r
      // / 2.
      for (long long y = 0; y < h + 2 * r; y += 2 * r) row(y, r / 2);
      break;
    case CrystalStyle::Upward:
    case CrystalStyle::Downward:
      // First pass for r = 3: rows y = -3 and 3 start at x = -3, and y = 9 starts at x = -6
      // because 9 / 6 = 1 is odd.
      for (long long y = -r; y < h + 2 * r; y += 2 * r) row(y, -(((y / (2 * r)) % 2) + 1) * r);
      if (params.style == CrystalStyle::Upward) {
        // The second pass paints every r rows over the first. pairedOffset is 0 when y / 2r is
        // even and -r when it is odd; e.g. r = 3, y = 6 starts at -3.
        for (long long y = -r; y < h + 2 * r; y += r) row(y, pairedOffset(y));
      } else {
        // Downward walks the rows bottom to top, so the upper cells are painted last; for h = 10,
        // r = 3 it visits y = 14, 11, 8, 5, 2 and -1.
        for (long long y = h - 1 + 2 * r - (h % r); y >= -r; y -= r) row(y, pairedOffset(y));
      }
      break;
  }
}

void RenderWeavePreview(const PreviewBuffer& crop, PreviewBuffer& out, const WeavePreviewParams& params) {
  out = crop;
  const long long r = params.radius;
  // A radius below 1 would never advance the lattice.
  if (crop.Empty() || r < 1 || params.pattern < 0 || params.pattern > 11) return;
  if (params.mode != 0 && params.mode != 1) return;
  const long long w = crop.width, h = crop.height;
  const auto all = [](long long, long long) { return true; };
  const auto diamond = [r](long long dx, long long dy) { return std::llabs(dx) + std::llabs(dy) <= r; };
  // Mode 0 paints full squares on rows 2r apart starting at x = r / 2. Mode 1 paints diamonds on
  // rows r apart, shifted by r on odd rows.
  const long long rowStep = params.mode == 0 ? 2 * r : r;
  // row and col count from 1 and feed WeaveRelief's alternating saddle patterns.
  long long row = 1;
  for (long long y = 0; y < h + 2 * r; y += rowStep, ++row) {
    long long x = params.mode == 0 ? r / 2 : ((y / r) % 2 == 0 ? 0 : r);
    for (long long col = 1; x < w + 2 * r; x += 2 * r, ++col) {
      const Mean m = RectMean(crop, x - r, y - r, x + r + 1, y + r + 1);
      const auto relief = [&](long long dx, long long dy) {
        return WeaveRelief(params.pattern, params.mode, row, col, dx, dy);
      };
      if (params.mode == 0)
        PaintCell(out, x, y, r, m, params.light, params.shade, all, relief);
      else
        PaintCell(out, x, y, r, m, params.light, params.shade, diamond, relief);
    }
  }
}

void RenderCylinderPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CylinderPreviewParams& params) {
  out = crop;
  const long long W = params.tileWidth, L = params.tileLength, n = params.fraction;
  // Zero sizes would never advance the lattice; a zero divisor divides by zero.
  if (crop.Empty() || W < 1 || L < 1 || n < 1) return;
  const long long w = crop.width, h = crop.height;
  const auto tile = [&](long long x0, long long y0) {
    // The tile's own W x L area, clipped to the crop, gives its mean.
    const Mean m = RectMean(crop, x0, y0, x0 + W, y0 + L);
    const long long ya = std::max<long long>(y0, 0), yb = std::min<long long>(y0 + L, h);
    const long long xa = std::max<long long>(x0, 0), xb = std::min<long long>(x0 + W, w);
    for (long long y = ya; y < yb; ++y) {
      std::uint8_t* d = out.Pixel(int(xa), int(y));
      for (long long x = xa; x < xb; ++x, d += 3) {
        // e is the distance from x0 + W / 2 (across) or from y0 + L / 2, so a tile of width 10
        // shades by 5 at its left edge and by 4 at its right.
        const long long e = params.across ? std::llabs((x - x0) - W / 2) : std::llabs((y - y0) - L / 2);
        for (int c = 0; c < 3; ++c) d[c] = ToByte(m.c[c] + params.light - params.shade * double(e));
      }
    }
  };
  if (params.rowFeed) {
    for (long long y = 0; y < h + L; y += L) {
      const long long k = y / L;
      // Row k starts at (k mod n) x W / n - W, with the product divided once: W = 10, n = 3, k = 1
      // gives 10 / 3 = 3, so x = -7.
      for (long long x = (k % n) * W / n - W; x < w + W; x += W) tile(x, y);
    }
  } else {
    // The column feed truncates L / n before multiplying, unlike the row feed.
    for (long long x = 0; x < w + W; x += W) {
      const long long k = x / W;
      // e.g. L = 10, n = 4, k = 3 gives 3 x (10 / 4) - 10 = -4, where the row feed's order of
      // operations would give 30 / 4 - 10 = -3.
      for (long long y = (k % n) * (L / n) - L; y < h + L; y += L) tile(x, y);
    }
  }
}

}  // namespace kp
