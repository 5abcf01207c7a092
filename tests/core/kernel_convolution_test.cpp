#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <cstring>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "effects/kernels/convolution_frame.h"
#include "image/KpImage.h"
#include "platform/msrand.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"
#include "support/vector_levels.h"

using kptest::GetPixel;
using kptest::Rgb;
using kptest::WithSource;

namespace {

const short kBox3[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

TEST(ConvolveOver, InPlaceOrderOfTheInterior) {
  auto img = kptest::MakeImage(4, 4, [](int x, int row) { return x == 1 && row == 1 ? Rgb{90, 90, 90} : Rgb{0, 0, 0}; });
  img->CopyPixelsToOver();
  img->ConvolveOver(kBox3, 3, 9);
  // Later sums read the already filtered values below and to the left.
  EXPECT_EQ(GetPixel(img->overPixels, 4, 1, 1).r, 10);
  EXPECT_EQ(GetPixel(img->overPixels, 4, 2, 1).r, 1);
  EXPECT_EQ(GetPixel(img->overPixels, 4, 1, 2).r, 1);
  EXPECT_EQ(GetPixel(img->overPixels, 4, 2, 2).r, 1);
}

TEST(ConvolveOver, FlatPictureStaysFlatAndNeedsTheOverLayer) {
  auto img = kptest::MakeSolid(6, 5, {40, 80, 120});
  img->ConvolveOver(kBox3, 3, 9);  // no over layer: nothing happens
  EXPECT_EQ(img->overPixels, nullptr);
  img->CopyPixelsToOver();
  kptest::FakeHost host;
  img->ConvolveOver(kBox3, 3, 9);
  EXPECT_EQ(host.pos, 5 - 2);
  EXPECT_EQ(std::memcmp(img->overPixels, img->pixels, img->LayerBytes()), 0);
}

TEST(ConvolveInverted, ZerosWhiteAndIdentityNegative) {
  auto img = WithSource(5, 5, [](int x, int row) { return Rgb{BYTE(x * 50), BYTE(row * 40), 3}; });
  const short zeros[9] = {};
  img->ConvolveInverted(zeros, 3, 1);
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(GetPixel(img->pixels, 5, 4, 4), (Rgb{255, 255, 255}));
  const short centre[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  img->ConvolveInverted(centre, 3, 1);
  for (int row = 0; row < 5; ++row)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(GetPixel(img->pixels, 5, x, row), (Rgb{BYTE(255 - x * 50), BYTE(255 - row * 40), 252}));
  // A negative response: -7 / 2 = -3 gives 258, stored as 255.
  auto one = WithSource(3, 3, [](int, int) { return Rgb{7, 7, 7}; });
  const short neg[9] = {0, 0, 0, 0, -1, 0, 0, 0, 0};
  one->ConvolveInverted(neg, 3, 2);
  EXPECT_EQ(GetPixel(one->pixels, 3, 1, 1).r, 255);
}

TEST(UnsharpMask, AmountZeroCopiesAndSharpeningClamps) {
  auto img = WithSource(6, 6, [](int x, int) { return Rgb{BYTE(x < 3 ? 20 : 230), 100, 100}; });
  EXPECT_TRUE(img->UnsharpMask(kBox3, 3, 9, 0.0f));
  EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0);
  EXPECT_TRUE(img->UnsharpMask(kBox3, 3, 9, 2.0f));
  // Column 2 next to the bright side: blur = (20*6 + 230*3) / 9 = 90.
  EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2).r, 0);
  EXPECT_EQ(GetPixel(img->pixels, 6, 3, 2).r, 255);
  EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2).g, 100);
}

TEST(UnsharpMask, AbortBeforeTheFirstRow) {
  auto img = kptest::MakePattern(6, 6);
  img->CopyPixelsToSrc();
  img->FreePixels();
  kptest::FakeHost host;
  host.busy = false;
  EXPECT_FALSE(img->UnsharpMask(kBox3, 3, 9, 1.0f));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "処理を中止しました。");
  ASSERT_NE(img->pixels, nullptr);
  for (std::size_t i = 0; i < img->LayerBytes(); ++i) ASSERT_EQ(img->pixels[i], 0);
  EXPECT_EQ(host.pos, 0) << "the abortable step makes no progress step";
}

TEST(UnsharpMask, AbortMidwayKeepsWrittenRows) {
  auto img = WithSource(5, 8, [](int, int) { return Rgb{50, 50, 50}; });
  img->FillPixelsColor(1, 1, 1);
  kptest::FakeHost host;
  host.abortAfterPumps = 2;  // rows 1 and 2 run, row 3 stops
  EXPECT_FALSE(img->UnsharpMask(kBox3, 3, 9, 1.0f));
  EXPECT_EQ(GetPixel(img->pixels, 5, 2, 2).r, 50);
  EXPECT_EQ(GetPixel(img->pixels, 5, 2, 3).r, 1);
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 0).r, 1) << "border regions run only after the interior";
}

TEST(KernelSweep, Convolutions) {
  static short k11[121];
  for (short& w : k11) w = 1;
  static const short k5[25] = {1, 2, 3, 2, 1, 2, 4, 6, 4, 2, 3, 6, -9, 6, 3, 2, 4, 6, 4, 2, 1, 2, 3, 2, 1};
  std::vector<kptest::SweepCase> cases;
  for (auto [k, size, div] : {std::tuple{kBox3, 3, 9}, {k5, 5, 50}, {static_cast<const short*>(k11), 11, 121}}) {
    const std::string n = std::to_string(size);
    cases.push_back({"ConvolveOver " + n, [=](CKpImage& i) { i.ConvolveOver(k, size, div); }, {}});
    cases.push_back({"UnsharpMask " + n, [=](CKpImage& i) { i.UnsharpMask(k, size, div, 1.5f); }, {}});
    cases.push_back({"ConvolveInverted " + n, [=](CKpImage& i) { i.ConvolveInverted(k, size, div); }, {}});
    cases.push_back({"Convolve " + n, [=](CKpImage& i) { i.Convolve(k, size, div); }, {}});
  }
  kptest::RunKernelSweep(cases);
}

namespace {

// The convolutions written out plainly, pixel by pixel in the order of the
// nine regions, reflecting without repeating the edge pixel.
int Reflect(int v, int n) {
  if (n == 1) return 0;
  const int period = 2 * (n - 1);
  v %= period;
  if (v < 0) v += period;
  return v < n ? v : period - v;
}

template <class Out>
void PlainNineRegions(const BYTE* src, int w, int h, const short* k, int size, Out&& out) {
  const int r = (size - 1) / 2;
  const int stride = kp::Stride24(w);
  const int box[9][4] = {{r, h - r, r, w - r}, {h - r, h, w - r, w}, {r, h - r, w - r, w},
                         {h - r, h, r, w - r}, {0, r, 0, r},         {r, h - r, 0, r},
                         {0, r, r, w - r},     {0, r, w - r, w},     {h - r, h, 0, r}};
  for (const auto& b : box)
    for (int row = std::max(b[0], 0); row < std::min(b[1], h); ++row)
      for (int x = std::max(b[2], 0); x < std::min(b[3], w); ++x)
        for (int c = 0; c < 3; ++c) {
          unsigned sum = 0;
          for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i)
              sum += unsigned(k[(j + r) * size + i + r] * src[Reflect(row + j, h) * stride + Reflect(x + i, w) * 3 + c]);
          out(x, row, c, int(sum));
        }
}

struct Case {
  int w, h, size, divisor;
  std::vector<short> kernel;
};

std::vector<Case> RandomCases() {
  kp::srand(11);
  std::vector<Case> cases;
  for (int n = 0; n < 40; ++n) {
    Case c;
    c.size = 1 + 2 * (n % 6);
    c.w = 1 + kp::rand() % 60;
    c.h = 1 + kp::rand() % 14;
    const int divisors[] = {1, 9, 81, 472, -3, 7, 65535, 70000, -1};
    c.divisor = divisors[n % 9];
    for (int i = 0; i < c.size * c.size; ++i) {
      const int kind = kp::rand() % 8;
      c.kernel.push_back(kind == 0 ? 0 : kind == 1 ? 32767 : kind == 2 ? -32768 : short(kp::rand() % 61 - 30));
    }
    cases.push_back(c);
  }
  return cases;
}

// Convolve, ConvolveInverted, UnsharpMask and ConvolveOver on c's picture at
// every vector level against the plain walk.
void ExpectEveryPathMatchesThePlainWalk(const Case& c) {
  SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " size " + std::to_string(c.size) + " divisor " +
               std::to_string(c.divisor));
  auto img = kptest::MakePattern(c.w, c.h, c.w * 7 + c.size);
  kptest::MarkFillBytes(img->pixels, c.w, c.h);
  img->CopyPixelsToSrc();
  img->CopyPixelsToOver();
  const int stride = kp::Stride24(c.w);
  const std::vector<BYTE> original(img->pixels, img->pixels + img->LayerBytes());
  const short* k = c.kernel.data();
  auto quotient = [&](int sum) { return static_cast<long long>(sum) / c.divisor; };
  auto clamp = [](long long v) { return BYTE(v < 0 ? 0 : v > 255 ? 255 : v); };

  std::vector<BYTE> convolved = original, inverted = original, sharpened = original, over = original;
  const float amount = 0.7f;
  PlainNineRegions(img->srcPixels, c.w, c.h, k, c.size, [&](int x, int row, int ch, int s) {
    const std::size_t at = std::size_t(row) * stride + x * 3 + ch;
    convolved[at] = clamp(quotient(s));
    inverted[at] = clamp(255 - quotient(s));
    const double a = amount;
    const double v = (1 + a) * original[at] - a * double(quotient(s));
    sharpened[at] = clamp(v >= 256 ? 256 : v <= -1 ? -1 : static_cast<long long>(v));
  });
  // In place: the plain walk reads the layer it writes.
  PlainNineRegions(over.data(), c.w, c.h, k, c.size,
                   [&](int x, int row, int ch, int s) { over[row * stride + x * 3 + ch] = clamp(quotient(s)); });

  kptest::ForEachVectorLevel([&] {
    img->Convolve(k, c.size, c.divisor);
    EXPECT_TRUE(std::equal(convolved.begin(), convolved.end(), img->pixels)) << "Convolve";
    img->ConvolveInverted(k, c.size, c.divisor);
    EXPECT_TRUE(std::equal(inverted.begin(), inverted.end(), img->pixels)) << "ConvolveInverted";
    EXPECT_TRUE(img->UnsharpMask(k, c.size, c.divisor, amount));
    EXPECT_TRUE(std::equal(sharpened.begin(), sharpened.end(), img->pixels)) << "UnsharpMask";
    std::copy(original.begin(), original.end(), img->overPixels);
    img->ConvolveOver(k, c.size, c.divisor);
    EXPECT_TRUE(std::equal(over.begin(), over.end(), img->overPixels)) << "ConvolveOver";
  });
}

// A size x size kernel holding `weights` at the cells `at`, zero elsewhere.
std::vector<short> Kernel(int size, std::initializer_list<int> at, std::initializer_list<int> weights) {
  std::vector<short> k(std::size_t(size) * size, 0);
  auto w = weights.begin();
  for (int cell : at) k[std::size_t(cell)] = short(*w++);
  return k;
}

}  // namespace

TEST(ConvolutionPaths, EveryKernelMatchesThePlainWalk) {
  for (const Case& c : RandomCases()) ExpectEveryPathMatchesThePlainWalk(c);
}

// The vector sums take small weights two at a time as bytes: the weights
// around a byte's limits alone, in pairs whose magnitudes add up to just 128
// (several to a group of the vector sums) and as the last weight left over
// from the pairs, of either sign; on rows of many vectors. Non-zero weights
// pair in row-major order.
TEST(ConvolutionPaths, WeightsAtTheByteLimitsMatchThePlainWalk) {
  std::vector<Case> cases;
  for (int w : {127, -127, 128, -128, 129, -129, 255, -255}) {
    const int s = w > 0 ? 1 : -1;
    cases.push_back({45, 7, 1, 128, {short(w)}});
    cases.push_back({45, 7, 3, 128, Kernel(3, {0, 1, 4}, {-2, -1, w})});
    cases.push_back({45, 7, 3, 255, Kernel(3, {0, 1, 4}, {s, 127 * s, w})});
    cases.push_back({45, 7, 3, 255, Kernel(3, {0, 1, 4}, {w, -s, 1})});
  }
  for (int last : {128, -128}) {
    cases.push_back({45, 9, 5, 384, Kernel(5, {0, 1, 2, 3, 12}, {64, 64, 64, 64, last})});
    cases.push_back({45, 9, 5, 128, Kernel(5, {0, 4, 5, 9, 12}, {127, 1, -1, -127, last})});
    cases.push_back({45, 9, 5, 128, Kernel(5, {5, 6, 8, 9, 12}, {-100, -28, 28, 100, last})});
  }
  // The custom filter's grid: the centre alone, and after a pair; rows within
  // one piece of the row sums and across two.
  for (auto [w, h] : {std::pair{17, 11}, {45, 12}, {1040, 11}}) {
    cases.push_back({w, h, 11, 128, Kernel(11, {60}, {128})});
    cases.push_back({w, h, 11, 125, Kernel(11, {0, 1, 60}, {-2, -1, 128})});
    cases.push_back({w, h, 11, 128, Kernel(11, {0, 10, 60}, {-64, 64, 128})});
  }
  for (const Case& c : cases) ExpectEveryPathMatchesThePlainWalk(c);
}

// Every weight the custom filter's edits accept (-255..255): alone (with
// itself as the divisor where the dialog allows it), after a small pair, and
// paired to a magnitude of 128 before a last weight of +-128.
TEST(ConvolutionPaths, EveryWeightTheDialogAcceptsMatchesThePlainWalk) {
  for (int w = -255; w <= 255; ++w) {
    if (w == 0) continue;
    SCOPED_TRACE("weight " + std::to_string(w));
    const int divisor = w < 0 ? -w : w;
    ExpectEveryPathMatchesThePlainWalk({40, 6, 3, divisor, Kernel(3, {4}, {w})});
    ExpectEveryPathMatchesThePlainWalk({40, 6, 3, divisor, Kernel(3, {0, 1, 4}, {-2, -1, w})});
    if (divisor >= 128) continue;
    const int partner = w > 0 ? -(128 - w) : 128 + w;
    for (int last : {128, -128})
      ExpectEveryPathMatchesThePlainWalk({40, 6, 3, 256, Kernel(3, {0, 2, 4}, {w, partner, last})});
  }
}

TEST(ConvolutionPaths, InPlaceMatchesThePlainWalkAcrossRowPieces) {
  // The blurs' own kernels, a sharpening one that leaves the range of
  // quotients both ways, weights too heavy for the vector chain, every radius
  // with its own in-place walk and one beyond, on pictures whose interiors end inside and across the pieces a
  // row is summed in.
  std::vector<short> pyramid(121), disc(81), sharpen(25, -2), wide(169, 3), heavy(25, 32767);
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 11; ++i) pyramid[j * 11 + i] = short(8 - std::lround(std::sqrt(double((i - 5) * (i - 5) + (j - 5) * (j - 5)))));
  for (int j = 0; j < 9; ++j)
    for (int i = 0; i < 9; ++i) disc[j * 9 + i] = short((i - 4) * (i - 4) + (j - 4) * (j - 4) <= 16);
  sharpen[12] = 60;
  struct Kernel {
    const short* weights;
    int size, divisor;
  };
  const Kernel kernels[] = {{pyramid.data(), 11, 472}, {disc.data(), 9, 57},  {sharpen.data(), 5, 12},
                            {sharpen.data(), 5, -12},  {kBox3, 3, 9},          {pyramid.data() + 12, 7, 100},
                            {wide.data(), 13, 507}, {pyramid.data() + 36, 1, 5}, {heavy.data(), 5, 65535}};
  const std::pair<int, int> sizes[] = {{11, 11}, {12, 13}, {40, 12}, {1033, 12}, {1100, 14}};
  kptest::ForEachVectorLevel([&] {
    for (const Kernel& k : kernels)
      for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " size " + std::to_string(k.size) + " divisor " +
                     std::to_string(k.divisor));
        auto img = kptest::MakePattern(w, h, w + k.size);
        img->CopyPixelsToOver();
        std::vector<BYTE> want(img->overPixels, img->overPixels + img->LayerBytes());
        const int stride = kp::Stride24(w);
        PlainNineRegions(want.data(), w, h, k.weights, k.size, [&](int x, int row, int ch, int s) {
          const long long q = static_cast<long long>(s) / k.divisor;
          want[row * stride + x * 3 + ch] = BYTE(q < 0 ? 0 : q > 255 ? 255 : q);
        });
        img->ConvolveOver(k.weights, k.size, k.divisor);
        ASSERT_TRUE(std::equal(want.begin(), want.end(), img->overPixels));
      }
  });
}
