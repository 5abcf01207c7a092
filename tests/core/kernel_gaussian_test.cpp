/*
 * Checks the Gaussian blur, and the sharpening built on it, against results worked out sample by
 * sample. The reference blurs each row of srcPixels and rounds the result to bytes. It then blurs
 * each column of that result, using only the samples inside the picture and dividing by their
 * total weight. The kernel must match this exactly and must leave the row pass in srcPixels.
 * Further tests cover sigmas too small to blur, flat pictures, progress steps on the fake host,
 * stopping partway, the over layer that sharpening fills, and every vector level at awkward sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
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

// The weighted means worked out the long way: the weight of every sample
// evaluated anew, in long double (extended) or in double.
struct Reference {
  double sigma;
  bool extended;

  // The window reaches 3 sigma each way, truncated: sigma 2.5 gives radius 7 and sigma 0.4 gives
  // 1.
  int Radius() const { return std::max(0, static_cast<int>(3 * sigma)); }
  double Weight(int i) const {
    if (i == 0) return 1.0;
    // The exponent is computed in long double and only the finished weight is rounded to double;
    // the kernel must match this exactly, while the plain branch may differ by one.
    if (extended) return static_cast<double>(std::exp(-static_cast<long double>(i) * i / (2.0L * sigma * sigma)));
    return std::exp(-static_cast<double>(i) * i / (2 * sigma * sigma));
  }
  // Mean of channel c along one axis at position p of n; sample(q) reads it.
  template <class Sample>
  double Mean(int p, int n, Sample&& sample) const {
    double sum = 0, weights = 0;
    for (int i = -Radius(); i <= Radius(); ++i) {
      // Samples outside the picture are skipped and their weights left out of the sum. An edge
      // pixel is therefore a mean over the part of the window that lies inside: at p 0 with radius
      // 2, only q 0, 1 and 2 count.
      if (p + i < 0 || p + i >= n) continue;
      sum += Weight(i) * sample(p + i);
      weights += Weight(i);
    }
    return sum / weights;
  }
  std::vector<BYTE> Horizontal(const CKpImage& img, const BYTE* layer) const {
    // Starting from a copy of the whole layer keeps the fill bytes, which the loops never write.
    std::vector<BYTE> out(layer, layer + img.LayerBytes());
    const int stride = img.Stride();
    // Each row mean is turned into a byte here, before the column pass reads it.
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        for (int c = 0; c < 3; ++c)
          out[y * stride + 3 * x + c] =
              kp::ToByte(Mean(x, img.width, [&](int q) { return layer[y * stride + 3 * q + c]; }));
    return out;
  }
  double Vertical(const CKpImage& img, const std::vector<BYTE>& layer, int x, int y, int c) const {
    const int stride = img.Stride();
    // The column mean comes back unrounded, so each caller decides how to turn it into a byte.
    return Mean(y, img.height, [&](int q) { return layer[q * stride + 3 * x + c]; });
  }
};

std::unique_ptr<CKpImage> Picture(int w, int h) { return kptest::PatternWithSource(w, h); }

// Pixels with stark edges, so sharpening clamps at both ends.
std::unique_ptr<CKpImage> Stark(int w, int h) {
  return kptest::WithSource(w, h, [](int x, int row) {
    // Blocks 3 columns wide and 4 rows high alternate like a checkerboard between two colours
    // whose channels sit near 0 and 255.
    const bool on = (x / 3 + row / 4) % 2;
    return on ? Rgb{250, 240, 5} : Rgb{3, 20, 252};
  });
}

std::vector<BYTE> Layer(const CKpImage& img, const BYTE* p) { return std::vector<BYTE>(p, p + img.LayerBytes()); }

int MaxDifference(const CKpImage& img, const BYTE* a, const std::vector<BYTE>& b) {
  int most = 0;
  // Only the width * 3 pixel bytes of each row are compared; fill bytes up to the stride are
  // skipped.
  for (int y = 0; y < img.height; ++y)
    for (int t = 0; t < img.width * 3; ++t) most = std::max(most, std::abs(a[y * img.Stride() + t] - b[y * img.Stride() + t]));
  return most;
}

std::vector<BYTE> BlurredReference(const CKpImage& img, const Reference& ref) {
  const std::vector<BYTE> h = ref.Horizontal(img, img.srcPixels);
  std::vector<BYTE> out = h;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) out[y * img.Stride() + 3 * x + c] = kp::ToByte(ref.Vertical(img, h, x, y, c));
  return out;
}

struct Size {
  int w, h;
};
// One-pixel-wide and one-pixel-high pictures leave one of the two passes a single sample per
// window.
const Size kSizes[] = {{23, 17}, {1, 12}, {12, 1}, {5, 40}, {70, 3}, {101, 9}};

}  // namespace

TEST(GaussBlur, WeightedMeansOfTheWindowInsideThePicture) {
  for (double sigma : {0.4, 1.0, 2.5, 5.0, 11.3}) {
    for (Size s : kSizes) {
      SCOPED_TRACE(std::to_string(sigma) + " on " + std::to_string(s.w) + "x" + std::to_string(s.h));
      auto img = Picture(s.w, s.h);
      // This is what srcPixels must hold afterwards: the row pass alone.
      const std::vector<BYTE> horizontal = Reference{sigma, true}.Horizontal(*img, img->srcPixels);
      const std::vector<BYTE> exact = BlurredReference(*img, {sigma, true});
      const std::vector<BYTE> plain = BlurredReference(*img, {sigma, false});
      img->GaussBlur(sigma);
      EXPECT_EQ(MaxDifference(*img, img->pixels, exact), 0);
      // Weights rounded from double exp may move a truncation by one.
      EXPECT_LE(MaxDifference(*img, img->pixels, plain), 1);
      EXPECT_EQ(Layer(*img, img->srcPixels), horizontal) << "srcPixels keeps the horizontal pass";
    }
  }
}

TEST(GaussBlur, SmallOrUnusableSigmaCopies) {
  // 3 x 0.33 truncates to radius 0. Like zero, negative and NaN sigma, it must leave pixels an
  // unchanged copy of srcPixels.
  for (double sigma : {0.33, 0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
    auto img = Picture(9, 7);
    // Filling pixels with a colour first makes a copy from srcPixels show.
    img->FillPixelsColor(1, 2, 3);
    img->GaussBlur(sigma);
    EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels)) << sigma;
  }
  // One pixel wide: the horizontal pass copies.
  auto img = Picture(1, 30);
  const std::vector<BYTE> before = Layer(*img, img->srcPixels);
  img->GaussBlur(4.0);
  EXPECT_EQ(Layer(*img, img->srcPixels), before);
}

TEST(GaussBlur, FlatPictureNeverRises) {
  // Each pass keeps c or, where the mean falls a hair below it, c - 1; the
  // column pass can lower such a c - 1 once more.
  for (BYTE v : {BYTE(1), BYTE(77), BYTE(200), BYTE(255)}) {
    auto img = kptest::SolidWithSource(37, 29, kptest::Grey(v));
    img->GaussBlur(3.7);
    int lowered = 0;
    for (int row = 0; row < 29; ++row)
      for (int x = 0; x < 37; ++x) {
        const int once = GetPixel(img->srcPixels, 37, x, row).r;
        const int twice = GetPixel(img->pixels, 37, x, row).r;
        ASSERT_TRUE(once == v || once == v - 1) << int(v) << " " << once;
        ASSERT_TRUE(twice <= v && twice >= v - 2) << int(v) << " " << twice;
        lowered += twice < v;
      }
    // At 200, at least one pixel must actually lose a level, so the allowed rounding really
    // occurs.
    if (v == 200) {
      EXPECT_GT(lowered, 0);
    }
  }
}

TEST(GaussBlur, StepsRowsThenColumns) {
  auto img = Picture(150, 11);
  kptest::FakeHost host;
  img->GaussBlur(2.0);
  // One step per row of the 11-row pass and one per column of the 150-column pass; the pumps
  // follow the same count, 161.
  EXPECT_EQ(host.pos, 11 + 150);
  EXPECT_EQ(host.pumps, 161);
  EXPECT_EQ(host.waitDepth, 0);
  kptest::FakeHost quiet;
  // The abortable form pumps just as often but leaves pos unchanged.
  EXPECT_TRUE(img->GaussBlurAbortable(2.0));
  EXPECT_EQ(quiet.pos, 0);
  EXPECT_EQ(quiet.pumps, 161);
}

TEST(GaussBlur, AbortableStopsWhereTheUserStopped) {
  // Before the first row: nothing changes.
  auto img = Picture(90, 8);
  img->FillPixelsColor(1, 2, 3);
  const std::vector<BYTE> before = Layer(*img, img->pixels);
  kptest::FakeHost host;
  // With busy cleared, the call must stop before its first row, post one message and leave pixels
  // as they were.
  host.busy = false;
  EXPECT_FALSE(img->GaussBlurAbortable(3.0));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "処理を中止しました。");
  EXPECT_EQ(Layer(*img, img->pixels), before);

  // In the column pass: columns before the stop are blurred, the rest keep
  // the horizontal result, which srcPixels holds.
  for (int stopColumn : {0, 5, 64, 70}) {
    auto a = Picture(90, 8);
    const std::vector<BYTE> full = BlurredReference(*a, {3.0, true});
    const std::vector<BYTE> horizontal = Reference{3.0, true}.Horizontal(*a, a->srcPixels);
    kptest::FakeHost stop;
    // The row pass takes the first 8 pumps, one per row, so the stop follows stopColumn columns:
    // with stopColumn 5 the abort comes after pump 13, and columns 0 to 4 are finished.
    stop.abortAfterPumps = 8 + stopColumn;
    EXPECT_FALSE(a->GaussBlurAbortable(3.0));
    EXPECT_EQ(Layer(*a, a->srcPixels), horizontal);
    for (int row = 0; row < 8; ++row)
      for (int x = 0; x < 90; ++x) {
        const std::size_t at = row * a->Stride() + 3 * x;
        // Only the first byte of each pixel is compared: against the full blur left of the stop,
        // and against the row pass from there on.
        ASSERT_EQ(a->pixels[at], (x < stopColumn ? full : horizontal)[at]) << stopColumn << ": " << x << "," << row;
      }
  }
}

namespace {

std::vector<BYTE> FineDetailReference(const CKpImage& img, double sigma, float amount) {
  const Reference ref{sigma, true};
  const int stride = img.Stride();
  const double count = static_cast<double>(img.width) * img.height;
  // Per-channel mean over all pixel bytes, fill bytes excluded.
  auto means = [&](const std::vector<BYTE>& layer, double m[3]) {
    double sum[3] = {0, 0, 0};
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += layer[y * stride + 3 * x + c];
    for (int c = 0; c < 3; ++c) m[c] = sum[c] / count;
  };
  const std::vector<BYTE> src = Layer(img, img.srcPixels);
  double ms[3], mo[3];
  means(src, ms);
  const std::vector<BYTE> h = ref.Horizontal(img, img.srcPixels);
  // Sharpening weights the source by 1 + amount and subtracts amount times the blur: with amount
  // 0.5, source 100 and blur 80, the result is 150 - 40 = 110.
  const float k = 1 + amount;
  std::vector<BYTE> out = h;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t at = y * stride + 3 * x + c;
        // The row pass enters rounded to bytes, but the column mean enters unrounded. The cast
        // truncates toward zero, and the clamp then keeps the value within 0 to 255.
        const int v = static_cast<int>(static_cast<double>(src[at]) * k - static_cast<double>(amount) * ref.Vertical(img, h, x, y, c));
        out[at] = static_cast<BYTE>(std::clamp(v, 0, 255));
      }
  means(out, mo);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t at = y * stride + 3 * x + c;
        // Each channel is shifted down by how far its mean rose above the source's, so sharpening
        // keeps the channel means up to rounding and clamping.
        out[at] = kp::ToByte(out[at] - (mo[c] - ms[c]));
      }
  return out;
}

}  // namespace

TEST(FineDetail, SharpensAgainstTheBlurAndKeepsTheMeans) {
  for (auto [sigma, amount] : {std::pair{5.0, 0.1f}, {7.0, 0.5f}, {29.0, 1.0f}, {2.0, 0.3f}}) {
    for (Size s : {Size{41, 23}, Size{1, 9}, Size{64, 2}}) {
      SCOPED_TRACE(std::to_string(sigma) + " " + std::to_string(amount) + " on " + std::to_string(s.w) + "x" +
                   std::to_string(s.h));
      auto img = Stark(s.w, s.h);
      const std::vector<BYTE> want = FineDetailReference(*img, sigma, amount);
      const std::vector<BYTE> source = Layer(*img, img->srcPixels);
      // With no over layer, FineDetail must create one and fill it with the source.
      img->FreeOver();
      EXPECT_TRUE(img->FineDetail(sigma, amount));
      EXPECT_EQ(MaxDifference(*img, img->pixels, want), 0);
      ASSERT_NE(img->overPixels, nullptr);
      EXPECT_EQ(Layer(*img, img->overPixels), source) << "a missing over layer becomes the source";
    }
  }
}

TEST(FineDetail, AnOverLayerLeftFromEarlierWorkIsIgnored) {
  auto img = Stark(30, 20);
  const std::vector<BYTE> want = FineDetailReference(*img, 6.0, 0.4f);
  img->CopyPixelsToOver();
  std::memset(img->overPixels, 0x55, img->LayerBytes());
  EXPECT_TRUE(img->FineDetail(6.0, 0.4f));
  EXPECT_EQ(MaxDifference(*img, img->pixels, want), 0);
  // The stale over layer must be neither read nor written: every byte still holds 0x55.
  for (std::size_t i = 0; i < img->LayerBytes(); ++i) ASSERT_EQ(img->overPixels[i], 0x55);
}

TEST(FineDetail, StepsEveryPassAndStops) {
  auto img = Stark(20, 10);
  kptest::FakeHost host;
  EXPECT_TRUE(img->FineDetail(5.0, 0.5f));
  // Means, rows, columns, means, shift.
  EXPECT_EQ(host.pumps, 10 + 10 + 20 + 10 + 10);
  // Sharpening pumps messages but never advances pos.
  EXPECT_EQ(host.pos, 0);
  // Stops at 0, 15, 35 and 45 fall at the start, in the row pass (pumps 10 to 19), in the column
  // pass (20 to 39) and in the second mean pass (40 to 49). Each must fail with one message.
  for (int stop : {0, 15, 35, 45}) {
    auto a = Stark(20, 10);
    kptest::FakeHost h;
    h.abortAfterPumps = stop;
    EXPECT_FALSE(a->FineDetail(5.0, 0.5f)) << stop;
    EXPECT_EQ(h.messages.size(), 1u);
  }
}

TEST(KernelSweep, GaussianFamily) {
  std::vector<kptest::SweepCase> cases;
  for (double sigma : {3.0, 5.0, 30.0}) {
    const std::string n = std::to_string(sigma);
    cases.push_back({"GaussBlur " + n, [sigma](CKpImage& i) { i.GaussBlur(sigma); }, {}});
    cases.push_back({"GaussBlurAbortable " + n, [sigma](CKpImage& i) { i.GaussBlurAbortable(sigma); }, {}});
  }
  for (auto [sigma, amount] : {std::pair{5.0, 0.1f}, {12.0, 0.5f}, {29.0, 1.0f}}) {
    cases.push_back({"FineDetail " + std::to_string(sigma),
                     [sigma, amount](CKpImage& i) { i.FineDetail(sigma, amount); }, {}});
  }
  kptest::RunKernelSweep(cases);
}

TEST(GaussianVectorPaths, EveryPathGivesTheReferenceBytesAtOddSizes) {
  // Widths around the vector blocks (8, 16 and 48 channels; 32-column
  // strips) and heights down to one row.
  const Size sizes[] = {{1, 5}, {3, 1}, {6, 2}, {7, 9}, {22, 3}, {43, 12}, {70, 7}, {131, 4}};
  // The body runs once per vector level, so every code path must give the reference bytes.
  kptest::ForEachVectorLevel([&] {
    for (Size s : sizes) {
      for (double sigma : {1.0, 5.0}) {
        SCOPED_TRACE(std::to_string(sigma) + " on " + std::to_string(s.w) + "x" + std::to_string(s.h));
        auto blur = Picture(s.w, s.h);
        const std::vector<BYTE> want = BlurredReference(*blur, {sigma, true});
        blur->GaussBlur(sigma);
        EXPECT_EQ(MaxDifference(*blur, blur->pixels, want), 0);

        auto sharp = Stark(s.w, s.h);
        const std::vector<BYTE> sharpWant = FineDetailReference(*sharp, sigma, 0.7f);
        EXPECT_TRUE(sharp->FineDetail(sigma, 0.7f));
        EXPECT_EQ(MaxDifference(*sharp, sharp->pixels, sharpWant), 0);
      }
    }
  });
}
