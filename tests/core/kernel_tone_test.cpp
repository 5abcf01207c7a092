/*
 * Tests the tone kernels, which map each srcPixels value into pixels (levels, gamma, negative,
 * grey, posterize, threshold), plus the histogram count. Most pictures start with the source set
 * and the current layer filled with the marker 1, 2, 3, so untouched pixels show, and the one-row
 * AllValues picture turns a column index into the mapped value. The cases pin exact bytes at
 * rounding edges, channel selection, behaviour when a layer is missing, and one host row step and
 * pump per row.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// A picture whose srcPixels hold f and whose pixels hold a marker colour, so
// that what a kernel leaves alone shows.
std::unique_ptr<CKpImage> Prepared(int w, int h, const std::function<Rgb(int, int)>& f) {
  // MakeImage puts f into pixels; copying it to the source and then overwriting pixels leaves f
  // only in srcPixels.
  auto img = kptest::MakeImage(w, h, f);
  img->CopyPixelsToSrc();
  img->FillPixelsColor(1, 2, 3);
  return img;
}

// One row of the 256 byte values (the same in all three channels).
std::unique_ptr<CKpImage> AllValues() {
  // Column v holds v, so column v of the result is the kernel's mapping of v.
  return Prepared(256, 1, [](int x, int) { return Rgb{BYTE(x), BYTE(x), BYTE(x)}; });
}

}  // namespace

// The cases fit out = outLow + (v - inLow) x (outHigh - outLow) / (inHigh - inLow), truncated and
// clamped only to 0..255, not to the output range. Equal input bounds are widened by one, upward
// (100 .. 101) unless they sit at 255 (254 .. 255). Example: 10, 20, 100, 100 at 102 gives 10 + 2
// x 10 = 30; the reversed range 255 .. 0 at 200 gives 55.
TEST(AdjustLevels, MapsThroughTheInputRange) {
  struct Case {
    float outLow, outHigh, inLow, inHigh;
    int v, want;
  } cases[] = {
      {0, 255, 0, 255, 37, 37},       // identity
      {0, 255, 0, 255, 255, 255},
      {10, 20, 100, 100, 100, 10},    // equal input bounds: range 100 .. 101
      {10, 20, 100, 100, 101, 20},
      {10, 20, 100, 100, 99, 0},      // 10 - 10
      {10, 20, 100, 100, 102, 30},
      {0, 255, 255, 255, 254, 0},     // 255 .. 255 becomes 254 .. 255
      {0, 255, 255, 255, 255, 255},
      {0, 255, 255, 0, 0, 255},       // reversed input range falls
      {0, 255, 255, 0, 200, 55},
      {0, 100, 0, 255, 128, 50},      // 50.196..., truncated
      {-50, 300, 0, 255, 10, 0},      // -36.27 clamps to 0
      {-50, 300, 0, 255, 250, 255},   // 293.1 clamps to 255
  };
  for (const Case& c : cases) {
    auto img = AllValues();
    // Channel code 0 maps all three channels; only green is read here.
    img->AdjustLevels(c.outLow, c.outHigh, c.inLow, c.inHigh, 0);
    EXPECT_EQ(GetPixel(img->pixels, 256, c.v, 0).g, c.want)
        << c.outLow << " " << c.outHigh << " " << c.inLow << " " << c.inHigh << " at " << c.v;
  }
}

TEST(AdjustLevels, OneChannelOrNone) {
  // Codes 1, 2, 3 touch red, green, blue only; the others keep what pixels held.
  const std::tuple<int, Rgb> cases[] = {{1, Rgb{255 - 40, 2, 3}}, {2, Rgb{1, 255 - 40, 3}}, {3, Rgb{1, 2, 255 - 40}}};
  for (const auto& [channel, want] : cases) {
    auto img = Prepared(3, 2, [](int, int) { return Rgb{40, 40, 40}; });
    // Output 255 .. 0 over input 0 .. 255 is a negative: 40 becomes 215 in the chosen channel.
    img->AdjustLevels(255, 0, 0, 255, channel);
    EXPECT_EQ(GetPixel(img->pixels, 3, 2, 1), want) << channel;
  }
  // Any other code returns early: no pixel is written and the host gets no row step.
  for (int channel : {-1, 4, 100}) {
    auto img = Prepared(3, 2, [](int, int) { return Rgb{40, 40, 40}; });
    kptest::FakeHost host;
    img->AdjustLevels(255, 0, 0, 255, channel);
    EXPECT_EQ(GetPixel(img->pixels, 3, 0, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(host.pos, 0) << "no row step for an unknown channel";
  }
  auto bare = kptest::MakeSolid(2, 2, {9, 9, 9});
  bare->CopyPixelsToSrc();
  // Only the source remains; the kernel still allocates a current layer for code 7, and since
  // nothing is written into it, it stays black.
  bare->FreePixels();
  bare->AdjustLevels(0, 255, 0, 255, 7);
  ASSERT_NE(bare->pixels, nullptr) << "pixels is allocated even so";
  EXPECT_EQ(GetPixel(bare->pixels, 2, 1, 1), (Rgb{0, 0, 0}));
}

TEST(GetHistogram, CountsAndComposesAMissingLayer) {
  auto img = kptest::MakeImage(3, 2, [](int x, int row) { return Rgb{BYTE(x), 7, BYTE(row * 100)}; });
  // Filled with -1, so a count of 0 proves that every entry is written, not just the values that
  // occur.
  std::vector<int> r(256, -1), g(256, -1), b(256, -1);
  kptest::FakeHost host;
  img->GetHistogram(r.data(), g.data(), b.data());
  // Red is the column, so 0, 1 and 2 occur twice each over 3 x 2; green 7 is all six pixels; blue
  // is 0 on row 0 and 100 on row 1, three each.
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(r[2], 2);
  EXPECT_EQ(g[7], 6);
  EXPECT_EQ(b[100], 3);
  EXPECT_EQ(r[3], 0);
  // Counting involves no host pumping.
  EXPECT_EQ(host.pumps, 0);

  // No pixels: composed from source, over and mask first (mask 255 takes over).
  auto c = kptest::MakeSolid(2, 2, {10, 20, 30});
  // Source 10, 20, 30, over 50, 60, 70, a white mask, then no pixels: the histogram composes the
  // missing layer, and mask 255 lets over take over entirely, so all four pixels count as 50, 60,
  // 70.
  c->CopyPixelsToSrc();
  c->FillPixelsColor(50, 60, 70);
  c->CopyPixelsToOver();
  c->FillPixelsColor(255, 255, 255);
  c->CopyPixelsToMask();
  c->FreePixels();
  c->GetHistogram(r.data(), g.data(), b.data());
  EXPECT_EQ(r[50], 4);
  EXPECT_EQ(b[70], 4);
}

TEST(ApplyGamma, EndsFixedAndTheRoundingOfOne) {
  // Both ends stay fixed for any positive gamma, since 0 and 1 keep their value under any power.
  for (double gamma : {0.1, 0.5, 1.0, 2.2, 10.0}) {
    auto img = AllValues();
    img->ApplyGamma(gamma, gamma, gamma);
    EXPECT_EQ(GetPixel(img->pixels, 256, 0, 0), (Rgb{0, 0, 0})) << gamma;
    EXPECT_EQ(GetPixel(img->pixels, 256, 255, 0), (Rgb{255, 255, 255})) << gamma;
  }
  auto img = AllValues();
  // Red, green and blue get 1, 2 and 0.5; gamma 2 brightening shows the exponent is 1 / gamma.
  img->ApplyGamma(1.0, 2.0, 0.5);
  EXPECT_EQ(GetPixel(img->pixels, 256, 33, 0).r, 32) << "33 / 255 * 255 falls just below 33";
  EXPECT_EQ(GetPixel(img->pixels, 256, 34, 0).r, 34);
  EXPECT_GT(GetPixel(img->pixels, 256, 100, 0).g, 100) << "gamma above 1 brightens";
  EXPECT_LT(GetPixel(img->pixels, 256, 100, 0).b, 100) << "gamma below 1 darkens";
  // Gamma 0: the exponent is infinite; only 255 stays, nothing divides by zero.
  img->ApplyGamma(0, 0, 0);
  EXPECT_EQ(GetPixel(img->pixels, 256, 254, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(GetPixel(img->pixels, 256, 255, 0), (Rgb{255, 255, 255}));
}

TEST(Invert, NegativeTwiceGivesThePictureBack) {
  auto img = kptest::MakePattern(7, 5);
  std::vector<BYTE> original(img->pixels, img->pixels + img->LayerBytes());
  for (int i = 0; i < 2; ++i) {
    // The kernel reads srcPixels, so each round copies the previous result there first.
    img->CopyPixelsToSrc();
    img->Invert();
  }
  EXPECT_TRUE(std::equal(original.begin(), original.end(), img->pixels));
  auto one = Prepared(1, 1, [](int, int) { return Rgb{0, 100, 255}; });
  one->Invert();
  // Each channel becomes 255 minus its value.
  EXPECT_EQ(GetPixel(one->pixels, 1, 0, 0), (Rgb{255, 155, 0}));
}

TEST(GrayscaleAndBinarize, LuminanceInTheGivenOrder) {
  struct Case {
    Rgb in;
    int grey;
  } cases[] = {
      {{255, 255, 255}, 255},
      {{255, 0, 0}, 76},   // 0.3 x 255 = 76.5
      {{23, 23, 23}, 22},  // (0.11 v + 0.59 v) + 0.3 v falls just below 23
      {{1, 1, 1}, 1},      // ... and is exact for 1
      {{0, 100, 0}, 59},
  };
  for (const Case& c : cases) {
    auto img = Prepared(1, 1, [&](int, int) { return c.in; });
    img->Grayscale();
    const BYTE g = BYTE(c.grey);
    EXPECT_EQ(GetPixel(img->pixels, 1, 0, 0), (Rgb{g, g, g})) << int(c.in.r) << "," << int(c.in.g);
  }
  // Binarize writes white only where Y is strictly above the threshold, black otherwise.
  struct Threshold {
    Rgb in;
    int t;
    BYTE want;
  } thresholds[] = {
      {{255, 255, 255}, 255, 0},  // never above 255
      {{0, 0, 0}, -1, 255},       // a negative threshold: white everywhere
      {{100, 100, 100}, 100, 0},  // Y equal to the threshold stays black
      {{100, 100, 100}, 99, 255},
      {{23, 23, 23}, 22, 255},  // Y is 22.999...
      {{23, 23, 23}, 23, 0},
  };
  for (const Threshold& c : thresholds) {
    auto img = Prepared(1, 1, [&](int, int) { return c.in; });
    img->Binarize(c.t);
    EXPECT_EQ(GetPixel(img->pixels, 1, 0, 0), (Rgb{c.want, c.want, c.want})) << c.t;
  }
}

TEST(Posterize, UpperEdgeOfEachBin) {
  // The bins as the tables give them, searched value by value.
  auto plain = [](int levels, int v) {
    // Integer division: 3 levels give step 85, so bins 0..84, 85..169 and 170..255 map to their
    // upper edges 85, 170 and 255. Above 255 levels the step is 0, every bin but the last is
    // empty, and every value maps to 255.
    const int step = 255 / levels;
    std::vector<double> lower(levels), upper(levels);
    for (int k = 0; k < levels; ++k) {
      lower[k] = k * step;
      upper[k] = lower[k] + step;
    }
    lower[0] = 0;
    // The last bin reaches 256, so the remainder of 255 / levels joins it and 255 always falls in
    // a bin.
    upper[levels - 1] = 256;
    for (int k = 0; k < levels; ++k) {
      // An upper edge of 256 is written as 255.
      if (lower[k] <= v && v < upper[k]) return upper[k] > 255 ? 255 : int(upper[k]);
    }
    return -1;
  };
  for (int levels = 1; levels <= 300; ++levels) {
    auto img = AllValues();
    img->Posterize(levels);
    for (int v = 0; v < 256; ++v) ASSERT_EQ(GetPixel(img->pixels, 256, v, 0).r, plain(levels, v)) << levels << " " << v;
  }
  auto img = AllValues();
  img->Posterize(3);
  const std::pair<int, int> three[] = {{0, 85}, {84, 85}, {85, 170}, {169, 170}, {170, 255}, {255, 255}};
  for (auto [v, want] : three) EXPECT_EQ(GetPixel(img->pixels, 256, v, 0).b, want) << v;
  img->Posterize(2);
  // Two levels give step 127, so 126 falls in the lower bin and 127 in the upper.
  EXPECT_EQ(GetPixel(img->pixels, 256, 126, 0).b, 127);
  EXPECT_EQ(GetPixel(img->pixels, 256, 127, 0).b, 255);
  // No level at all maps nothing.
  auto none = Prepared(2, 2, [](int, int) { return Rgb{40, 40, 40}; });
  none->Posterize(0);
  none->Posterize(-5);
  EXPECT_EQ(GetPixel(none->pixels, 2, 1, 1), (Rgb{1, 2, 3}));
}

TEST(ToneKernels, OneRowStepPerRow) {
  const std::vector<std::pair<std::string, std::function<void(CKpImage&)>>> kernels = {
      {"AdjustLevels", [](CKpImage& i) { i.AdjustLevels(0, 255, 10, 200, 0); }},
      {"ApplyGamma", [](CKpImage& i) { i.ApplyGamma(1.5, 1, 0.5); }},
      {"Invert", [](CKpImage& i) { i.Invert(); }},
      {"Grayscale", [](CKpImage& i) { i.Grayscale(); }},
      {"Posterize", [](CKpImage& i) { i.Posterize(4); }},
      {"Binarize", [](CKpImage& i) { i.Binarize(128); }},
  };
  for (const auto& [name, run] : kernels) {
    auto img = Prepared(4, 6, [](int x, int row) { return Rgb{BYTE(x * 60), BYTE(row * 40), 9}; });
    kptest::FakeHost host;
    // Starting above zero shows the kernels add to the position rather than set it: six rows, six
    // steps.
    host.pos = 10;
    run(*img);
    EXPECT_EQ(host.pos, 16) << name;
    EXPECT_EQ(host.pumps, 6) << name;
    // Every wait a kernel opens is closed again.
    EXPECT_EQ(host.waitDepth, 0) << name;
  }
}

TEST(KernelSweep, Tone) {
  kptest::RunKernelSweep({
      {"AdjustLevels all", [](CKpImage& i) { i.AdjustLevels(0, 255, 0, 255, 0); }, {}},
      {"AdjustLevels equal", [](CKpImage& i) { i.AdjustLevels(255, 0, 255, 255, 3); }, {}},
      {"AdjustLevels extreme", [](CKpImage& i) { i.AdjustLevels(-1e30f, 1e30f, 0, 1e-30f, 1); }, {}},
      {"GetHistogram",
       [](CKpImage& i) {
         // Left uninitialised; the histogram test shows every entry gets written.
         int r[256], g[256], b[256];
         i.GetHistogram(r, g, b);
       },
       {}},
      {"ApplyGamma small", [](CKpImage& i) { i.ApplyGamma(0.01, 0, -1); }, {}},
      {"ApplyGamma usual", [](CKpImage& i) { i.ApplyGamma(2.2, 1, 0.45); }, {}},
      {"ApplyGamma large", [](CKpImage& i) { i.ApplyGamma(1e300, 100, 5); }, {}},
      {"Invert", [](CKpImage& i) { i.Invert(); }, {}},
      {"Grayscale", [](CKpImage& i) { i.Grayscale(); }, {}},
      {"Posterize 1", [](CKpImage& i) { i.Posterize(1); }, {}},
      {"Posterize 8", [](CKpImage& i) { i.Posterize(8); }, {}},
      {"Posterize max", [](CKpImage& i) { i.Posterize(2147483647); }, {}},
      {"Posterize 0", [](CKpImage& i) { i.Posterize(0); }, {}},
      {"Binarize", [](CKpImage& i) { i.Binarize(128); }, {}},
      {"Binarize extremes", [](CKpImage& i) { i.Binarize(-2147483647 - 1); }, {}},
  });
}
