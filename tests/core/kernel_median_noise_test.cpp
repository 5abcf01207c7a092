/*
 * Checks the median kernels and the YCC adjustment against references rebuilt inside the test.
 * MedianOf gathers a mirrored window from srcPixels and takes the middle of each sorted channel.
 * Pulled mixes source and median by their distance over the spread, the result MedianFilter must
 * give; RemoveNoiseMedian must swap in the median only where some channel differs by more than the
 * threshold. Small spot and solid pictures pin down worked values, FakeHost drives the abort and
 * freed-layer paths, and the last test repeats the median check at every vector level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"
#include "support/vector_levels.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Every test picture here uses pattern seed 4, so two pictures of the same size match.
std::unique_ptr<CKpImage> Picture(int w, int h) { return kptest::PatternWithSource(w, h, 4); }

// Medians by gathering and sorting the window. Offsets mirror through the
// pixel: (x+dx, y+dy), (x-dx, y-dy), (x-dx, y+dy), (x+dx, y-dy); with none
// inside, the pixel nearest to (x+dx, y+dy).
Rgb MedianOf(const CKpImage& img, int x, int y, int r) {
  std::vector<int> ch[3];
  for (int dx = -r; dx <= r; ++dx)
    for (int dy = -r; dy <= r; ++dy) {
      const int cand[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
      int sx = std::clamp(x + dx, 0, img.width - 1), sy = std::clamp(y + dy, 0, img.height - 1);
      // Walking from the last candidate to the first lets the earliest one inside the picture win.
      // The clamped point survives only when all four fall outside, as in pictures narrower than
      // the window.
      for (int i = 3; i >= 0; --i)
        if (cand[i][0] >= 0 && cand[i][1] >= 0 && cand[i][0] < img.width && cand[i][1] < img.height)
          sx = cand[i][0], sy = cand[i][1];
      const Rgb p = GetPixel(img.srcPixels, img.width, sx, sy);
      ch[0].push_back(p.r), ch[1].push_back(p.g), ch[2].push_back(p.b);
    }
  for (auto& c : ch) std::sort(c.begin(), c.end());
  // The window always holds (2r + 1)^2 values, an odd count, so k is the exact middle: index 4 of
  // 9 for r = 1.
  const std::size_t k = (ch[0].size() - 1) / 2;
  return Rgb{BYTE(ch[0][k]), BYTE(ch[1][k]), BYTE(ch[2][k])};
}

BYTE Pulled(int s, int m, double spread) {
  const int d = std::abs(s - m);
  // Example with spread 100 and median 100: source 150 gives d = 50 and 0.5 x 100 + 150 x 0.5 =
  // 125. Source 250 gives -50 + 375 = 325, which the worked-value test expects as 255.
  return kp::ToByte((1 - d / spread) * m + (s * d) / spread);
}

// A flat 100 picture with one different pixel in the middle.
std::unique_ptr<CKpImage> Spot(Rgb centre) {
  return kptest::WithSource(5, 5, [&](int x, int y) { return x == 2 && y == 2 ? centre : kptest::Grey(100); });
}

}  // namespace

TEST(MedianFilter, PullsTowardTheMirroredWindowMedian) {
  struct Case {
    int w, h, radius;
  };
  for (const Case& c : {Case{19, 13, 1}, Case{19, 13, 2}, Case{30, 9, 3}, Case{40, 31, 6}, Case{5, 40, 2},
                        Case{3, 3, 3}, Case{1, 7, 2}, Case{6, 2, 13}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r " + std::to_string(c.radius));
    auto img = Picture(c.w, c.h);
    EXPECT_TRUE(img->MedianFilter(c.radius, 40.0));
    auto noise = Picture(c.w, c.h);
    EXPECT_TRUE(noise->RemoveNoiseMedian(c.radius, 20.0));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const Rgb m = MedianOf(*img, x, y, c.radius);
        const Rgb s = GetPixel(img->srcPixels, c.w, x, y);
        ASSERT_EQ(GetPixel(img->pixels, c.w, x, y), (Rgb{Pulled(s.r, m.r, 40), Pulled(s.g, m.g, 40), Pulled(s.b, m.b, 40)}))
            << x << "," << y;
        // One channel beyond the threshold replaces the whole pixel with the median.
        const bool noisy = std::abs(s.r - m.r) > 20 || std::abs(s.g - m.g) > 20 || std::abs(s.b - m.b) > 20;
        ASSERT_EQ(GetPixel(noise->pixels, c.w, x, y), noisy ? m : s) << x << "," << y;
      }
  }
}

TEST(MedianFilter, WorkedValuesWithSpread100) {
  struct Case {
    BYTE source, want;
  };
  // Source 101 gives 0.99 x 100 + 101 x 0.01 = 100.01, stored as 100. Source 0 has d = 100, so the
  // median's weight is 0 and the result is 0.
  for (const Case& c : {Case{150, 125}, Case{250, 255}, Case{101, 100}, Case{100, 100}, Case{0, 0}}) {
    auto img = Spot({c.source, c.source, c.source});
    EXPECT_TRUE(img->MedianFilter(1, 100.0));
    EXPECT_EQ(GetPixel(img->pixels, 5, 2, 2).r, c.want) << int(c.source);
  }
}

TEST(MedianFilter, RadiusZeroAndUnusableSpreadKeepThePicture) {
  // Radius 0 makes the median the pixel itself. Spreads of 0, below 0 or NaN must also give a
  // plain copy, still reporting success.
  for (auto [radius, spread] : {std::pair{0, 128.0}, {0, 1.0}, {2, 0.0}, {2, -5.0}, {2, std::nan("")}}) {
    auto img = Picture(11, 8);
    img->FillPixelsColor(1, 2, 3);
    EXPECT_TRUE(img->MedianFilter(radius, spread));
    EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels)) << radius << " " << spread;
  }
}

TEST(RemoveNoiseMedian, ReplacesOnlyWhenADifferenceExceedsTheThreshold) {
  struct Case {
    double threshold;
    bool replaced;
  };
  // The centre differs by 50 in red only. The test expects a strictly greater comparison, so
  // threshold 50 keeps the pixel.
  for (const Case& c : {Case{49, true}, Case{50, false}, Case{255, false}}) {
    auto img = Spot({150, 100, 100});
    EXPECT_TRUE(img->RemoveNoiseMedian(1, c.threshold));
    EXPECT_EQ(GetPixel(img->pixels, 5, 2, 2), c.replaced ? (Rgb{100, 100, 100}) : (Rgb{150, 100, 100})) << c.threshold;
  }
  auto img = Picture(12, 9);
  // With radius 0 the median is the pixel itself, so even threshold 0 changes nothing.
  EXPECT_TRUE(img->RemoveNoiseMedian(0, 0.0));
  EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels));
}

TEST(AdjustYcc, WorkedValues) {
  struct Case {
    Rgb source;
    short hue, chroma, brightness;
    Rgb want;
  };
  const Case cases[] = {
      // Grey 100 with chroma 10 at hue 0: blue + 10, green - 10 x 0.11 / 0.59.
      {{100, 100, 100}, 0, 10, 0, {100, 98, 110}},
      {{100, 100, 100}, 0, 0, 30, {130, 130, 130}},
      {{100, 100, 100}, 0, 0, -120, {0, 0, 0}},
      {{240, 240, 240}, 0, 0, 50, {255, 255, 255}},
      // Less chroma than the shift takes away: grey at the luminance.
      {{200, 40, 90}, 0, -255, 0, {BYTE(0.3 * 200 + 0.59 * 40 + 0.11 * 90), BYTE(0.3 * 200 + 0.59 * 40 + 0.11 * 90),
                                    BYTE(0.3 * 200 + 0.59 * 40 + 0.11 * 90)}},
  };
  for (const Case& c : cases) {
    auto img = kptest::SolidWithSource(3, 2, c.source);
    EXPECT_TRUE(img->AdjustYcc(c.hue, c.chroma, c.brightness));
    EXPECT_EQ(GetPixel(img->pixels, 3, 1, 1), c.want) << c.hue << " " << c.chroma << " " << c.brightness;
  }
}

TEST(AdjustYcc, NoShiftLowersAChannelByOneAtMost) {
  auto img = kptest::PatternWithSource(64, 40, 9);
  EXPECT_TRUE(img->AdjustYcc(0, 0, 0));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      const Rgb s = GetPixel(img->srcPixels, 64, x, y), d = GetPixel(img->pixels, 64, x, y);
      // With no shift, each channel may drop by one but must never rise.
      for (auto [a, b] : {std::pair{s.r, d.r}, {s.g, d.g}, {s.b, d.b}}) ASSERT_TRUE(b == a || b == a - 1) << x << "," << y;
    }
}

TEST(AdjustYcc, HueTurnsAroundTheColourCircle) {
  // A full turn is the picture again (up to truncation); half a turn swaps
  // the colour differences' signs around the same luminance.
  auto img = kptest::SolidWithSource(2, 2, {180, 120, 60});
  EXPECT_TRUE(img->AdjustYcc(360, 0, 0));
  const Rgb turned = GetPixel(img->pixels, 2, 0, 0);
  EXPECT_LE(std::abs(turned.r - 180) + std::abs(turned.g - 120) + std::abs(turned.b - 60), 3);
  EXPECT_TRUE(img->AdjustYcc(180, 0, 0));
  const Rgb half = GetPixel(img->pixels, 2, 0, 0);
  // Source luminance is 54 + 70.8 + 6.6 = 131.4. Half a turn should mirror red and blue around it,
  // to about 82.8 and 202.8.
  const double y = (0.30 * 180 + 0.59 * 120) + 0.11 * 60;
  EXPECT_NEAR(half.r, 2 * y - 180, 1.5);
  EXPECT_NEAR(half.b, 2 * y - 60, 1.5);
}

TEST(MedianKernels, AbortAndAbsentLayers) {
  using Run = bool (*)(CKpImage&);
  const Run runs[] = {[](CKpImage& i) { return i.MedianFilter(2, 50.0); },
                      [](CKpImage& i) { return i.RemoveNoiseMedian(2, 10.0); },
                      [](CKpImage& i) { return i.AdjustYcc(10, 5, -5); }};
  for (Run run : runs) {
    {
      auto img = Picture(8, 6);
      // With the pixel layer freed and the host not busy, the kernel must fail and post the abort
      // message once. It must also leave a zeroed layer allocated.
      img->FreePixels();
      kptest::FakeHost host;
      host.busy = false;
      EXPECT_FALSE(run(*img));
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0], "処理を中止しました。");
      ASSERT_NE(img->pixels, nullptr);
      for (std::size_t i = 0; i < img->LayerBytes(); ++i) ASSERT_EQ(img->pixels[i], 0);
    }

    // Stopped at row 3: rows 0 .. 2 done, the rest as they were.
    auto a = Picture(8, 6);
    auto full = Picture(8, 6);
    run(*full);
    a->FillPixelsColor(1, 2, 3);
    kptest::FakeHost stop;
    // The fake host aborts on its third pump. The failed run must leave pos at 0, rows 0 to 2
    // equal to a full run, and row 3 still holding the fill.
    stop.abortAfterPumps = 3;
    EXPECT_FALSE(run(*a));
    EXPECT_EQ(stop.pos, 0);
    EXPECT_EQ(GetPixel(a->pixels, 8, 4, 2), GetPixel(full->pixels, 8, 4, 2));
    EXPECT_EQ(GetPixel(a->pixels, 8, 4, 3), (Rgb{1, 2, 3}));
  }
}

TEST(KernelSweep, MedianNoiseAndYcc) {
  std::vector<kptest::SweepCase> cases;
  // The sweep covers radii 0 to 13, spreads and thresholds at both extremes, and brightness,
  // chroma and hue shifts in both directions.
  for (int r : {0, 1, 3, 13}) {
    const std::string n = std::to_string(r);
    cases.push_back({"MedianFilter " + n, [r](CKpImage& i) { i.MedianFilter(r, 128.0); }, {}});
    cases.push_back({"RemoveNoiseMedian " + n, [r](CKpImage& i) { i.RemoveNoiseMedian(r, 1.0); }, {}});
  }
  cases.push_back({"MedianFilter spread 1", [](CKpImage& i) { i.MedianFilter(4, 1.0); }, {}});
  cases.push_back({"MedianFilter spread 255", [](CKpImage& i) { i.MedianFilter(13, 255.0); }, {}});
  for (short v : {-50, 0, 50}) {
    cases.push_back({"AdjustYcc brightness " + std::to_string(v), [v](CKpImage& i) { i.AdjustYcc(0, 0, v); }, {}});
    cases.push_back({"AdjustYcc chroma/hue " + std::to_string(v), [v](CKpImage& i) { i.AdjustYcc(v, short(v / 2), 0); }, {}});
  }
  kptest::RunKernelSweep(cases);
}

TEST(MedianVectorPaths, EveryPathGivesTheSortedWindowMedianAtOddSizes) {
  // Interiors of 1 to 70 pixels against blocks of 16, 32 and 64 channels,
  // pictures with many equal values, and every radius up to one past the
  // switch to the sliding histogram.
  struct Case {
    int w, h, radius;
    bool coarse;
  };
  const Case cases[] = {{3, 5, 1, false},  {8, 6, 1, true},   {9, 7, 2, false},  {15, 9, 2, false}, {26, 8, 2, true},
                        {40, 9, 3, false}, {75, 11, 3, true}, {29, 10, 3, false}, {30, 12, 4, false},
                        {36, 13, 5, true},  {40, 16, 7, false}, {41, 18, 8, false}};
  kptest::ForEachVectorLevel([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r " + std::to_string(c.radius));
      auto img = Picture(c.w, c.h);
      if (c.coarse)
        for (std::size_t i = 0; i < img->LayerBytes(); ++i) img->srcPixels[i] = static_cast<BYTE>(img->srcPixels[i] & 0xC0);
      // Every difference, even 0, exceeds a threshold of -1, so each pixel must become its window
      // median.
      EXPECT_TRUE(img->RemoveNoiseMedian(c.radius, -1.0));
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) ASSERT_EQ(GetPixel(img->pixels, c.w, x, y), MedianOf(*img, x, y, c.radius)) << x << "," << y;
    }
  });
}
