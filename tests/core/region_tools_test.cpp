// Region tools of the image object: effects inside the outlined polygon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/source_pictures.h"
#include "support/vector_levels.h"

namespace {

using kptest::GetPixel;
using kptest::Grey;
using kptest::Rgb;

kp::PolygonRegion Rect(int left, int top, int right, int bottom) {
  return kp::PolygonRegion(std::vector<POINT>{{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

std::vector<BYTE> Layer(const CKpImage& img, const BYTE* layer) { return {layer, layer + img.LayerBytes()}; }

Rgb At(const CKpImage& img, const BYTE* layer, int x, int row) { return GetPixel(layer, img.width, x, row); }

using Tool = std::function<bool(CKpImage&, const kp::PolygonRegion&, RECT*)>;

struct NamedTool {
  const char* name;
  Tool run;
};

const NamedTool kTools[] = {
    {"mosaic", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.MosaicRegion(r, b, 3, 2); }},
    {"shift", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.ShiftMosaicRegion(r, b, 3, 2, 1, 1); }},
    {"fill", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.FillRegion(r, b, RGB(1, 2, 3)); }},
    {"invert", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.InvertRegion(r, b); }},
    {"average", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.FillRegionAverage(r, b); }},
    {"tile", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.TileMosaicRegion(r, b, 4, 4, 1, 20, 20, 2); }},
    {"spray", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.SprayRegion(r, b, 5); }},
    {"blur", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.BlurRegion(r, b, 2.0); }},
    {"blurH", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.BlurRegionH(r, b, 2.0); }},
    {"blurV", [](CKpImage& i, const kp::PolygonRegion& r, RECT* b) { return i.BlurRegionV(r, b, 2.0); }},
};

// ---- tile mosaic: the raised tile ---------------------------------------------------

TEST(RegionTools, ChocolateTileOnFlatGreyHasLightTopLeftAndDarkBottomRightWithMitredJoins) {
  kptest::FakeHost host;
  auto img = kptest::SolidWithSource(30, 30, Grey(100));
  RECT box{0, 0, 30, 30};
  ASSERT_TRUE(img->TileMosaicRegion(Rect(0, 0, 30, 30), &box, 10, 10, 2, 25, 25, 1));
  // The tile anchored at (10, 10): columns j = 0..9 are 5..14, rows r = 0..9
  // are buffer rows 5..14 (r = 0 the lowest).
  const char* kRows[10] = {
      "DDDDDDDDDD",  // r = 0: dark everywhere
      "LDDDDDDDDD",  // r = 1: light at j = 0, dark after
      "LLMMMMMDDD", "LLMMMMMDDD", "LLMMMMMDDD", "LLMMMMMDDD", "LLMMMMMDDD", "LLMMMMMDDD",
      "LLLLLLLLDD",  // r = 8
      "LLLLLLLLLD",  // r = 9
  };
  for (int r = 0; r < 10; ++r)
    for (int j = 0; j < 10; ++j) {
      const int want = kRows[r][j] == 'L' ? 125 : kRows[r][j] == 'D' ? 75 : 100;
      EXPECT_EQ(At(*img, img->pixels, 5 + j, 5 + r), Grey(want)) << "r " << r << " j " << j;
    }
}

TEST(RegionTools, BrickCoursesShiftEveryOtherTileRowByHalfATile) {
  kptest::FakeHost host;
  // Column x holds 8x: a cell's mean tells which columns it covers.
  auto img = kptest::WithSource(40, 30, [](int x, int) { return Grey(8 * x % 256); });
  struct Case {
    int kind, row, want;  // the mean seen at column 2 of a tile row
  } cases[] = {
      {1, 0, (0 + 8 + 16 + 24 + 32) / 5},  // anchor x = 0: columns -5..4
      {1, 10, (0 + 8 + 16 + 24 + 32) / 5},
      {2, 0, (0 + 8 + 16 + 24 + 32) / 5},   // y / b even: not shifted
      {2, 10, (0 + 8 + 16 + 24 + 32 + 40 + 48 + 56 + 64 + 72) / 10},  // shifted: anchor x = 5, columns 0..9
  };
  for (const Case& c : cases) {
    RECT box{0, 0, 40, 30};
    ASSERT_TRUE(img->TileMosaicRegion(Rect(0, 0, 40, 30), &box, 10, 10, 0, 0, 0, c.kind));
    EXPECT_EQ(At(*img, img->pixels, 2, c.row), Grey(c.want)) << "kind " << c.kind << " row " << c.row;
  }
}

// ---- mosaics -------------------------------------------------------------------------

TEST(RegionTools, MosaicCellsBelongToTheirAnchorsNotToThePolygon) {
  kptest::FakeHost host;
  auto img = kptest::PatternWithSource(40, 20, 3);
  RECT box{0, 0, 12, 20};
  ASSERT_TRUE(img->MosaicRegion(Rect(0, 0, 12, 20), &box, 10, 10));
  const auto mean = [&](int x0, int x1, int y0, int y1) {
    unsigned s[3] = {0, 0, 0}, n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = At(*img, img->srcPixels, x, y);
        s[0] += p.r, s[1] += p.g, s[2] += p.b, ++n;
      }
    return Rgb{BYTE(s[0] / n), BYTE(s[1] / n), BYTE(s[2] / n)};
  };
  // The first cell spans columns -5..4 and rows -5..4: 25 pixels inside.
  EXPECT_EQ(At(*img, img->pixels, 0, 0), mean(0, 5, 0, 5));
  EXPECT_EQ(At(*img, img->pixels, 4, 4), mean(0, 5, 0, 5));
  // The cell anchored at (10, 10) covers columns 5..14 even beyond the polygon.
  EXPECT_EQ(At(*img, img->pixels, 14, 12), mean(5, 15, 5, 15));
  // No anchor at column 20: its columns keep the source.
  for (int x = 15; x < 40; ++x)
    for (int y = 0; y < 20; ++y) ASSERT_EQ(At(*img, img->pixels, x, y), At(*img, img->srcPixels, x, y));
}

TEST(RegionTools, ShiftedMosaicAlternatesRowsAndLetsTheSourceShowThroughGaps) {
  kptest::FakeHost host;
  auto img = kptest::PatternWithSource(24, 24, 5);
  const auto cellIsFlat = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!(At(*img, img->pixels, x, y) == At(*img, img->pixels, x0, y0))) return false;
    return true;
  };
  const auto isSource = [&](int x, int y) { return At(*img, img->pixels, x, y) == At(*img, img->srcPixels, x, y); };
  {
    RECT box{0, 0, 24, 24};
    ASSERT_TRUE(img->ShiftMosaicRegion(Rect(0, 0, 24, 24), &box, 4, 4, 0, 0));
    EXPECT_TRUE(cellIsFlat(2, 6, 0, 2));   // row y = 0: anchor 4, columns 2..5
    EXPECT_TRUE(cellIsFlat(0, 4, 2, 6));   // row y = 4: anchor 2 (half a tile left), columns 0..3
    EXPECT_FALSE(At(*img, img->pixels, 3, 3) == At(*img, img->pixels, 4, 3));
  }
  {
    RECT box{0, 0, 24, 24};
    ASSERT_TRUE(img->ShiftMosaicRegion(Rect(0, 0, 24, 24), &box, 4, 4, 4, 4));
    EXPECT_TRUE(cellIsFlat(6, 10, 0, 2));  // anchor 8 of the first course
    for (int y = 0; y < 2; ++y)
      for (int x = 2; x < 6; ++x) EXPECT_TRUE(isSource(x, y)) << "gap across, " << x << "," << y;
    for (int y = 2; y < 6; ++y)
      for (int x = 0; x < 24; ++x) EXPECT_TRUE(isSource(x, y)) << "gap between courses, " << x << "," << y;
    EXPECT_TRUE(cellIsFlat(4, 8, 6, 10));  // second course: anchor 6, rows 6..9
  }
}

// ---- fills, inversion -------------------------------------------------------------------

TEST(RegionTools, FillAndInvertWriteExactlyTheRegionPixelsOfTheBox) {
  kptest::FakeHost host;
  // A figure-eight: the doubly enclosed part is outside by the even-odd rule.
  const std::vector<POINT> eight{{1, 1}, {13, 9}, {13, 1}, {1, 9}};
  const kp::PolygonRegion region(eight);
  for (int which = 0; which < 2; ++which) {
    auto img = kptest::PatternWithSource(16, 12, 7);
    RECT box{1, 1, 13, 9};
    ASSERT_TRUE(which == 0 ? img->FillRegion(region, &box, RGB(10, 20, 30)) : img->InvertRegion(region, &box));
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        const Rgb src = At(*img, img->srcPixels, x, y);
        const bool in = region.Contains(x, y);
        const Rgb want = !in ? src : which == 0 ? Rgb{10, 20, 30} : Rgb{BYTE(255 - src.r), BYTE(255 - src.g), BYTE(255 - src.b)};
        ASSERT_EQ(At(*img, img->pixels, x, y), want) << which << ": " << x << "," << y;
      }
  }
}

TEST(RegionTools, MeanFillOfHalfBlackHalfWhiteIs127) {
  kptest::FakeHost host;
  auto img = kptest::WithSource(8, 4, [](int x, int) { return Grey(x < 4 ? 0 : 255); });
  RECT box{0, 0, 8, 4};
  ASSERT_TRUE(img->FillRegionAverage(Rect(0, 0, 8, 4), &box));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(At(*img, img->pixels, x, 2), Grey(127));
}

// ---- spray ------------------------------------------------------------------------------

TEST(RegionTools, SprayRepeatsDrawsTwicePerRegionPixelAndStaysWithinReach) {
  kptest::FakeHost host;
  auto img = kptest::WithSource(9, 7, [](int x, int y) { return Rgb{BYTE(x), BYTE(y), 200}; });
  const kp::PolygonRegion region = Rect(0, 0, 6, 5);  // 30 pixels, touching two picture edges
  RECT box{0, 0, 6, 5};
  ASSERT_TRUE(img->SprayRegion(region, &box, 3));
  const auto first = Layer(*img, img->pixels);
  const int next = kp::rand();
  kp::srand(0);
  for (int i = 0; i < 2 * 30; ++i) kp::rand();
  EXPECT_EQ(next, kp::rand()) << "two draws per region pixel";
  box = {0, 0, 6, 5};
  ASSERT_TRUE(img->SprayRegion(region, &box, 3));
  EXPECT_EQ(Layer(*img, img->pixels), first) << "seeded with 0: the same every time";
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      const Rgb p = At(*img, img->pixels, x, y);
      if (!region.Contains(x, y)) {
        EXPECT_EQ(p, At(*img, img->srcPixels, x, y));
        continue;
      }
      // delta 3 reaches one pixel; mirrored offsets keep edge pixels moving too.
      EXPECT_LE(std::abs(p.r - x), 1);
      EXPECT_LE(std::abs(p.g - y), 1);
    }
}

// ---- Gaussian blurs ------------------------------------------------------------------------

TEST(RegionTools, HorizontalBlurOfAFlatAreaStaysFlat) {
  kptest::FakeHost host;
  auto img = kptest::SolidWithSource(80, 20, Grey(100));
  RECT box{30, 5, 50, 15};
  ASSERT_TRUE(img->BlurRegionH(Rect(30, 5, 50, 15), &box, 5.0));
  // A running sum carried between columns would give 100, 107, 108, ...
  for (int x = 30; x < 50; ++x) EXPECT_EQ(At(*img, img->pixels, x, 10), Grey(100)) << x;
}

// A flat window's mean can divide to a hair below its value; this much is
// added before truncation.
constexpr double kGuard = 1.0 / (1 << 20);

// Plain weighted means, pixel by pixel, with the same weights; the guard
// added to each mean before truncation.
std::vector<BYTE> ReferencePass(const CKpImage& img, const BYTE* src, RECT box, double sigma, bool vertical,
                                double guard = kGuard) {
  std::vector<BYTE> out(src, src + img.LayerBytes());
  const int r = static_cast<int>(3 * sigma);
  const int stride = img.Stride();
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      for (int c = 0; c < 3; ++c) {
        double s = 0, w = 0;
        for (int k = -r; k <= r; ++k) {
          const int sx = vertical ? x : x + k, sy = vertical ? y + k : y;
          if (sx < 0 || sx >= img.width || sy < 0 || sy >= img.height) continue;
          const double wk = k == 0 ? 1.0 : std::exp(-double(k) * k / (2 * sigma * sigma));
          w += wk;
          s += wk * src[sy * stride + sx * 3 + c];
        }
        const double v = s / w + guard;
        out[y * stride + x * 3 + c] = v > 255 ? 255 : v < 0 ? 0 : BYTE(v);
      }
  return out;
}

TEST(RegionTools, BlursAreWeightedMeansRestoredOutsideTheRegion) {
  kptest::FakeHost host;
  struct Case {
    int w, h;
    std::vector<POINT> tri;
    double sigma;
  };
  // Odd sizes, a box wider than a column block, and a box far from the
  // picture's edges (its windows start and end inside the picture).
  const Case cases[] = {
      {70, 9, {{1, 1}, {68, 2}, {35, 8}}, 1.5},
      {5, 40, {{1, 1}, {3, 2}, {2, 39}}, 1.5},
      {131, 23, {{1, 1}, {129, 2}, {65, 22}}, 1.5},
      {90, 70, {{20, 25}, {77, 27}, {35, 50}}, 2.5},
  };
  // Every vector path of the means, each against the plain reference.
  kptest::ForEachVectorLevel([&] {
    for (const Case& c : cases) {
      const int w = c.w, h = c.h;
      const kp::PolygonRegion region(c.tri);
      auto img = kptest::PatternWithSource(w, h, 11);
      const auto source = Layer(*img, img->srcPixels);
      RECT box{w, h, 0, 0};
      for (const POINT& p : c.tri)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
      ASSERT_TRUE(img->BlurRegion(region, &box, c.sigma));
      const auto horizontal = ReferencePass(*img, source.data(), box, c.sigma, false);
      const auto both = ReferencePass(*img, horizontal.data(), box, c.sigma, true);
      EXPECT_EQ(Layer(*img, img->srcPixels), both) << "source keeps the blurred box";
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::size_t i = std::size_t(y) * img->Stride() + x * 3;
          const BYTE* want = region.Contains(x, y) ? &both[i] : &source[i];
          ASSERT_EQ(At(*img, img->pixels, x, y), (Rgb{want[2], want[1], want[0]})) << w << "x" << h << " " << x << "," << y;
        }
    }
  });
}

// The three blurs with the sigma given, and the passes each runs.
struct SigmaBlur {
  const char* name;
  bool (CKpImage::*run)(const kp::PolygonRegion&, RECT*, double);
  bool horizontal, vertical;
};
const SigmaBlur kSigmaBlurs[] = {
    {"BlurRegion", &CKpImage::BlurRegion, true, true},
    {"BlurRegionH", &CKpImage::BlurRegionH, true, false},
    {"BlurRegionV", &CKpImage::BlurRegionV, false, true},
};

// A flat picture stays flat under every blur: white came out 254 at sigma 7,
// grey 100 came out 99 at several sigmas and next to the edges.
TEST(RegionTools, BlursKeepAFlatPictureAtItsValueForEverySigmaAndBox) {
  kptest::FakeHost host;
  // Sigma 30 reaches 90 pixels: the interior box's windows just fit.
  constexpr int kSide = 200;
  const RECT kBoxes[] = {
      {90, 90, 110, 110},   // interior
      {0, 90, 20, 110},     // touching the left edge
      {5, 90, 25, 110},     // 5 pixels from it
      {180, 90, 200, 110},  // the right edge
      {90, 0, 110, 20},     // the first row
      {90, 180, 110, 200},  // the last row
  };
  kptest::ForEachVectorLevel([&] {
    for (const int value : {0, 1, 100, 254, 255}) {
      auto img = kptest::SolidWithSource(kSide, kSide, Grey(BYTE(value)));
      const auto flat = Layer(*img, img->srcPixels);
      for (int sigma = 1; sigma <= 30; ++sigma)
        for (const RECT& b : kBoxes)
          for (const SigmaBlur& blur : kSigmaBlurs) {
            std::memcpy(img->srcPixels, flat.data(), flat.size());
            RECT box = b;
            ASSERT_TRUE(((*img).*blur.run)(Rect(b.left, b.top, b.right, b.bottom), &box, sigma));
            const auto out = Layer(*img, img->pixels);
            const auto wrong = std::mismatch(out.begin(), out.end(), flat.begin());
            ASSERT_TRUE(wrong.first == out.end()) << blur.name << " value " << value << " sigma " << sigma << " box "
                                                  << b.left << "," << b.top << ": " << int(*wrong.first);
          }
    }
  });
}

// Other pictures come out as the plain weighted mean without the guard did,
// or at most one level away.
TEST(RegionTools, BlursStayWithinOneLevelOfTheUnguardedMean) {
  kptest::FakeHost host;
  const RECT kBoxes[] = {{0, 0, 37, 20}, {10, 8, 60, 40}, {25, 30, 70, 50}};
  for (const double sigma : {1.0, 3.0, 7.0, 11.0, 30.0})
    for (const RECT& b : kBoxes)
      for (const SigmaBlur& blur : kSigmaBlurs) {
        auto img = kptest::PatternWithSource(70, 50, 5);
        std::vector<BYTE> before = Layer(*img, img->srcPixels);
        RECT box = b;
        ASSERT_TRUE(((*img).*blur.run)(Rect(b.left, b.top, b.right, b.bottom), &box, sigma));
        if (blur.horizontal) before = ReferencePass(*img, before.data(), box, sigma, false, 0);
        if (blur.vertical) before = ReferencePass(*img, before.data(), box, sigma, true, 0);
        // The source layer keeps the blurred box whole.
        const auto now = Layer(*img, img->srcPixels);
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i)
          ASSERT_LE(std::abs(int(now[i]) - int(before[i])), 1) << blur.name << " sigma " << sigma << " byte " << i;
      }
}

// ---- what every tool shares ---------------------------------------------------------

TEST(RegionTools, EmptyCollinearAndFarRegionsChangeNothing) {
  kptest::FakeHost host;
  const std::vector<std::vector<POINT>> regions = {
      {{2, 2}, {6, 6}, {10, 10}},                                  // collinear
      {{-500, -500}, {-400, -500}, {-400, -400}},                  // left of and below the picture
      {{2000000000, 5}, {2100000000, 5}, {2100000000, 9}},         // far right
  };
  for (const auto& points : regions) {
    const kp::PolygonRegion region(points);
    for (const NamedTool& tool : kTools) {
      auto img = kptest::PatternWithSource(12, 12, 2);
      const auto source = Layer(*img, img->srcPixels);
      RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      for (const POINT& p : points)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
      ASSERT_TRUE(tool.run(*img, region, &box)) << tool.name;
      EXPECT_EQ(Layer(*img, img->pixels), source) << tool.name;
    }
  }
}

TEST(RegionTools, RegionsReachingPastThePictureAreClipped) {
  for (const NamedTool& tool : kTools) {
    kptest::FakeHost host;
    auto img = kptest::PatternWithSource(13, 9, 4);
    RECT box{-30, -20, 40, 25};
    ASSERT_TRUE(tool.run(*img, Rect(-30, -20, 40, 25), &box)) << tool.name;
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 13);
    EXPECT_EQ(box.bottom, 9);
  }
}

TEST(RegionTools, EveryToolStopsAtAnAbortAndSaysSo) {
  for (const NamedTool& tool : kTools) {
    for (int after : {0, 3}) {
      kptest::FakeHost host;
      host.abortAfterPumps = after;
      auto img = kptest::PatternWithSource(20, 16, 6);
      RECT box{0, 0, 20, 16};
      EXPECT_FALSE(tool.run(*img, Rect(0, 0, 20, 16), &box)) << tool.name << " after " << after;
      EXPECT_EQ(host.messages, std::vector<std::string>{kp::kAbortedMessage}) << tool.name;
    }
  }
}

TEST(RegionTools, LoopsThatCouldNeverAdvanceAreRefused) {
  kptest::FakeHost host;
  auto img = kptest::PatternWithSource(10, 10, 8);
  const kp::PolygonRegion region = Rect(0, 0, 10, 10);
  RECT box{0, 0, 10, 10};
  EXPECT_TRUE(img->MosaicRegion(region, &box, 0, 5));
  EXPECT_TRUE(img->ShiftMosaicRegion(region, &box, 4, 4, -4, 0));
  EXPECT_TRUE(img->TileMosaicRegion(region, &box, 4, 4, 1, 1, 1, 0));
  EXPECT_TRUE(img->SprayRegion(region, &box, 0));
  EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels));
}

}  // namespace
