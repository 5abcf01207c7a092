// Polygon mosaics and hexagon patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/kernels/cell_regions.h"
#include "image/KpImage.h"
#include "platform/msrand.h"
#include "platform/numeric.h"
#include "platform/region.h"
#include "support/fake_host.h"
#include "support/kernel_checks.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

using ll = long long;

// row is long long, so the offset is computed in long long even for coordinates far outside the
// picture.
BYTE* At(BYTE* layer, int w, ll x, ll row) { return layer + row * kp::Stride24(w) + x * 3; }

// Bounds test in long long, for lattice and grid windows that reach beyond the picture.
bool Inside(const CKpImage& img, ll x, ll y) { return x >= 0 && x < img.width && y >= 0 && y < img.height; }

// Reads pixel (x, row) of the output layer.
Rgb Px(const CKpImage& img, int x, int row) { return GetPixel(img.pixels, img.width, x, row); }

// ---- the lattice by its rules, point arrays and all ---------------------------------

struct LiteralLattice {
  // s is the side, k the row height int(0.87 s), and e0 = int(0.87 s - s), truncated toward zero.
  // h2 is half the side, n the points per row, and rows the number of lattice rows. For s = 20: k
  // = 17, e0 = -2, h2 = 10. For s = 5: k = 4, e0 = 0.
  int s, k, e0, h2, n, rows;
  std::vector<std::vector<POINT>> A, B, C;

  LiteralLattice(int side, int w, int h, int extraN, int extraR) : s(side) {
    k = int(0.87 * s);
    e0 = int(0.87 * s - s);
    h2 = s / 2;
    // m is the least count with -s + m * s >= w. For s = 20 and w = 100, that gives m = 6, so n =
    // 8 with two extra points.
    int m = 1;
    while (-s + m * s < w) ++m;
    // For s = 20 and h = 100, the least q with -20 + 17q >= 100 is 8. With one extra row that
    // gives 9 rows.
    int q = 1;
    while (-s + q * k < h) ++q;
    n = m + extraN;
    rows = q + extraR;
    A.assign(rows, std::vector<POINT>(n));
    B = C = A;
    // In row 0, A points sit at y = -s, starting at x = -s and spaced s apart. C points sit at y =
    // e0, shifted right by h2. Each B point reuses the previous C, except the first, which is
    // placed at -s - h2.
    for (int i = 0; i < n; ++i) {
      A[0][i] = {-s + i * s, -s};
      C[0][i] = {-s + h2 + i * s, e0};
      B[0][i] = i == 0 ? POINT{-s - h2, e0} : C[0][i - 1];
    }
    for (int r = 1; r < rows; ++r) {
      // Even rows take the previous row's B points as their A points and odd rows take the C
      // points, so the lattice zigzags down.
      for (int i = 0; i < n; ++i) A[r][i] = r % 2 == 0 ? B[r - 1][i] : C[r - 1][i];
      B[r][0] = {A[r][0].x - h2, A[r][0].y + k};
      C[r][0] = {A[r][0].x + h2, A[r][0].y + k};
      // B points chain onto the previous C point in the same row. Neighbouring triangles therefore
      // share exact vertices.
      for (int i = 1; i < n; ++i) {
        B[r][i] = C[r][i - 1];
        C[r][i] = {C[r][i - 1].x + s, C[r][i - 1].y};
      }
    }
  }
};

struct LiteralCell {
  std::vector<POINT> v;
  // The window is inclusive on all four sides. It bounds the pixels tested against the cell's
  // polygon.
  ll x0, y0, x1, y1;  // inclusive window
};

// Cells grouped by the lattice row that makes their progress step.
std::vector<std::vector<LiteralCell>> LiteralCells(const LiteralLattice& L, int kind /*0 tri, 1 dia, 2 hex*/) {
  std::vector<int> order;
  // Triangles and rhombi use row r + 1, so they stop two rows from the end. Hexagons use row r +
  // 2, so they stop three rows from the end.
  const int last = kind == 0 || kind == 1 ? L.rows - 2 : L.rows - 3;
  if (kind == 0) {
    for (int r = 0; r <= last; ++r) order.push_back(r);
  } else {
    // Rhombi and hexagons handle the even lattice rows first, then the odd ones. The kernels are
    // expected to keep that same order.
    for (int r = 0; r <= last; r += 2) order.push_back(r);
    for (int r = 1; r <= last; r += 2) order.push_back(r);
  }
  std::vector<std::vector<LiteralCell>> out;
  for (int r : order) {
    std::vector<LiteralCell> row;
    if (kind == 0) {
      // Each pair of points gives a downward triangle (a, b, c) and an upward one (a, a1, c). That
      // makes 2(n - 1) cells per row, or 14 when n = 8.
      for (int i = 0; i <= L.n - 2; ++i) {
        const POINT a = L.A[r][i], b = L.B[r][i], c = L.C[r][i], a1 = L.A[r][i + 1];
        row.push_back({{a, b, c}, b.x, a.y, c.x, b.y});
        row.push_back({{a, a1, c}, a.x, a.y, a1.x, c.y});
      }
    } else if (kind == 1) {
      // Even rows start at index 1, because their lower vertex comes from the row below's C at i -
      // 1.
      for (int i = r % 2 == 0 ? 1 : 0; i <= L.n - 2; ++i) {
        const POINT t = r % 2 == 0 ? L.C[r + 1][i - 1] : L.C[r + 1][i];
        row.push_back({{L.A[r][i], L.B[r][i], t, L.C[r][i]}, L.B[r][i].x, L.A[r][i].y, L.C[r][i].x, t.y});
      }
    } else {
      // Every third index starts a hexagon, offset by one on odd rows, so the hexagons of adjacent
      // rows interlock.
      for (int i = r % 2 == 0 ? 0 : 1; i < L.n - 2; i += 3) {
        row.push_back({{L.A[r][i], L.B[r][i], L.A[r + 2][i], L.A[r + 2][i + 1], L.C[r][i + 1], L.A[r][i + 1]},
                       L.B[r][i].x, L.A[r][i].y, L.C[r][i + 1].x, L.A[r + 2][i].y});
      }
    }
    out.push_back(row);
  }
  return out;
}

// Mean of the pixels the region holds in the window, tested one by one.
template <class Holds>
void MeanOf(const CKpImage& img, const LiteralCell& c, Holds holds, int mean[3], ll& count) {
  ll sum[3] = {0, 0, 0};
  count = 0;
  for (ll y = c.y0; y <= c.y1; ++y)
    for (ll x = c.x0; x <= c.x1; ++x)
      if (Inside(img, x, y) && holds(x, y)) {
        for (int ch = 0; ch < 3; ++ch) sum[ch] += At(img.srcPixels, img.width, x, y)[ch];
        ++count;
      }
  for (int ch = 0; ch < 3; ++ch) mean[ch] = count ? int(sum[ch] / count) : 0;
}

// Averages over the source layer and writes to the output layer. A cell filled earlier therefore
// never changes the mean of a later one.
void FillLiteral(CKpImage& img, const LiteralCell& c) {
  const kp::PolygonRegion region(c.v);
  const auto holds = [&](ll x, ll y) { return region.Contains(x, y); };
  int m[3];
  ll count;
  MeanOf(img, c, holds, m, count);
  for (ll y = c.y0; y <= c.y1; ++y)
    for (ll x = c.x0; x <= c.x1; ++x)
      if (Inside(img, x, y) && holds(x, y))
        for (int ch = 0; ch < 3; ++ch) At(img.pixels, img.width, x, y)[ch] = BYTE(m[ch]);
}

void ReferenceRegular(CKpImage& img, int s, int kind) {
  // Two extra columns for all shapes. Hexagons get two extra rows and the other shapes one.
  const LiteralLattice L(s, img.width, img.height, 2, kind == 2 ? 2 : 1);
  for (const auto& row : LiteralCells(L, kind))
    for (const auto& c : row) FillLiteral(img, c);
}

void ReferenceRandom(CKpImage& img, int columns, int rows, bool triangles) {
  // The cell size is rounded up by one: width 5 with 1 column gives cw = 6.
  const int cw = img.width / columns + 1, ch = img.height / rows + 1;
  std::vector<std::vector<POINT>> P(columns + 2, std::vector<POINT>(rows + 2));
  // The generator is reseeded before every run, so the grid repeats. Each point draws x, then y,
  // in column-major order, for 2 * (columns + 2) * (rows + 2) draws.
  kp::srand(0);
  for (int c = 0; c <= columns + 1; ++c)
    for (int j = 0; j <= rows + 1; ++j) {
      // Each point is jittered inside its own cell. The cells start one cell left of and above the
      // picture, so the outer quads reach past every edge.
      P[c][j].x = (c - 1) * cw + kp::rand() % cw;
      P[c][j].y = (j - 1) * ch + kp::rand() % ch;
    }
  for (int c = 0; c <= columns; ++c)
    for (int j = 0; j <= rows; ++j) {
      const POINT p = P[c][j];
      // Every quad is clipped to a window two cells wide on each side of its first corner.
      const LiteralCell win{{}, p.x - 2LL * cw, p.y - 2LL * ch, p.x + 2LL * cw - 1, p.y + 2LL * ch - 1};
      if (!triangles) {
        LiteralCell q = win;
        q.v = {P[c][j], P[c + 1][j], P[c + 1][j + 1], P[c][j + 1]};
        FillLiteral(img, q);
        continue;
      }
      const kp::PolygonRegion t1(std::vector<POINT>{P[c + 1][j], P[c][j + 1], P[c + 1][j + 1]});
      const kp::PolygonRegion t2(std::vector<POINT>{P[c][j], P[c + 1][j], P[c][j + 1]});
      const auto in1 = [&](ll x, ll y) { return t1.Contains(x, y); };
      // A pixel in both triangles belongs to t1 only, so an overlap is never written twice.
      const auto in2 = [&](ll x, ll y) { return !t1.Contains(x, y) && t2.Contains(x, y); };
      int m1[3], m2[3];
      ll n1, n2;
      MeanOf(img, win, in1, m1, n1);
      MeanOf(img, win, in2, m2, n2);
      for (ll y = win.y0; y <= win.y1; ++y)
        for (ll x = win.x0; x <= win.x1; ++x) {
          if (!Inside(img, x, y)) continue;
          const int* m = in1(x, y) ? m1 : in2(x, y) ? m2 : nullptr;
          if (m)
            for (int k = 0; k < 3; ++k) At(img.pixels, img.width, x, y)[k] = BYTE(m[k]);
        }
    }
}

// Selects the pattern drawn by RunPattern and by ReferencePattern.
enum class Pat { Disc, Sphere, Raised, SphereFigured, DiscFigured };

struct PatArgs {
  int spacing, shading, brightness;
  double ratio;
  BYTE red, green, blue;
  // 0 puts the light at the centre. Values 1 to 6 put it between the centre and a pair of
  // neighbouring corners.
  int light;
};

void ReferencePattern(CKpImage& img, Pat kind, const PatArgs& a) {
  // Patterns always use hexagon cells, with three extra columns and two extra rows. The extra
  // column lets them reach the right edge that MosaicHexagon leaves.
  const LiteralLattice L(a.spacing, img.width, img.height, 3, 2);
  for (const auto& row : LiteralCells(L, 2)) {
    for (const auto& c : row) {
      const kp::PolygonRegion region(c.v);
      const auto holds = [&](ll x, ll y) { return region.Contains(x, y); };
      int m[3];
      ll count;
      MeanOf(img, c, holds, m, count);
      ll sx = 0, sy = 0;
      for (const POINT& p : c.v) sx += p.x, sy += p.y;
      // The centre is the vertex average, truncated.
      const ll cx = sx / 6, cy = sy / 6;
      // Corners: left, upper left, upper right, right, lower right, lower left.
      const POINT corner[6] = {c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[0]};
      ll lx = cx, ly = cy;
      if (a.light > 0) {
        // Light l uses corners l-1 and l%6, so light 6 pairs the lower left corner with the left
        // one. The light point is the mean of these two corners and the centre.
        const POINT p = corner[a.light - 1], q = corner[a.light % 6];
        lx = (cx + p.x + q.x) / 3;
        ly = (cy + p.y + q.y) / 3;
      }
      for (ll y = c.y0; y <= c.y1; ++y)
        for (ll x = c.x0; x <= c.x1; ++x) {
          if (!Inside(img, x, y) || !holds(x, y)) continue;
          BYTE* d = At(img.pixels, img.width, x, y);
          const double dC = std::sqrt(double((cx - x) * (cx - x) + (cy - y) * (cy - y)));
          const double dL = std::sqrt(double((lx - x) * (lx - x) + (ly - y) * (ly - y)));
          // Pixels not inside the disc of radius spacing * ratio take the colour in blue, green,
          // red byte order. The raised pattern keeps them instead. Ratio 0 puts every pixel
          // outside.
          if (!(dC < a.spacing * a.ratio)) {
            if (kind != Pat::Raised) d[0] = a.blue, d[1] = a.green, d[2] = a.red;
            continue;
          }
          // Inside the disc, the figured disc leaves the existing output byte, and the raised and
          // figured sphere add to it. The disc and the sphere start from the cell mean.
          for (int k = 0; k < 3; ++k) {
            if (kind == Pat::Disc) d[k] = BYTE(m[k]);
            if (kind == Pat::Sphere) d[k] = kp::ClampByte(m[k] + a.brightness - int(a.shading * dL));
            if (kind == Pat::Raised) d[k] = kp::ClampByte(d[k] + a.brightness - int(a.shading * dC));
            if (kind == Pat::SphereFigured) d[k] = kp::ClampByte(d[k] + a.brightness - int(a.shading * dL));
          }
        }
    }
  }
}

void RunPattern(CKpImage& img, Pat kind, const PatArgs& a) {
  // The raised pattern takes no colour and no light, and the discs take no shading, brightness or
  // light.
  switch (kind) {
    case Pat::Disc: img.PatternDisc(a.spacing, a.ratio, a.red, a.green, a.blue); break;
    case Pat::Sphere:
      img.PatternSphere(a.spacing, a.shading, a.brightness, a.ratio, a.red, a.green, a.blue, a.light);
      break;
    case Pat::Raised: img.PatternRaised(a.spacing, a.shading, a.brightness, a.ratio); break;
    case Pat::SphereFigured:
      img.PatternSphereFigured(a.spacing, a.shading, a.brightness, a.ratio, a.red, a.green, a.blue, a.light);
      break;
    case Pat::DiscFigured: img.PatternDiscFigured(a.spacing, a.ratio, a.red, a.green, a.blue); break;
  }
}

// Includes pictures narrower or shorter than every side tried, so the clipping is exercised.
const std::vector<std::pair<int, int>> kSizes = {{1, 1}, {2, 9}, {9, 2}, {5, 5}, {23, 17}, {64, 41}};

// How often the picture's pixels are held by a set of cells.
template <class ForEachCell>
std::vector<int> Coverage(int w, int h, ForEachCell forEach) {
  // Counts, for every pixel, how many polygons hold it.
  std::vector<int> count(static_cast<std::size_t>(w) * h);
  forEach([&](const POINT* v, int n) {
    // ForEachSpan clips to the picture and reports each row y as a half-open span [b, e).
    kp::PolygonRegion(v, n).ForEachSpan(0, 0, w, h, [&](ll y, ll b, ll e) {
      for (ll x = b; x < e; ++x) ++count[y * w + x];
    });
  });
  return count;
}

}  // namespace

TEST(PolygonLattice, PointsFollowTheRules) {
  for (int s : {2, 3, 5, 8, 20, 21}) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{100, 100}, std::pair{37, 61}}) {
      const LiteralLattice want(s, w, h, 3, 2);
      // The lattice built by the kernels must place every point where LiteralLattice does.
      const kp::cells::Lattice got(s, w, h, 3, 2);
      ASSERT_EQ(got.PointsPerRow(), want.n);
      ASSERT_EQ(got.Rows(), want.rows);
      for (int r = 0; r < want.rows; ++r)
        for (int i = 0; i < want.n; ++i) {
          EXPECT_EQ(got.A(r, i), want.A[r][i]) << s << " " << r << "," << i;
          EXPECT_EQ(got.B(r, i), want.B[r][i]) << s << " " << r << "," << i;
          EXPECT_EQ(got.C(r, i), want.C[r][i]) << s << " " << r << "," << i;
        }
    }
  }
  const kp::cells::Lattice five(5, 10, 10, 2, 1);
  EXPECT_EQ(five.RowHeight(), 4);
  EXPECT_EQ(five.FirstUpperRow(), 0);
  // With s = 5, e0 = 0, so C(0,2) lies on y = 0. Row 1 is odd and copies it into A(1,2).
  EXPECT_EQ(five.C(0, 2).y, 0);
  EXPECT_EQ(five.A(1, 2).y, 0);
  const kp::cells::Lattice eight(8, 10, 10, 2, 1);
  // s = 8 gives e0 = int(-1.04) = -1.
  EXPECT_EQ(eight.FirstUpperRow(), -1);
  const kp::cells::Lattice twenty(20, 100, 100, 2, 1);
  EXPECT_EQ(twenty.RowHeight(), 17);
  EXPECT_EQ(twenty.FirstUpperRow(), -2);
  EXPECT_EQ(twenty.PointsPerRow(), 8);
  EXPECT_EQ(twenty.Rows(), 9);
  // 9 rows give triangle rows 0 to 7, each with 2 * (8 - 1) = 14 cells.
  EXPECT_EQ(twenty.TriangleRows().size(), 8u);
  EXPECT_EQ(twenty.TriangleCells(3).size(), 14u);
}

TEST(PolygonLattice, CellsSharingAnEdgeHoldItsPixelsOnce) {
  for (int s : {2, 3, 5, 8, 20}) {
    for (auto [w, h] : {std::pair{13, 11}, std::pair{64, 41}}) {
      SCOPED_TRACE("side " + std::to_string(s) + " on " + std::to_string(w) + "x" + std::to_string(h));
      for (int kind = 0; kind < 3; ++kind) {
        // The extra columns and rows match the ones ReferenceRegular uses for each shape.
        const kp::cells::Lattice lat(s, w, h, kind == 2 ? 3 : 2, kind == 2 ? 2 : 1);
        const auto rows = kind == 0 ? lat.TriangleRows() : kind == 1 ? lat.DiamondRows() : lat.HexagonRows();
        const auto count = Coverage(w, h, [&](auto add) {
          for (int r : rows) {
            const auto cells = kind == 0 ? lat.TriangleCells(r) : kind == 1 ? lat.DiamondCells(r) : lat.HexagonCells(r);
            for (const auto& c : cells) add(c.v, c.count);
          }
        });
        // Every pixel must be held exactly once, so adjacent cells neither overlap nor leave gaps.
        for (std::size_t i = 0; i < count.size(); ++i) ASSERT_EQ(count[i], 1) << "shape " << kind << " pixel " << i;
      }
    }
  }
}

TEST(PolygonLattice, RandomGridCellsTileThePicture) {
  for (auto [columns, rows] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{5, 7}, std::pair{20, 15}}) {
    for (auto [w, h] : {std::pair{5, 5}, std::pair{13, 11}, std::pair{64, 41}}) {
      SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows) + " on " + std::to_string(w) + "x" +
                   std::to_string(h));
      for (bool split : {false, true}) {
        const auto count = Coverage(w, h, [&](auto add) {
          kp::cells::RandomGrid grid(w, h, columns, rows);
          for (int c = 0; c <= columns; ++c) {
            // MoveTo(c) is called before the quads of column c are read.
            grid.MoveTo(c);
            for (int j = 0; j <= rows; ++j) {
              const auto q = grid.Quad(c, j);
              if (!split) {
                add(q.v, 4);
                continue;
              }
              const POINT t1[3] = {q.v[1], q.v[3], q.v[2]}, t2[3] = {q.v[0], q.v[1], q.v[3]};
              add(t1, 3);
              add(t2, 3);
            }
          }
        });
        // The triangles of a quadrilateral that is not convex overlap each
        // other and a neighbour: the split leaves no gap, but only the whole
        // cells hold every pixel exactly once.
        for (std::size_t i = 0; i < count.size(); ++i) {
          if (split) {
            // The split triangles may hold a pixel more than once, so the check only requires at
            // least one.
            ASSERT_GE(count[i], 1) << "pixel " << i;
          } else {
            ASSERT_EQ(count[i], 1) << "pixel " << i;
          }
        }
      }
    }
  }
}

TEST(PolygonMosaic, SameBytesAsARegionTestPerPixel) {
  for (auto [c, r] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{6, 4}, std::pair{30, 20}}) {
    SCOPED_TRACE("grid " + std::to_string(c) + "x" + std::to_string(r));
    // ReferenceRandom reseeds the generator, so both sides draw the same grid.
    kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { i.MosaicRandomTriangle(c, r); }, [&](CKpImage& i) { ReferenceRandom(i, c, r, true); });
    kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { i.MosaicRandomSquare(c, r); }, [&](CKpImage& i) { ReferenceRandom(i, c, r, false); });
  }
  for (int s : {2, 3, 5, 8, 20}) {
    SCOPED_TRACE("side " + std::to_string(s));
    kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { i.MosaicTriangle(s); }, [&](CKpImage& i) { ReferenceRegular(i, s, 0); });
    kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { i.MosaicDiamond(s); }, [&](CKpImage& i) { ReferenceRegular(i, s, 1); });
    kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { i.MosaicHexagon(s); }, [&](CKpImage& i) { ReferenceRegular(i, s, 2); });
  }
}

TEST(HexagonPatterns, SameBytesAsARegionTestPerPixel) {
  // The arguments cover every light from 0 to 6, negative brightness, ratios above 1, and black
  // and mid-grey colours.
  const PatArgs args[] = {{5, 10, 20, 0.8, 10, 200, 30, 0},   {8, 3, -15, 0.6, 255, 0, 128, 1},
                          {20, 5, 40, 0.45, 1, 2, 3, 2},      {20, 2, 0, 1.1, 9, 9, 9, 3},
                          {11, 40, 200, 0.7, 50, 60, 70, 4},  {12, 6, 10, 0.5, 0, 0, 0, 5},
                          {7, 8, 30, 0.9, 100, 100, 100, 6}};
  for (Pat kind : {Pat::Disc, Pat::Sphere, Pat::Raised, Pat::SphereFigured, Pat::DiscFigured}) {
    for (const PatArgs& a : args) {
      SCOPED_TRACE("pattern " + std::to_string(int(kind)) + " spacing " + std::to_string(a.spacing) + " light " +
                   std::to_string(a.light));
      kptest::ExpectSameAsReference(kSizes, [&](CKpImage& i) { RunPattern(i, kind, a); }, [&](CKpImage& i) { ReferencePattern(i, kind, a); });
    }
  }
}

TEST(PolygonMosaic, RandomGridRepeatsAndIsSharedByBothShapes) {
  auto a = kptest::PatternWithSource(40, 30, 1), b = kptest::PatternWithSource(40, 30, 1);
  a->MosaicRandomTriangle(6, 4);
  // Records the next draw after one triangle run, to compare with the draw after the square run.
  const int afterTriangles = kp::rand();
  b->MosaicRandomTriangle(6, 4);
  EXPECT_EQ(std::memcmp(a->pixels, b->pixels, a->LayerBytes()), 0);
  b->MosaicRandomSquare(6, 4);
  EXPECT_EQ(kp::rand(), afterTriangles);  // 2 x 8 x 6 draws either way

  // Every pixel belongs to one cell and is written.
  auto img = kptest::MakeImage(40, 30, [](int x, int row) { return Rgb{BYTE(x), BYTE(row), 100}; });
  img->CopyPixelsToSrc();
  img->FillPixelsColor(0, 0, 255);
  img->MosaicRandomSquare(6, 4);
  for (int row = 0; row < 30; ++row)
    for (int x = 0; x < 40; ++x) EXPECT_EQ(Px(*img, x, row).b, 100) << x << "," << row;
}

TEST(PolygonMosaic, ProgressPerCellOrLatticeRow) {
  kptest::ExpectProgress({
      {"RandomSquare 5x5", 5, 5, [](CKpImage& i) { i.MosaicRandomSquare(1, 1); }, 4},
      {"RandomTriangle 3x2", 20, 20, [](CKpImage& i) { i.MosaicRandomTriangle(3, 2); }, 12},
      {"Triangle 20", 100, 100, [](CKpImage& i) { i.MosaicTriangle(20); }, 8 * 17},
      // Lattice rows 0, 2, 4, 6, then 1, 3, 5, 7 (R = 10 for hexagons, 9 for rhombi).
      {"Hexagon 20", 100, 100, [](CKpImage& i) { i.MosaicHexagon(20); }, 8 * 17},
      {"Diamond 20", 100, 100, [](CKpImage& i) { i.MosaicDiamond(20); }, 8 * 17},
  });
  const kp::cells::RandomGrid grid(5, 5, 1, 1);
  // 5 / 1 + 1 = 6 in each direction.
  EXPECT_EQ(grid.CellWidth(), 6);
  EXPECT_EQ(grid.CellHeight(), 6);
}

TEST(PolygonMosaic, HexagonsLeaveTheRightEdgeThatPatternsCover) {
  // Blue stays below 200 in the source; 255 marks pixels nothing wrote.
  auto fresh = [] {
    auto img = kptest::MakeImage(100, 60, [](int x, int row) { return Rgb{BYTE(x * 2), BYTE(row * 3), BYTE((x + row) % 200)}; });
    img->CopyPixelsToSrc();
    img->FillPixelsColor(0, 0, 255);
    return img;
  };
  auto hex = fresh();
  hex->MosaicHexagon(20);
  int left = 0;
  for (int row = 0; row < 60; ++row)
    for (int x = 0; x < 100; ++x) left += Px(*hex, x, row).b == 255 ? (x >= 80 ? 1 : 1000) : 0;
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 1000) << "only the right edge is left";
  auto pattern = fresh();
  // Ratio 0 puts every pixel outside the discs. The pattern's wider lattice must still reach every
  // pixel.
  pattern->PatternDisc(20, 0.0, 1, 2, 3);
  for (int row = 0; row < 60; ++row)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(Px(*pattern, x, row), (Rgb{1, 2, 3})) << x << "," << row;
}

TEST(HexagonPatterns, WorkedExamples) {
  // Ratio 0: the raised pattern changes nothing, the others paint the colour.
  auto raised = kptest::PatternWithSource(30, 25, 4);
  // With ratio 0, every pixel is outside the disc, and the raised pattern keeps those pixels.
  raised->PatternRaised(10, 5, 30, 0.0);
  EXPECT_EQ(std::memcmp(raised->pixels, raised->srcPixels, raised->LayerBytes()), 0);
  for (int k = 0; k < 3; ++k) {
    auto img = kptest::PatternWithSource(30, 25, 4);
    if (k == 0) img->PatternSphere(10, 5, 30, 0.0, 7, 8, 9, 3);
    if (k == 1) img->PatternSphereFigured(10, 5, 30, 0.0, 7, 8, 9, 3);
    if (k == 2) img->PatternDiscFigured(10, 0.0, 7, 8, 9);
    for (int row = 0; row < 25; ++row)
      for (int x = 0; x < 30; ++x) ASSERT_EQ(Px(*img, x, row), (Rgb{7, 8, 9})) << k;
  }

  // A large ratio lets the whole picture show through the figured disc.
  auto figured = kptest::PatternWithSource(30, 25, 5);
  // Every pixel lies inside a disc of radius 50. Inside the disc, the figured disc keeps the
  // output, which starts as a copy of the source.
  figured->PatternDiscFigured(10, 5.0, 7, 8, 9);
  EXPECT_EQ(std::memcmp(figured->pixels, figured->srcPixels, figured->LayerBytes()), 0);

  // Shading 0: every disc is the mean plus the brightness.
  auto flat = kptest::MakeSolid(60, 50, {100, 100, 100});
  flat->CopyPixelsToSrc();
  // With shading 0, inside pixels become the mean 100 plus brightness 20, which is 120. Outside
  // pixels take the colour.
  flat->PatternSphere(20, 0, 20, 0.5, 1, 2, 3, 0);
  int disc = 0, outside = 0;
  for (int row = 0; row < 50; ++row)
    for (int x = 0; x < 60; ++x) {
      const Rgb p = Px(*flat, x, row);
      if (p == Rgb{120, 120, 120}) ++disc;
      else if (p == Rgb{1, 2, 3}) ++outside;
      else ADD_FAILURE() << x << "," << row;
    }
  EXPECT_GT(disc, 0);
  EXPECT_GT(outside, 0);

  // Light from the centre: the centre of a hexagon is its brightest pixel.
  flat->PatternSphere(20, 3, 20, 0.5, 1, 2, 3, 0);
  // Uses the same lattice parameters as the patterns, so its centres match the ones they use.
  const kp::cells::Lattice lat(20, 60, 50, 3, 2);
  int cx = -1, cy = -1;
  for (int r : lat.HexagonRows()) {
    for (const auto& cell : lat.HexagonCells(r)) {
      int x = 0, y = 0;
      for (int v = 0; v < 6; ++v) x += cell.v[v].x, y += cell.v[v].y;
      // Keeps the last hexagon whose centre lies at least 2 pixels inside the picture, so that its
      // neighbours above and to the right are inside too.
      if (x / 6 >= 2 && x / 6 < 58 && y / 6 >= 2 && y / 6 < 48) cx = x / 6, cy = y / 6;
    }
  }
  ASSERT_GE(cx, 0);
  EXPECT_EQ(Px(*flat, cx, cy).r, 120);
  EXPECT_LT(Px(*flat, cx + 1, cy).r, 120);
  EXPECT_LT(Px(*flat, cx, cy - 1).r, 120);
}

TEST(PolygonMosaic, RefusedParametersChangeNothing) {
  // Each call is rejected without change. The cases include side 1 for triangles, spacing 1 for
  // the disc, light 7, beyond the six corners, and a grid of 2^20 by 2^20 cells.
  kptest::ExpectRefused({
      [](CKpImage& i) { i.MosaicRandomTriangle(0, 3); }, [](CKpImage& i) { i.MosaicRandomSquare(3, 0); },
      [](CKpImage& i) { i.MosaicTriangle(1); },          [](CKpImage& i) { i.MosaicHexagon(0); },
      [](CKpImage& i) { i.PatternDisc(1, 0.5, 1, 2, 3); }, [](CKpImage& i) { i.PatternSphere(10, 1, 1, 0.5, 1, 2, 3, 7); },
      [](CKpImage& i) { i.MosaicRandomSquare(1 << 20, 1 << 20); },
  });
}

TEST(PolygonMosaic, EmptyPictures) {
  kptest::ExpectEmptyPicturesSurvive({
      [](CKpImage& i) { i.MosaicRandomTriangle(3, 2); }, [](CKpImage& i) { i.MosaicRandomSquare(3, 2); },
      [](CKpImage& i) { i.MosaicTriangle(5); },          [](CKpImage& i) { i.MosaicDiamond(5); },
      [](CKpImage& i) { i.MosaicHexagon(5); },           [](CKpImage& i) { i.PatternDisc(5, 0.8, 1, 2, 3); },
      [](CKpImage& i) { i.PatternSphere(5, 2, 2, 0.8, 1, 2, 3, 2); }, [](CKpImage& i) { i.PatternRaised(5, 2, 2, 0.8); },
      [](CKpImage& i) { i.PatternSphereFigured(5, 2, 2, 0.8, 1, 2, 3, 4); },
      [](CKpImage& i) { i.PatternDiscFigured(5, 0.8, 1, 2, 3); },
  });
}

TEST(KernelSweep, PolygonMosaics) {
  std::vector<kptest::SweepCase> cases;
  // Grids of 1, 7 and 200 columns, each with n / 2 + 1 rows.
  for (int n : {1, 7, 200}) {
    const std::string s = std::to_string(n);
    cases.push_back({"RandomTriangle " + s, [n](CKpImage& i) { i.MosaicRandomTriangle(n, n / 2 + 1); }, {}});
    cases.push_back({"RandomSquare " + s, [n](CKpImage& i) { i.MosaicRandomSquare(n, n / 2 + 1); }, {}});
  }
  for (int s : {2, 5, 20, 100}) {
    const std::string t = std::to_string(s);
    cases.push_back({"Triangle " + t, [s](CKpImage& i) { i.MosaicTriangle(s); }, {}});
    cases.push_back({"Diamond " + t, [s](CKpImage& i) { i.MosaicDiamond(s); }, {}});
    cases.push_back({"Hexagon " + t, [s](CKpImage& i) { i.MosaicHexagon(s); }, {}});
    cases.push_back({"PatternDisc " + t, [s](CKpImage& i) { i.PatternDisc(s, 0.8, 1, 2, 3); }, {}});
    cases.push_back({"PatternSphere " + t, [s](CKpImage& i) { i.PatternSphere(s, 100, 100, 1.1, 1, 2, 3, 6); }, {}});
    cases.push_back({"PatternRaised " + t, [s](CKpImage& i) { i.PatternRaised(s, 1, -100, 0.92); }, {}});
    cases.push_back({"PatternSphereFigured " + t,
                     [s](CKpImage& i) { i.PatternSphereFigured(s, 50, 1, 0.2, 1, 2, 3, 1); }, {}});
    cases.push_back({"PatternDiscFigured " + t, [s](CKpImage& i) { i.PatternDiscFigured(s, 0.5, 1, 2, 3); }, {}});
  }
  // Sides of 2^28 and INT_MAX, whose lattice coordinates exceed int once multiplied out.
  cases.push_back({"Triangle huge", [](CKpImage& i) { i.MosaicTriangle(1 << 28); }, {}});
  cases.push_back({"Triangle max", [](CKpImage& i) { i.MosaicTriangle(2147483647); }, {}});
  cases.push_back({"RandomSquare 0", [](CKpImage& i) { i.MosaicRandomSquare(0, 0); }, {}});
  kptest::RunKernelSweep(cases);
}
