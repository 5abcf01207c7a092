// The circle pattern dialog's previews: the lattice constants, the start
// values on a flat crop worked out by hand (the cell centred at (20, 15)),
// the light table, and a plain per-pixel reference over sizes and extremes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/kernels/cell_regions.h"
#include "effects/previews/circle_pattern_previews.h"
#include "platform/region.h"
#include "support/preview_buffers.h"

namespace {

using kp::CirclePatternParams;
using kp::PreviewBuffer;
using Renderer = void (*)(const PreviewBuffer&, PreviewBuffer&, const CirclePatternParams&);

// Kinds are listed in the same order as kRenderers, so kRenderers[kind] and Reference(kind, ...)
// name the same renderer; the sweep also loops from Disc to DiscFigured through this order.
enum Kind { Disc, Sphere, SphereFigured, Raised, DiscFigured };
const Renderer kRenderers[] = {kp::RenderPatternDiscPreview, kp::RenderPatternSpherePreview,
                               kp::RenderPatternSphereFiguredPreview, kp::RenderPatternRaisedPreview,
                               kp::RenderPatternDiscFiguredPreview};

// Each channel comes from a different mix of x and y, wrapped to 0..255, so cell means and copied
// pixels differ per channel.
PreviewBuffer Mixed(int w, int h) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = b.Pixel(x, y);
      p[0] = BYTE((x * 29 + y * 7) % 256);
      p[1] = BYTE((x * 3 + y * 41) % 256);
      p[2] = BYTE((x * y) % 256);
    }
  return b;
}

// The int conversion truncates toward zero: Trunc(17.4) is 17, Trunc(-2.6) is -2.
int Trunc(double v) { return int(v); }

// Adds brightness, subtracts the truncated shading times distance, then clamps to 0..255; for
// example value 100, brightness 50, shading 5 and distance 15 give 100 + 50 - 75 = 75.
BYTE Shaded(int v, int brightness, int shading, double d) {
  const int s = v + brightness - Trunc(shading * d);
  return BYTE(s < 0 ? 0 : s > 255 ? 255 : s);
}

// The renderers as written: the three point grids, a region test per pixel.
void Reference(Kind kind, const PreviewBuffer& src, PreviewBuffer& out, const CirclePatternParams& p) {
  const int w = src.width, h = src.height, a = p.cellSize;
  // Starting from the crop keeps every pixel outside the drawn cells unchanged for the three kinds
  // that do not fill the background first.
  out = src;
  if (kind == Disc || kind == Sphere)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        out.Pixel(x, y)[0] = p.blue;
        out.Pixel(x, y)[1] = p.green;
        out.Pixel(x, y)[2] = p.red;
      }
  // For cell size 20: h2 is 10, S is trunc(17.4) = 17 and T is trunc(-2.6) = -2.
  const int h2 = a / 2, S = Trunc(0.87 * a), T = Trunc(0.87 * a - a);
  // N counts 3 plus one column per step of a from -a while below w, and M counts 2 plus one row
  // per step of S; for 40 x 32 at size 20 that gives N = 6 and M = 6.
  int N = 3, M = 2;
  for (int v = -a; v < w; v += a) ++N;
  for (int v = -a; v < h; v += S) ++M;
  using Grid = std::vector<std::vector<POINT>>;
  const Grid blank(static_cast<std::size_t>(M), std::vector<POINT>(static_cast<std::size_t>(N)));
  Grid P = blank, L = blank, R = blank;
  for (int i = 0; i < M; ++i)
    for (int j = 0; j < N; ++j) {
      auto& pt = P[std::size_t(i)][std::size_t(j)];
      auto& l = L[std::size_t(i)][std::size_t(j)];
      auto& r = R[std::size_t(i)][std::size_t(j)];
      // Row 0 puts its P points at y = -a, a apart from x = -a; the first column's L and R sit at
      // y = T, half a cell either side of x = -a.
      if (i == 0) {
        pt = {-a + j * a, -a};
        if (j == 0) {
          r = {-a + h2, T};
          l = {-a - h2, T};
        }
      } else {
        // Odd rows take their P points from the R points of the row above and even rows from the L
        // points, which shifts alternate rows by half a cell.
        pt = i % 2 == 1 ? R[std::size_t(i - 1)][std::size_t(j)] : L[std::size_t(i - 1)][std::size_t(j)];
        if (j == 0) {
          l = {pt.x - h2, pt.y + S};
          r = {pt.x + h2, pt.y + S};
        }
      }
      // From the second column on, L repeats the previous column's R and R lies one cell width
      // further right, so the j == 0 points only seed each row.
      if (j > 0) {
        l = R[std::size_t(i)][std::size_t(j - 1)];
        r = {l.x + a, l.y};
      }
    }
  // The six corners A to F are P(k, j), L(k, j), P(k + 2, j), P(k + 2, j + 1), R(k, j + 1) and
  // P(k, j + 1); for the cell with corners (10,-2) (0,15) (10,32) (30,32) (40,15) (30,-2) the
  // integer means give the centre (20, 15).
  const auto cell = [&](int k, int j) {
    const auto at = [](const Grid& g, int i, int jj) { return g[std::size_t(i)][std::size_t(jj)]; };
    const POINT c[6] = {at(P, k, j), at(L, k, j), at(P, k + 2, j), at(P, k + 2, j + 1), at(R, k, j + 1), at(P, k, j + 1)};
    std::int64_t xs[6], ys[6];
    int sx = 0, sy = 0;
    for (int v = 0; v < 6; ++v) xs[v] = c[v].x, ys[v] = c[v].y, sx += c[v].x, sy += c[v].y;
    const int cx = sx / 6, cy = sy / 6;
    // A .. F are c[0] .. c[5]; the light table names pairs of them.
    const int pairs[7][2] = {{-1, -1}, {0, 1}, {5, 0}, {5, 4}, {3, 4}, {3, 2}, {2, 1}};
    int lx = cx, ly = cy;
    if (p.lightPosition > 0) {
      const POINT& c1 = c[pairs[p.lightPosition][0]];
      const POINT& c2 = c[pairs[p.lightPosition][1]];
      lx = (c1.x + c2.x + cx) / 3;
      ly = (c1.y + c2.y + cy) / 3;
    }
    // A pixel belongs to the cell only when it lies inside the crop and inside the hexagon, so
    // cells cut by the crop edge average only their visible pixels.
    const auto inCell = [&](int x, int y) {
      return x >= 0 && x < w && y >= 0 && y < h && kp::PolygonContainsPoint(xs, ys, 6, x, y);
    };
    long long sum[3] = {0, 0, 0}, count = 0;
    for (int y = c[0].y; y <= c[2].y; ++y)
      for (int x = c[1].x; x <= c[4].x; ++x)
        if (inCell(x, y)) {
          for (int ch = 0; ch < 3; ++ch) sum[ch] += src.Pixel(x, y)[ch];
          ++count;
        }
    int mean[3] = {0, 0, 0};
    // A cell with no pixel inside the crop keeps a mean of 0.
    if (count > 0)
      for (int ch = 0; ch < 3; ++ch) mean[ch] = int(sum[ch] / count);
    const BYTE bg[3] = {p.blue, p.green, p.red};
    for (int y = c[0].y; y <= c[2].y; ++y)
      for (int x = c[1].x; x <= c[4].x; ++x) {
        if (!inCell(x, y)) continue;
        const int dx = cx - x, dy = cy - y;
        // The disc radius is a * ratio: 16 at size 20 and ratio 0.8, so a pixel exactly 16 from
        // the centre falls outside.
        const bool disc = std::sqrt(double(dx * dx + dy * dy)) < a * p.ratio;
        // The sphere kinds shade by distance from the light point; the raised kind shades by
        // distance from the cell centre.
        const double dl = std::sqrt(double((lx - x) * (lx - x) + (ly - y) * (ly - y)));
        const double dc = std::sqrt(double(dx * dx + dy * dy));
        BYTE* d = out.Pixel(x, y);
        for (int ch = 0; ch < 3; ++ch) {
          switch (kind) {
            // SphereFigured and Raised shade the pixel's current value rather than the mean;
            // Raised changes only the disc and DiscFigured only the area outside it.
            case Disc: d[ch] = disc ? BYTE(mean[ch]) : bg[ch]; break;
            case Sphere: d[ch] = disc ? Shaded(mean[ch], p.brightness, p.shading, dl) : bg[ch]; break;
            case SphereFigured: d[ch] = disc ? Shaded(d[ch], p.brightness, p.shading, dl) : bg[ch]; break;
            case Raised: if (disc) d[ch] = Shaded(d[ch], p.brightness, p.shading, dc); break;
            case DiscFigured: if (!disc) d[ch] = bg[ch]; break;
          }
        }
      }
  };
  // Even k rows start at column 0 and odd rows at column 1, stepping three columns; the row counts
  // keep k + 2 below M and the column bound keeps j + 1 below N.
  for (int k = 0, rows = 0; rows < (M - 1) / 2; k += 2, ++rows)
    for (int j = 0; j < N - 2; j += 3) cell(k, j);
  for (int k = 1, rows = 0; rows < (M - 2) / 2; k += 2, ++rows)
    for (int j = 1; j < N - 2; j += 3) cell(k, j);
}

TEST(CirclePatternPreview, LatticeConstantsOfTheCellSizes) {
  // Cell size 20: S = 17, T = -2, h2 = 10: P row 0 at y = -20, L and R row 0
  // at y = -2, row 1 at y = 15. Cell size 4: S = 3, T = 0, h2 = 2.
  const kp::cells::Lattice l20(20, 40, 32, 3, 2), l4(4, 8, 8, 3, 2);
  // 0.87 * 20 = 17.4 truncates to the row height 17.
  EXPECT_EQ(l20.RowHeight(), 17);
  EXPECT_EQ(l20.A(0, 1).y, -20);
  EXPECT_EQ(l20.B(0, 0).y, -2);
  EXPECT_EQ(l20.C(1, 0).y, 15);
  EXPECT_EQ(l20.C(0, 0).x - l20.A(0, 0).x, 10);
  EXPECT_EQ(l4.RowHeight(), 3);
  EXPECT_EQ(l4.FirstUpperRow(), 0);
  EXPECT_EQ(l4.C(0, 0).x - l4.A(0, 0).x, 2);
}

TEST(CirclePatternPreview, StartValuesOnAFlatCrop) {
  // The cell (1, 1) of size 20 has corners (10,-2) (0,15) (10,32) (30,32)
  // (40,15) (30,-2) and its centre at (20, 15). Flat 100, background 1/2/3.
  const PreviewBuffer flat = kptest::Grey(40, 32, [](int, int) { return 100; });
  CirclePatternParams p;  // 20, shading 5, brightness 50, ratio 0.8, light 0
  // Distinct background channels show both that the background is used and that byte 0 is blue and
  // byte 2 red.
  p.red = 1, p.green = 2, p.blue = 3;
  struct Case {
    Kind kind;
    int x, y;
    int value;  // -1: the background colour
  };
  const Case cases[] = {
      {Sphere, 20, 15, 150},        // at the light point: mean + 50
      {Sphere, 30, 15, 100},        // 10 away: mean + 0
      {Sphere, 20, 0, 75},          // 15 away: mean - 25
      {Sphere, 35, 15, 75},
      {Sphere, 20, 31, -1},         // 16 away: outside the disc
      {Raised, 20, 15, 150},        {Raised, 30, 15, 100},      {Raised, 20, 31, 100},
      {SphereFigured, 20, 0, 75},   {SphereFigured, 20, 31, -1},
      {Disc, 20, 15, 100},          {Disc, 20, 31, -1},
      {DiscFigured, 20, 15, 100},   {DiscFigured, 20, 31, -1},
  };
  for (const Case& c : cases) {
    PreviewBuffer out;
    kRenderers[c.kind](flat, out, p);
    const BYTE* px = out.Pixel(c.x, c.y);
    // A value of -1 is checked channel by channel against blue 3, green 2 and red 1 in byte order.
    if (c.value < 0) {
      EXPECT_EQ(px[0], 3) << c.kind << " " << c.x << "," << c.y;
      EXPECT_EQ(px[1], 2);
      EXPECT_EQ(px[2], 1);
    } else {
      for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(px[ch], c.value) << c.kind << " " << c.x << "," << c.y;
    }
  }
}

TEST(CirclePatternPreview, LightPositionsNamedForTheScreen) {
  // Light points of the cell centred at (20, 15): the brightest pixel of the
  // sphere (mean + 50) sits there. "上" lies under the top edge, "下" above
  // the bottom one.
  const PreviewBuffer flat = kptest::Grey(40, 32, [](int, int) { return 100; });
  const struct {
    int light, x, y;
  } cases[] = {{0, 20, 15}, {1, 10, 9}, {2, 20, 3}, {3, 30, 9}, {4, 30, 20}, {5, 20, 26}, {6, 10, 20}};
  for (const auto& c : cases) {
    CirclePatternParams p;
    p.lightPosition = c.light;
    PreviewBuffer out;
    kp::RenderPatternSpherePreview(flat, out, p);
    EXPECT_EQ(out.Pixel(c.x, c.y)[0], 150) << c.light;
    // Shading 5 over the 12 pixels between (20, 3) and (20, 15) removes 60 from mean 100 plus
    // brightness 50.
    if (c.light == 2) {
      EXPECT_EQ(out.Pixel(20, 15)[0], 150 - 60);  // 12 below the light
    }
  }
}

TEST(CirclePatternPreview, SameBytesAsThePlainRenderersOverSizesAndExtremes) {
  // Sizes down to 1 x 1 and smaller than a cell test cells clipped by the crop edge and cells with
  // no visible pixels.
  const int sizes[][2] = {{1, 1}, {3, 2}, {8, 8}, {17, 9}, {24, 16}, {45, 61}};
  std::vector<CirclePatternParams> params;
  // Spacing 5..100 with radius 4..trunc(0.92 spacing), the honeycomb modes'
  // ratio 1.1, every light position, shading and brightness at both ends.
  params.push_back({5, 1, 1, 4.0 / 5, 9, 8, 7, 0});
  params.push_back({5, 100, 100, 4.0 / 5, 0, 0, 0, 3});
  params.push_back({20, 5, 50, 16.0 / 20, 10, 20, 30, 0});
  params.push_back({100, 100, 1, 92.0 / 100, 255, 255, 255, 6});
  params.push_back({4, 5, 50, 1.1, 1, 2, 3, 0});
  params.push_back({100, 5, 50, 1.1, 1, 2, 3, 0});
  for (int light = 1; light <= 6; ++light) params.push_back({12, 7, 30, 0.9, 40, 50, 60, light});
  for (int kind = Disc; kind <= DiscFigured; ++kind)
    for (const auto& s : sizes)
      for (const CirclePatternParams& p : params) {
        const PreviewBuffer crop = Mixed(s[0], s[1]);
        // Reference assigns the crop to ref itself, so both outputs start from the same bytes
        // whatever ref held.
        PreviewBuffer out = crop, ref;
        kRenderers[kind](crop, out, p);
        Reference(Kind(kind), crop, ref, p);
        ASSERT_EQ(out.bytes, ref.bytes) << "kind " << kind << " " << s[0] << "x" << s[1] << " cell " << p.cellSize
                                        << " ratio " << p.ratio << " light " << p.lightPosition;
      }
}

// Cell sizes 0, 1 and -20, and light positions 7 and -1 outside 0..6, are each expected to leave
// the crop untouched.
TEST(CirclePatternPreview, UnusableParametersLeaveTheCrop) {
  const PreviewBuffer crop = Mixed(9, 7);
  const CirclePatternParams params[] = {{0, 5, 50, 0.8, 1, 2, 3, 0}, {1, 5, 50, 0.8, 1, 2, 3, 0},
                                        {-20, 5, 50, 0.8, 1, 2, 3, 0}, {20, 5, 50, 0.8, 1, 2, 3, 7},
                                        {20, 5, 50, 0.8, 1, 2, 3, -1}};
  for (Renderer r : kRenderers) {
    for (const CirclePatternParams& p : params) {
      PreviewBuffer out;
      r(crop, out, p);
      EXPECT_EQ(out.bytes, crop.bytes);
    }
    PreviewBuffer out;
    // An empty crop with default parameters must give an empty output for every renderer.
    r(PreviewBuffer(), out, CirclePatternParams{});
    EXPECT_TRUE(out.Empty());
  }
}

}  // namespace
