// Polygon mosaics and hexagon patterns: cells cut from a jittered grid or a
// triangle lattice, each repainted from the picture under it.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "effects/kernels/cell_planes.h"
#include "effects/kernels/cell_regions.h"
#include "effects/kernels/kernel_frame.h"

namespace {

using kp::cells::Cell;
using kp::cells::RowSpan;
using i64 = std::int64_t;

// Sides beyond the largest picture only push lattice coordinates towards
// overflow; such calls are refused.
constexpr i64 kMaxSide = CKpImage::kMaxPixels;

// Per-channel result of SpanMean, in the pixel's byte order (blue, green, red, as HexagonPattern
// writes them). The default of zeros is also what pattern kinds that need no mean get.
struct Mean {
  int c[3] = {0, 0, 0};
};

// The pixels of the cell's region inside its window and the picture.
void CellSpans(const Cell& cell, int width, int height, std::vector<RowSpan>& out) {
  // Clearing first means a cell whose window lies wholly outside the picture leaves an empty list,
  // so its mean is 0 and its fill writes nothing.
  out.clear();
  if (kp::cells::OutsidePicture(cell.window, width, height)) return;
  const kp::PolygonRegion region(cell.v, cell.count);
  kp::cells::CollectSpans(region, cell.window, width, height, out);
}

void CellSpans(const CKpImage& img, const Cell& cell, std::vector<RowSpan>& out) {
  CellSpans(cell, img.width, img.height, out);
}

// Per-channel mean of srcPixels over the spans, truncated; 0 without pixels.
Mean SpanMean(const BYTE* src, int stride, const std::vector<RowSpan>& spans) {
  // 64-bit sums keep a whole large region from overflowing. A channel sum of 5 over 2 pixels gives
  // a mean of 2.
  i64 sum[3] = {0, 0, 0};
  i64 count = 0;
  for (const RowSpan& s : spans) {
    const BYTE* p = kp::kernel::PixelAt(src, stride, static_cast<int>(s.begin), static_cast<int>(s.row));
    for (i64 x = s.begin; x < s.end; ++x, p += 3) {
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
    }
    count += s.end - s.begin;
  }
  Mean m;
  // Without pixels the division is skipped and the mean stays all zeros.
  if (count > 0) {
    for (int c = 0; c < 3; ++c) m.c[c] = static_cast<int>(sum[c] / count);
  }
  return m;
}

Mean SpanMean(const CKpImage& img, const std::vector<RowSpan>& spans) {
  return SpanMean(img.srcPixels, img.Stride(), spans);
}

// Only pixels is written, while the means come from srcPixels. Cells filled earlier therefore
// never change a later cell's mean. Where two cells share pixels, the later fill wins.
void FillSpans(CKpImage& img, const std::vector<RowSpan>& spans, const Mean& m) {
  const int stride = img.Stride();
  for (const RowSpan& s : spans) {
    BYTE* d = kp::kernel::PixelAt(img.pixels, stride, static_cast<int>(s.begin), static_cast<int>(s.row));
    for (i64 x = s.begin; x < s.end; ++x, d += 3) {
      d[0] = static_cast<BYTE>(m.c[0]);
      d[1] = static_cast<BYTE>(m.c[1]);
      d[2] = static_cast<BYTE>(m.c[2]);
    }
  }
}

// spans is the caller's scratch vector, reused so each cell does not allocate afresh.
void FillCell(CKpImage& img, const Cell& cell, std::vector<RowSpan>& spans) {
  CellSpans(img, cell, spans);
  FillSpans(img, spans, SpanMean(img, spans));
}

void RandomMosaic(CKpImage& img, int columns, int rows, bool triangles) {
  // Counts below 1 would divide by zero; a grid of more points than the
  // largest picture has pixels is no mosaic any caller asks for.
  if (columns < 1 || rows < 1) return;
  // The grid is checked as (columns + 2) by (rows + 2) points. For example, 10 by 4 gives 12 × 6 =
  // 72 points, which must not exceed kMaxPixels.
  if ((static_cast<i64>(columns) + 2) * (static_cast<i64>(rows) + 2) > CKpImage::kMaxPixels ||
      !kp::kernel::BeginKernel(img))
    return;
  kp::cells::RandomGrid grid(img.width, img.height, columns, rows);
  std::vector<RowSpan> first, second;
  // Both loops run inclusively, so columns + 1 by rows + 1 quads are visited. MoveTo is called
  // once for each column, before that column's quads are asked for.
  for (int c = 0; c <= columns; ++c) {
    grid.MoveTo(c);
    for (int j = 0; j <= rows; ++j) {
      kp::RowStep step(1);
      const Cell quad = grid.Quad(c, j);
      if (!triangles) {
        FillCell(img, quad, first);
        continue;
      }
      // Split along the diagonal P(c+1, j) - P(c, j+1); a pixel both hold goes to T1.
      Cell t1 = quad, t2 = quad;
      // Both triangles keep the quad's window and share the edge v[1]–v[3]. t1 takes v[1], v[3],
      // v[2] and t2 takes v[0], v[1], v[3].
      t1.count = t2.count = 3;
      t1.v[0] = quad.v[1], t1.v[1] = quad.v[3], t1.v[2] = quad.v[2];
      t2.v[0] = quad.v[0], t2.v[1] = quad.v[1], t2.v[2] = quad.v[3];
      CellSpans(img, t1, first);
      CellSpans(img, t2, second);
      // Subtracting leaves the two span lists disjoint. Each mean then covers different pixels,
      // and filling second cannot overwrite a pixel of first.
      kp::cells::SubtractSpans(second, first);
      const Mean m1 = SpanMean(img, first);
      const Mean m2 = SpanMean(img, second);
      FillSpans(img, first, m1);
      FillSpans(img, second, m2);
    }
  }
}

enum class Tiling { Triangle, Diamond, Hexagon };

void RegularMosaic(CKpImage& img, int side, Tiling tiling) {
  // Sides below 2 give a row height of 0 and never leave the lattice.
  if (side < 2 || side > kMaxSide || !kp::kernel::BeginKernel(img)) return;
  const kp::cells::Lattice lat(side, img.width, img.height, 2, tiling == Tiling::Hexagon ? 2 : 1);
  // The row order and each row's cells both come from the lattice. Cells are filled in that order,
  // so where cells overlap, the later cell decides the pixel.
  const std::vector<int> order = tiling == Tiling::Triangle  ? lat.TriangleRows()
                                 : tiling == Tiling::Diamond ? lat.DiamondRows()
                                                             : lat.HexagonRows();
  std::vector<RowSpan> spans;
  for (int r : order) {
    kp::RowStep step(lat.RowHeight());
    const std::vector<Cell> cells = tiling == Tiling::Triangle  ? lat.TriangleCells(r)
                                    : tiling == Tiling::Diamond ? lat.DiamondCells(r)
                                                                : lat.HexagonCells(r);
    for (const Cell& cell : cells) FillCell(img, cell, spans);
  }
}

// Computes base + brightness − trunc(shading × distance), clamped to a byte. With base 100,
// brightness 20, shading 3 and distance 4.5: t = 13 and the result is 107.
BYTE Shade(i64 base, int brightness, int shading, double distance) {
  const i64 t = kp::TruncToInt64(shading * distance);
  return kp::ClampByte(static_cast<long long>(base + brightness - t));
}

}  // namespace

namespace kp::kernel {

bool HexPatternUsable(const HexPatternArgs& a) {
  // A light position of 0 keeps the light at the cell centre; positions 1 to 6 pick a corner
  // triangle.
  return a.spacing >= 2 && a.spacing <= kMaxSide && a.lightPosition >= 0 && a.lightPosition <= 6;
}

void HexagonPattern(const PlanePair& plane, HexPattern kind, const HexPatternArgs& a, RowOrder order,
                    bool stepRows) {
  if (!HexPatternUsable(a)) return;
  const kp::cells::Lattice lat(a.spacing, plane.width, plane.height, 3, 2);
  // With spacing 10 and ratio 0.4, pixels closer than 4 to the centre are inside the disc.
  const double radius = a.spacing * a.radiusRatio;
  const bool withMean = kind == HexPattern::Disc || kind == HexPattern::Sphere;
  const bool lit = kind == HexPattern::Sphere || kind == HexPattern::SphereFigured;
  std::vector<RowSpan> spans;
  for (int r : lat.HexagonRows()) {
    std::optional<kp::RowStep> step;
    if (stepRows) step.emplace(lat.RowHeight());
    for (const Cell& cell : lat.HexagonCells(r)) {
      CellSpans(cell, plane.width, plane.height, spans);
      // Cells with no pixel in the picture are skipped before any mean or centre is computed.
      if (spans.empty()) continue;
      const Mean m = withMean ? SpanMean(plane.src, plane.stride, spans) : Mean{};
      i64 sx = 0, sy = 0;
      for (int v = 0; v < 6; ++v) sx += cell.v[v].x, sy += cell.v[v].y;
      // The centre is the six corners' average, truncated by integer division. For example, an x
      // sum of 63 gives 10.
      const i64 cx = sx / 6, cy = sy / 6;
      i64 lx = cx, ly = cy;
      if (a.lightPosition > 0) {
        // Corners in lattice order from the cell's first-row left corner;
        // position p lights the triangle between corners p and p + 1, counted
        // the other way round when the rows run top-down.
        const int p = a.lightPosition;
        // Position p = 1 uses corners 1 and 2 bottom-up, and corners 0 and 1 top-down. Position p
        // = 6 uses corners 0 and 1 bottom-up, and corners 1 and 2 top-down.
        const int first = order == RowOrder::BottomUp ? p % 6 : (7 - p) % 6;
        const int second = order == RowOrder::BottomUp ? (p + 1) % 6 : (8 - p) % 6;
        const POINT& c1 = cell.v[first];
        const POINT& c2 = cell.v[second];
        // The light point is the truncated centroid of the triangle formed by the centre and the
        // two chosen corners.
        lx = (cx + c1.x + c2.x) / 3;
        ly = (cy + c1.y + c2.y) / 3;
      }
      for (const RowSpan& s : spans) {
        BYTE* d = kp::kernel::PixelAt(plane.dst, plane.stride, static_cast<int>(s.begin), static_cast<int>(s.row));
        const i64 dyC = cy - s.row, dyL = ly - s.row;
        for (i64 x = s.begin; x < s.end; ++x, d += 3) {
          const i64 dxC = cx - x;
          const double dC = std::sqrt(static_cast<double>(dxC * dxC + dyC * dyC));
          // Written as !(dC < radius), so a NaN radius also counts as outside. Outside pixels take
          // the given colour, except for Raised, which leaves dst untouched there.
          if (!(dC < radius)) {
            if (kind != HexPattern::Raised) {
              d[0] = a.blue;
              d[1] = a.green;
              d[2] = a.red;
            }
            continue;
          }
          // dL stays 0 for unlit kinds, which never read it.
          double dL = 0;
          if (lit) {
            const i64 dxL = lx - x;
            dL = std::sqrt(static_cast<double>(dxL * dxL + dyL * dyL));
          }
          for (int c = 0; c < 3; ++c) {
            switch (kind) {
              case HexPattern::Disc:
                d[c] = static_cast<BYTE>(m.c[c]);
                break;
              case HexPattern::Sphere:
                d[c] = Shade(m.c[c], a.brightness, a.shading, dL);
                break;
              case HexPattern::Raised:
                // Raised and SphereFigured shade the value already in dst rather than a mean.
                // DiscFigured leaves pixels inside the disc as they are.
                d[c] = Shade(d[c], a.brightness, a.shading, dC);
                break;
              case HexPattern::SphereFigured:
                d[c] = Shade(d[c], a.brightness, a.shading, dL);
                break;
              case HexPattern::DiscFigured:
                break;
            }
          }
        }
      }
    }
  }
}

}  // namespace kp::kernel

namespace {

using kp::kernel::HexPattern;

void RunPattern(CKpImage& img, HexPattern kind, const kp::kernel::HexPatternArgs& a) {
  // Images always run bottom-up with row stepping, so light positions are counted in the bottom-up
  // direction.
  if (!kp::kernel::HexPatternUsable(a) || !kp::kernel::BeginKernel(img)) return;
  kp::kernel::HexagonPattern({img.srcPixels, img.pixels, img.width, img.height, img.Stride()}, kind, a,
                             kp::kernel::RowOrder::BottomUp, true);
}

}  // namespace

void CKpImage::MosaicRandomTriangle(int columns, int rows) { RandomMosaic(*this, columns, rows, true); }

void CKpImage::MosaicRandomSquare(int columns, int rows) { RandomMosaic(*this, columns, rows, false); }

void CKpImage::MosaicTriangle(int side) { RegularMosaic(*this, side, Tiling::Triangle); }

void CKpImage::MosaicDiamond(int side) { RegularMosaic(*this, side, Tiling::Diamond); }

void CKpImage::MosaicHexagon(int side) { RegularMosaic(*this, side, Tiling::Hexagon); }

void CKpImage::PatternDisc(int spacing, double radiusRatio, BYTE red, BYTE green, BYTE blue) {
  // Disc reads neither shading nor brightness, and it is not lit, so the zeros passed here change
  // nothing.
  RunPattern(*this, HexPattern::Disc, {spacing, 0, 0, radiusRatio, red, green, blue, 0});
}

void CKpImage::PatternSphere(int spacing, int shading, int brightness, double radiusRatio, BYTE red, BYTE green,
                             BYTE blue, int lightPosition) {
  RunPattern(*this, HexPattern::Sphere, {spacing, shading, brightness, radiusRatio, red, green, blue, lightPosition});
}

void CKpImage::PatternRaised(int spacing, int shading, int brightness, double radiusRatio) {
  // Raised never writes a colour, so the zero red, green and blue are unused.
  RunPattern(*this, HexPattern::Raised, {spacing, shading, brightness, radiusRatio, 0, 0, 0, 0});
}

void CKpImage::PatternSphereFigured(int spacing, int shading, int brightness, double radiusRatio, BYTE red,
                                    BYTE green, BYTE blue, int lightPosition) {
  RunPattern(*this, HexPattern::SphereFigured,
                 {spacing, shading, brightness, radiusRatio, red, green, blue, lightPosition});
}

void CKpImage::PatternDiscFigured(int spacing, double radiusRatio, BYTE red, BYTE green, BYTE blue) {
  RunPattern(*this, HexPattern::DiscFigured, {spacing, 0, 0, radiusRatio, red, green, blue, 0});
}
