/*
 * Checks the platform helpers against fixed expectations: the seeded rand sequence and its range,
 * the saturating byte and int conversions, the 24-bit row stride, the polygon region's spans and
 * point test, and the host progress and abort calls. Pixels gathers the half-open spans from
 * ForEachSpan into a set of pixels, and ExpectSpansMatchContains compares that set with Contains
 * at every pixel of a window, so each shape is checked by both paths. The host tests install a
 * FakeHost whose counters record waits, pumps, progress position and messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "platform/msrand.h"
#include "platform/numeric.h"
#include "platform/region.h"
#include "support/fake_host.h"

// The pile preview's worked bytes are traced from these same draws after seed 0.
TEST(MsRand, FirstValuesAfterSeedZero) {
  kp::srand(0);
  const int expected[] = {38, 7719, 21238, 2437, 8855};
  for (int v : expected) EXPECT_EQ(kp::rand(), v);
}

// The generator keeps global state, so reseeding with the same value must replay the same 1000
// values, each within 0..0x7FFF.
TEST(MsRand, ReseedRepeatsAndStaysInRange) {
  kp::srand(12345);
  std::vector<int> first;
  for (int i = 0; i < 1000; ++i) first.push_back(kp::rand());
  kp::srand(12345);
  for (int i = 0; i < 1000; ++i) {
    const int v = kp::rand();
    EXPECT_EQ(v, first[i]);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 0x7FFF);
  }
}

// Truncation, not rounding: 254.7 and 0.999 drop their fractions. Anything above 255, infinity
// included, gives 255. Negatives and NaN give 0.
TEST(Numeric, ToByte) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double in;
    int out;
  } cases[] = {{254.7, 254}, {255.0, 255}, {255.0001, 255}, {1e300, 255}, {inf, 255}, {-inf, 0},
               {-0.5, 0},    {-1e-300, 0}, {0.999, 0},      {std::nan(""), 0}, {128.0, 128}};
  for (const auto& c : cases) EXPECT_EQ(kp::ToByte(c.in), c.out) << c.in;
}

// Truncates toward zero, so -2.9 gives -2. Out-of-range doubles stop at INT_MAX or INT_MIN instead
// of overflowing, and NaN gives 0.
TEST(Numeric, TruncToIntSaturates) {
  EXPECT_EQ(kp::TruncToInt(std::nan("")), 0);
  EXPECT_EQ(kp::TruncToInt(-2.9), -2);
  EXPECT_EQ(kp::TruncToInt(2.9), 2);
  EXPECT_EQ(kp::TruncToInt(1e20), INT_MAX);
  EXPECT_EQ(kp::TruncToInt(-1e20), INT_MIN);
  EXPECT_EQ(kp::ClampByte(-7), 0);
  EXPECT_EQ(kp::ClampByte(300), 255);
}

// The byte count of a 24-bit row, rounded up to a multiple of 4: width 5 needs 15 bytes and pads
// to 16, while width 4 needs exactly 12.
TEST(Numeric, Stride) {
  EXPECT_EQ(kp::Stride24(1), 4);
  EXPECT_EQ(kp::Stride24(3), 12);
  EXPECT_EQ(kp::Stride24(4), 12);
  EXPECT_EQ(kp::Stride24(5), 16);
}

namespace {

// Each callback gives a row y and a half-open span [b, e) clipped to the window.
std::set<std::pair<int, int>> Pixels(const kp::PolygonRegion& r, int x0, int y0, int x1, int y1) {
  std::set<std::pair<int, int>> out;
  r.ForEachSpan(x0, y0, x1, y1, [&](std::int64_t y, std::int64_t b, std::int64_t e) {
    for (std::int64_t x = b; x < e; ++x) out.insert({static_cast<int>(x), static_cast<int>(y)});
  });
  return out;
}

// Spans and the point test must agree everywhere.
void ExpectSpansMatchContains(const kp::PolygonRegion& r, int x0, int y0, int x1, int y1) {
  const auto spans = Pixels(r, x0, y0, x1, y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      EXPECT_EQ(r.Contains(x, y), spans.count({x, y}) == 1) << x << "," << y;
    }
  }
}

}  // namespace

// Corners (2,3) to (7,5) cover x 2..6 and y 3..4, ten pixels: the left and top edges are inside,
// the right and bottom edges outside.
TEST(PolygonRegion, RectangleIsHalfOpen) {
  const kp::PolygonRegion r({{2, 3}, {7, 3}, {7, 5}, {2, 5}});
  std::set<std::pair<int, int>> want;
  for (int y = 3; y < 5; ++y)
    for (int x = 2; x < 7; ++x) want.insert({x, y});
  EXPECT_EQ(Pixels(r, -10, -10, 20, 20), want);
  EXPECT_TRUE(r.Contains(2, 3));
  EXPECT_FALSE(r.Contains(7, 3));
  EXPECT_FALSE(r.Contains(2, 5));
  ExpectSpansMatchContains(r, -2, -2, 10, 10);
}

// Shapes without area cover nothing: three collinear points, a segment traced back and forth, two
// points, and a flat line.
TEST(PolygonRegion, DegenerateShapesAreEmpty) {
  const kp::PolygonRegion collinear({{0, 0}, {5, 5}, {10, 10}});
  EXPECT_TRUE(collinear.IsEmptyWithin(-20, -20, 20, 20));
  const kp::PolygonRegion back({{0, 0}, {8, 3}, {0, 0}, {8, 3}});
  EXPECT_TRUE(back.IsEmptyWithin(-20, -20, 20, 20));
  const kp::PolygonRegion two({{0, 0}, {8, 3}});
  EXPECT_TRUE(two.IsEmptyWithin(-20, -20, 20, 20));
  const kp::PolygonRegion flat({{0, 4}, {9, 4}, {3, 4}});
  EXPECT_TRUE(flat.IsEmptyWithin(-20, -20, 20, 20));
}

// The bow tie crosses itself at (5,5). By even-odd its left and right triangles are inside and its
// top and bottom gaps outside.
TEST(PolygonRegion, FigureEightFollowsEvenOdd) {
  // Two squares joined at a corner: a bow tie; and a square crossed twice.
  const kp::PolygonRegion bow({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  EXPECT_TRUE(bow.Contains(1, 5));
  EXPECT_TRUE(bow.Contains(8, 5));
  EXPECT_FALSE(bow.Contains(5, 1));
  EXPECT_FALSE(bow.Contains(5, 8));
  ExpectSpansMatchContains(bow, -1, -1, 12, 12);
  // A star drawn in one stroke: its centre pentagon is outside by even-odd.
  const kp::PolygonRegion star({{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}});
  EXPECT_FALSE(star.Contains(50, 50));
  EXPECT_TRUE(star.Contains(50, 10));
  ExpectSpansMatchContains(star, 0, 0, 100, 100);
}

// Triangles sharing edges must split the pixels on those edges between them. Every count of 1, and
// a map size of exactly 31 x 29, show that no pixel is covered twice, missed, or covered outside
// the square.
TEST(PolygonRegion, SharedEdgesCoverEachPixelOnce) {
  // A fan of triangles around one centre, tiling a square: every pixel of
  // the square lies in exactly one of them.
  const POINT c{13, 11};
  const std::vector<POINT> ring = {{0, 0}, {9, 0}, {31, 0}, {31, 17}, {31, 29}, {20, 29}, {0, 29}, {0, 7}};
  std::map<std::pair<int, int>, int> hits;
  for (size_t i = 0; i < ring.size(); ++i) {
    const kp::PolygonRegion t({c, ring[i], ring[(i + 1) % ring.size()]});
    for (auto p : Pixels(t, -5, -5, 40, 40)) ++hits[p];
    ExpectSpansMatchContains(t, -2, -2, 34, 32);
  }
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 31; ++x) EXPECT_EQ((hits[{x, y}]), 1) << x << "," << y;
  EXPECT_EQ(hits.size(), 31u * 29u);
}

// Near two billion, (big-1, big-1) is inside and x = big is outside by the half-open rule.
TEST(PolygonRegion, FarAwayPointsUseExactArithmetic) {
  const int big = 2000000000;
  const kp::PolygonRegion r({{-big, -big}, {big, -big}, {big, big}, {-big, big}});
  EXPECT_TRUE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(big - 1, big - 1));
  EXPECT_FALSE(r.Contains(big, 0));
  // A thin sliver whose crossings need more than 64 bits to compute exactly.
  const kp::PolygonRegion sliver({{-big, -big}, {big, big - 1}, {big, big}});
  ExpectSpansMatchContains(sliver, -3, -3, 3, 3);
  int count = 0;
  // The sliver is thin, so a 20 x 20 window may hold at most 20 of its pixels.
  sliver.ForEachSpan(-10, -10, 10, 10, [&](std::int64_t, std::int64_t b, std::int64_t e) { count += int(e - b); });
  EXPECT_LE(count, 20);
}

// RowStep works by scope. While it lives the wait depth is 1. Its end lowers the depth, advances
// the position by one, pumps once and disables the frame once. The progress display is begun only
// on the first step.
TEST(Host, RowStepAndAbortableStep) {
  kptest::FakeHost host;
  host.pos = 5;
  {
    kp::RowStep step;
    EXPECT_EQ(host.waitDepth, 1);
  }
  EXPECT_EQ(host.waitDepth, 0);
  EXPECT_EQ(host.pos, 6);
  EXPECT_EQ(host.pumps, 1);
  EXPECT_EQ(host.frameDisables, 1);
  EXPECT_EQ(host.beginProgressCalls, 1);
  kp::StepRowProgress(3);
  kp::EndRowStep();
  EXPECT_EQ(host.pos, 9);
  EXPECT_EQ(host.beginProgressCalls, 1) << "shown once, then left visible";

  // The second abortable step sees the abort. It returns false and posts exactly one message.
  host.abortAfterPumps = host.pumps + 1;
  EXPECT_TRUE(kp::AbortableRowStep());
  EXPECT_FALSE(kp::AbortableRowStep());
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "処理を中止しました。");
}

// With no FakeHost installed, the calls still run and never report an abort.
TEST(Host, QuietHostNeverAborts) {
  EXPECT_TRUE(kp::AbortableRowStep());
  kp::StepRowProgress();
  kp::EndRowStep();
}

// The position stops at INT_MAX instead of wrapping, both for AdvanceProgress and for a large row
// step.
TEST(Host, ProgressPositionSaturates) {
  kptest::FakeHost host;
  host.pos = INT_MAX - 1;
  kp::AdvanceProgress(5);
  EXPECT_EQ(host.pos, INT_MAX);
  kp::StepRowProgress(INT_MAX);
  kp::EndRowStep();
  EXPECT_EQ(host.pos, INT_MAX);
}

TEST(PolygonRegion, SameCoverageNearAndFarFromTheOrigin) {
  // Picture-sized coordinates take a 64-bit path, huge ones the wide path:
  // a shifted polygon must cover the shifted pixels.
  kp::srand(11);
  const int shift = 1 << 29;
  // Each polygon has 3 to 7 vertices, with coordinates from rand() % 60 - 30, that is -30..29.
  // Shifting by 2^29 must move its coverage pixel for pixel.
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<POINT> near, far;
    for (int i = 0; i < 3 + trial % 5; ++i) {
      const POINT p{kp::rand() % 60 - 30, kp::rand() % 60 - 30};
      near.push_back(p);
      far.push_back({p.x + shift, p.y + shift});
    }
    const kp::PolygonRegion a(near), b(far);
    for (int y = -32; y < 32; ++y)
      for (int x = -32; x < 32; ++x) ASSERT_EQ(a.Contains(x, y), b.Contains(x + shift, y + shift)) << trial;
  }
}
