// The blur family's preview filters: the kernels they build, worked bytes on
// small buffers, the Gaussian and median previews against the full-picture
// kernels run on the crop as a picture, and the sweep.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "effects/previews/blur_filters.h"
#include "effects/previews/pyramid_kernel.h"
#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/preview_buffers.h"
#include "support/test_images.h"

namespace {

using kp::PreviewBuffer;
using kp::PreviewKernel;

using kptest::Grey;
// Channels apart: blue, green and red of (x, y) from three mixes.
PreviewBuffer Busy(int w, int h) {
  PreviewBuffer b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = b.Pixel(x, y);
      p[0] = static_cast<BYTE>((x * 37 + y * 101) & 255);
      p[1] = static_cast<BYTE>((x * x * 13 + y * 7) & 255);
      p[2] = static_cast<BYTE>(((x ^ y) * 29) & 255);
    }
  return b;
}
int At(const PreviewBuffer& b, int x, int y, int c = 0) { return b.Pixel(x, y)[c]; }
bool White(const PreviewBuffer& b, int x, int y) { return At(b, x, y, 0) == 255 && At(b, x, y, 1) == 255 && At(b, x, y, 2) == 255; }

// The crop as a picture (its bottom row the picture's row 0), with the
// source layer ready for a kernel.
std::unique_ptr<CKpImage> AsPicture(const PreviewBuffer& crop) {
  auto img = kptest::MakeImage(crop.width, crop.height, [&](int x, int row) {
    const BYTE* p = crop.Pixel(x, crop.height - 1 - row);
    return kptest::Rgb{p[2], p[1], p[0]};
  });
  img->CopyPixelsToSrc();
  return img;
}
PreviewBuffer CurrentLayer(const CKpImage& img) {
  PreviewBuffer b(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const kptest::Rgb c = kptest::GetPixel(img.pixels, img.width, x, img.height - 1 - y);
      BYTE* p = b.Pixel(x, y);
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  return b;
}

TEST(BlurPreviewKernels, PyramidSharpenFocusFlowAndShakeTables) {
  const int pyramidDivisors[] = {64, 156, 264, 376, 472};
  const int focusDivisors[] = {116, 256, 473, 818, 1355};
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    const auto blur = kp::PyramidBlurKernel(level);
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->size, 2 * level + 1);
    EXPECT_EQ(blur->divisor, pyramidDivisors[level - 1]);
    EXPECT_EQ(blur->weights[static_cast<std::size_t>(level * blur->size + level)], 8);
    const auto sharpen = kp::SharpenKernel(level);
    ASSERT_TRUE(sharpen);
    EXPECT_EQ(sharpen->divisor, 6 - level);
    EXPECT_EQ(sharpen->weights[4], 14 - level);
    EXPECT_EQ(sharpen->weights[0], -1);
    const auto focus = kp::FocusKernel(level);
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->size, 2 * level + 1);
    EXPECT_EQ(focus->divisor, focusDivisors[level - 1]);
  }
  EXPECT_EQ(kp::PyramidBlurKernel(5)->weights, std::vector<std::int16_t>(kp::kPyramidKernel11.begin(), kp::kPyramidKernel11.end()));
  EXPECT_EQ(kp::PyramidBlurKernel(1)->weights, (std::vector<std::int16_t>{7, 7, 7, 7, 8, 7, 7, 7, 7}));
  EXPECT_EQ(kp::FocusKernel(2)->weights[12], 40);
  EXPECT_EQ(kp::FocusKernel(5)->weights[60], 55);
  EXPECT_EQ(kp::FocusKernel(4)->weights[3 * 9 + 5], 24);
  for (int bad : {0, 6, -1}) {
    EXPECT_FALSE(kp::PyramidBlurKernel(bad));
    EXPECT_FALSE(kp::SharpenKernel(bad));
    EXPECT_FALSE(kp::FocusKernel(bad));
  }
  for (int step = 1; step <= 9; ++step) {
    const auto flow = kp::FlowKernel(step);
    ASSERT_TRUE(flow);
    int sum = 0;
    for (auto w : flow->weights) sum += w;
    EXPECT_EQ(sum, 58);
    EXPECT_EQ(flow->divisor, 58);
  }
  EXPECT_EQ(kp::FlowKernel(9)->weights, kp::FlowKernel(1)->weights);
  EXPECT_EQ(kp::FlowKernel(2)->weights[7 * 11 + 0], 3);  // 25°: the left end lies lower
  EXPECT_EQ(kp::FlowKernel(2)->weights[3 * 11 + 10], 3);
  EXPECT_FALSE(kp::FlowKernel(0));
  EXPECT_FALSE(kp::FlowKernel(10));

  // (row, column) taps of each shake direction, rows downward.
  const std::vector<std::pair<int, int>> taps[6] = {
      {{0, -5}, {0, 5}},   {{-5, 0}, {5, 0}},   {{-5, -5}, {5, 5}},
      {{-5, 5}, {5, -5}},  {{-5, 0}, {0, -5}, {0, 5}, {5, 0}},  // 縦横四方: the axes
      {{-5, -5}, {-5, 5}, {5, -5}, {5, 5}},                    // 斜め四方: the diagonals
  };
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE(d);
    const auto k = kp::ShakeKernel(d);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->divisor, static_cast<int>(taps[d].size()));
    std::vector<std::int16_t> want(121, 0);
    for (auto [r, c] : taps[d]) want[static_cast<std::size_t>((r + 5) * 11 + c + 5)] = 1;
    EXPECT_EQ(k->weights, want);
  }
  EXPECT_FALSE(kp::ShakeKernel(-1));
  EXPECT_FALSE(kp::ShakeKernel(6));
}

TEST(BlurPreview, KernelModesOnWorkedCrops) {
  PreviewBuffer out;
  // Mode 1 level 4: the 9 x 9 kernel over 376 keeps an even grey inside a
  // border 4 wide.
  const PreviewBuffer grey = Grey(14, 12, [](int, int) { return 90; });
  kp::RenderBlurPreview(grey, out, {1, 4});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 14; ++x) {
      const bool inside = x >= 4 && x < 10 && y >= 4 && y < 8;
      if (inside)
        EXPECT_EQ(At(out, x, y), 90) << x << "," << y;
      else
        EXPECT_TRUE(White(out, x, y)) << x << "," << y;
    }
  // Mode 2 level 5: divisor 1; a bright pixel brighter, its neighbours
  // darker (clamped at 0), the flat rest unchanged.
  const PreviewBuffer dot = Grey(8, 8, [](int x, int y) { return x == 4 && y == 3 ? 30 : 20; });
  kp::RenderBlurPreview(dot, out, {2, 5});
  EXPECT_EQ(At(out, 4, 3), 9 * 30 - 8 * 20);
  EXPECT_EQ(At(out, 3, 3), 9 * 20 - 7 * 20 - 30);
  kp::RenderBlurPreview(Grey(8, 8, [](int x, int y) { return x == 4 && y == 3 ? 60 : 20; }), out, {2, 5});
  EXPECT_EQ(At(out, 4, 3), 255);
  EXPECT_EQ(At(out, 5, 4), 0);
  EXPECT_EQ(At(out, 1, 6), 20);
  EXPECT_TRUE(White(out, 0, 3));
  EXPECT_TRUE(White(out, 7, 7));
  // Mode 3: P + 1 in-place passes of the pyramid kernel, border 5 at every level.
  const PreviewBuffer busy = Busy(24, 16);
  for (int p = 1; p <= 5; ++p) {
    PreviewBuffer want;
    kp::ConvolvePreviewRepeated(busy, want, {kp::PyramidPreviewKernel(), p + 1});
    kp::RenderBlurPreview(busy, out, {3, p});
    EXPECT_EQ(out.bytes, want.bytes) << p;
    EXPECT_TRUE(White(out, 4, 8));
    EXPECT_FALSE(White(out, 5, 5) && White(out, 6, 6) && White(out, 12, 8));
  }
  // Mode 1 level 5 is one plain pass of that kernel.
  PreviewBuffer once;
  kp::ConvolvePreview(busy, once, kp::PyramidPreviewKernel());
  kp::RenderBlurPreview(busy, out, {1, 5});
  EXPECT_EQ(out.bytes, once.bytes);
  // Levels outside 1..5 and other modes leave the crop.
  for (const kp::BlurPreviewParams bad : {kp::BlurPreviewParams{1, 0}, {2, 6}, {3, 30}, {0, 3}, {7, 5}}) {
    kp::RenderBlurPreview(busy, out, bad);
    EXPECT_EQ(out.bytes, busy.bytes) << bad.mode << " " << bad.position;
  }
  // A crop smaller than the kernel is all white.
  kp::RenderBlurPreview(Busy(10, 30), out, {3, 1});
  for (BYTE v : out.bytes) ASSERT_EQ(v, 255);
}

TEST(BlurPreview, GaussianPassesAreTheKernelsOnTheCrop) {
  kptest::FakeHost host;
  for (const auto& [w, h] : {std::pair{24, 16}, std::pair{9, 13}, std::pair{1, 5}, std::pair{7, 1}}) {
    const PreviewBuffer crop = Busy(w, h);
    for (const int sigma : {3, 5, 30}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " sigma " + std::to_string(sigma));
      // Both passes: GaussBlur on the crop as a picture, byte for byte.
      auto img = AsPicture(crop);
      img->GaussBlur(sigma);
      PreviewBuffer out;
      kp::RenderBlurPreview(crop, out, {4, sigma});
      EXPECT_EQ(out.bytes, CurrentLayer(*img).bytes);
      // One pass: each row (column) is GaussBlur of that row (column) alone,
      // where the other pass has a one-sample window and keeps every value.
      PreviewBuffer horizontal, vertical;
      kp::RenderBlurPreview(crop, horizontal, {5, sigma});
      kp::RenderBlurPreview(crop, vertical, {6, sigma});
      for (int y = 0; y < h; ++y) {
        PreviewBuffer row(w, 1);
        std::copy_n(crop.Pixel(0, y), 3 * w, row.bytes.begin());
        auto r = AsPicture(row);
        r->GaussBlur(sigma);
        EXPECT_TRUE(std::equal(horizontal.Pixel(0, y), horizontal.Pixel(0, y) + 3 * w, CurrentLayer(*r).bytes.begin()))
            << "row " << y;
      }
      for (int x = 0; x < w; ++x) {
        PreviewBuffer column(1, h);
        for (int y = 0; y < h; ++y) std::copy_n(crop.Pixel(x, y), 3, column.Pixel(0, y));
        auto c = AsPicture(column);
        c->GaussBlur(sigma);
        const PreviewBuffer want = CurrentLayer(*c);
        for (int y = 0; y < h; ++y)
          EXPECT_TRUE(std::equal(vertical.Pixel(x, y), vertical.Pixel(x, y) + 3, want.Pixel(0, y))) << x << "," << y;
      }
      // Horizontal stripes keep their edges in mode 5, vertical ones in mode 6.
      const PreviewBuffer rows = Grey(w, h, [](int, int y) { return y % 3 == 0 ? 200 : 10; });
      const PreviewBuffer cols = Grey(w, h, [](int x, int) { return x % 3 == 0 ? 200 : 10; });
      kp::RenderBlurPreview(rows, out, {5, sigma});
      for (int y = 0; y < h; ++y) EXPECT_NEAR(At(out, w - 1, y), At(rows, 0, y), 1);
      kp::RenderBlurPreview(cols, out, {6, sigma});
      for (int x = 0; x < w; ++x) EXPECT_NEAR(At(out, x, h - 1), At(cols, x, 0), 1);
    }
  }
}

TEST(CorrectionPreview, UnsharpFineDetailAndFlow) {
  PreviewBuffer out;
  // Level 1 (3 x 3 over 116), amount 0.5, grey 100 with a 200 in the middle:
  // centre blur 13600 / 116 = 117 -> 300 - 58.5 = 241; edge neighbour
  // 13000 / 116 = 112 -> 94; corner neighbour 12600 / 116 = 108 -> 96.
  const PreviewBuffer dot = Grey(5, 5, [](int x, int y) { return x == 2 && y == 2 ? 200 : 100; });
  kp::RenderCorrectionPreview(dot, out, {4, 1, 5, 0.5f});
  EXPECT_EQ(At(out, 2, 2), 241);
  EXPECT_EQ(At(out, 2, 1), 94);
  EXPECT_EQ(At(out, 1, 2), 94);
  EXPECT_EQ(At(out, 1, 1), 96);
  EXPECT_EQ(At(out, 3, 3), 96);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(White(out, i, 0) && White(out, 0, i) && White(out, i, 4) && White(out, 4, i));
  // The amount is the one handed over, not the live effect position.
  kp::RenderCorrectionPreview(dot, out, {4, 1, 40, 0.5f});
  EXPECT_EQ(At(out, 2, 2), 241);

  // Fine detail, sigma 5, amount 0.5, grey 0 | 200: blurred 99 | 100,
  // sharpened -49.5 -> 0 | 250, means 125 against 100: 0 | 225.
  const PreviewBuffer pair = Grey(2, 1, [](int x, int) { return x ? 200 : 0; });
  kp::RenderCorrectionPreview(pair, out, {6, 5, 1, 0.5f});
  EXPECT_EQ(At(out, 0, 0), 0);
  EXPECT_EQ(At(out, 1, 0), 225);
  // The amount is the one handed over.
  kp::RenderCorrectionPreview(pair, out, {6, 5, 10, 0.5f});
  EXPECT_EQ(At(out, 1, 0), 225);

  // Flowing blur at 25°: a bright point smeared into a streak rising to the right.
  const PreviewBuffer point = Grey(23, 23, [](int x, int y) { return x == 11 && y == 11 ? 255 : 0; });
  kp::RenderCorrectionPreview(point, out, {5, 2, 1, 0});
  EXPECT_GT(At(out, 13, 10), 0);  // right and up
  EXPECT_GT(At(out, 9, 12), 0);   // left and down
  EXPECT_EQ(At(out, 13, 12), 0);
  EXPECT_EQ(At(out, 9, 10), 0);
  PreviewBuffer want;
  kp::ConvolvePreviewRepeated(point, want, {*kp::FlowKernel(2), 2});
  EXPECT_EQ(out.bytes, want.bytes);
  // Positions outside the dispatch leave the crop.
  for (const kp::CorrectionPreviewParams bad : {kp::CorrectionPreviewParams{4, 6, 1, 0.1f}, {5, 10, 1, 0}, {5, 1, 6, 0}, {3, 1, 1, 0}}) {
    kp::RenderCorrectionPreview(dot, out, bad);
    EXPECT_EQ(out.bytes, dot.bytes) << bad.mode;
  }
}

TEST(CorrectionPreview, MedianRulesAreTheKernelsOnTheCrop) {
  kptest::FakeHost host;
  struct Case {
    int mode, radius, effect;
  };
  const Case cases[] = {{7, 1, 128}, {7, 3, 1}, {8, 4, 255}, {8, 13, 128}, {9, 1, 255}, {9, 3, 200}, {9, 2, 1}};
  for (const auto& [w, h] : {std::pair{24, 16}, std::pair{5, 9}, std::pair{1, 1}, std::pair{20, 3}}) {
    const PreviewBuffer crop = Busy(w, h);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " mode " + std::to_string(c.mode) + " r " +
                   std::to_string(c.radius) + " e " + std::to_string(c.effect));
      auto img = AsPicture(crop);
      if (c.mode == 9)
        ASSERT_TRUE(img->RemoveNoiseMedian(c.radius, 256 - c.effect));
      else
        ASSERT_TRUE(img->MedianFilter(c.radius, c.effect));
      PreviewBuffer out;
      kp::RenderCorrectionPreview(crop, out, {c.mode, c.radius, c.effect, 0});
      EXPECT_EQ(out.bytes, CurrentLayer(*img).bytes);
    }
  }
  // Effect 1 in mode 9 is threshold 255: nothing changes. Effect 255 is
  // threshold 1: an isolated pixel takes its window medians.
  const PreviewBuffer crop = Busy(24, 16);
  PreviewBuffer out;
  kp::RenderCorrectionPreview(crop, out, {9, 2, 1, 0});
  EXPECT_EQ(out.bytes, crop.bytes);
  const PreviewBuffer speck = Grey(9, 9, [](int x, int y) { return x == 4 && y == 4 ? 250 : 30; });
  kp::RenderCorrectionPreview(speck, out, {9, 1, 255, 0});
  EXPECT_EQ(At(out, 4, 4), 30);
  // Spread 100, median 100: a source 150 becomes 125.
  const PreviewBuffer blend = Grey(3, 3, [](int x, int y) { return x == 1 && y == 1 ? 150 : 100; });
  kp::RenderMedianBlendPreview(blend, out, {1, 100.0});
  EXPECT_EQ(At(out, 1, 1), 125);
}

TEST(CustomFilterPreview, EditTextsDivisorZeroAndTheGrid) {
  struct Text {
    const char* text;
    int value;
  };
  const Text texts[] = {{"", 0},       {"  12x", 12},           {"-7", -7},           {"+3", 3},
                        {"abc", 0},    {"1 2", 1},              {"- 4", 0},           {"\t300", 300},
                        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}};
  for (const Text& t : texts) EXPECT_EQ(kp::ReadLeadingInt(t.text), t.value) << t.text;

  const PreviewBuffer crop = Busy(16, 14);
  PreviewKernel k{std::vector<std::int16_t>(121, 0), 11, 1};
  k.weights[60] = 1;
  PreviewBuffer out;
  kp::RenderCustomFilterPreview(crop, out, {k});  // identity: unchanged inside a white border 5 wide
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 16; ++x) {
      if (x >= 5 && x < 11 && y >= 5 && y < 9)
        EXPECT_TRUE(std::equal(out.Pixel(x, y), out.Pixel(x, y) + 3, crop.Pixel(x, y)));
      else
        EXPECT_TRUE(White(out, x, y));
    }
  // Top-left 1 with divisor 2: the mean with the pixel 5 up and 5 left.
  k.weights[0] = 1;
  k.divisor = 2;
  kp::RenderCustomFilterPreview(crop, out, {k});
  for (int c = 0; c < 3; ++c) EXPECT_EQ(At(out, 7, 6, c), (At(crop, 7, 6, c) + At(crop, 2, 1, c)) / 2);
  // Divisor 0 (an empty or zero edit): the untreated crop.
  k.divisor = 0;
  kp::RenderCustomFilterPreview(crop, out, {k});
  EXPECT_EQ(out.bytes, crop.bytes);
}

TEST(ShakePreview, EachDirectionAveragesItsTaps) {
  const PreviewBuffer crop = Busy(17, 15);
  const int taps[6][4][2] = {
      {{0, -5}, {0, 5}},  {{-5, 0}, {5, 0}},  {{-5, -5}, {5, 5}},
      {{-5, 5}, {5, -5}}, {{-5, 0}, {0, -5}, {0, 5}, {5, 0}}, {{-5, -5}, {-5, 5}, {5, -5}, {5, 5}},
  };
  PreviewBuffer out;
  for (int d = 0; d < 6; ++d) {
    SCOPED_TRACE(d);
    kp::RenderShakePreview(crop, out, {d});
    const int n = d < 4 ? 2 : 4;
    for (int y = 5; y < 10; ++y)
      for (int x = 5; x < 12; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0;
          for (int i = 0; i < n; ++i) sum += At(crop, x + taps[d][i][1], y + taps[d][i][0], c);
          ASSERT_EQ(At(out, x, y, c), sum / n) << x << "," << y;
        }
    EXPECT_TRUE(White(out, 4, 7));
    EXPECT_TRUE(White(out, 8, 10));
  }
  kp::RenderShakePreview(crop, out, {-1});
  EXPECT_EQ(out.bytes, crop.bytes);
}

TEST(BlurPreviewSweep, TinyAndOddSizesAtTheExtremeParameters) {
  kptest::FakeHost host;
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 3}, {5, 4}, {11, 11}, {12, 13}, {24, 16}};
  using Render = std::function<void(const PreviewBuffer&, PreviewBuffer&)>;
  std::vector<std::pair<std::string, Render>> renderers;
  for (int mode = 1; mode <= 6; ++mode)
    for (int p : {1, 3, 5, 30})
      renderers.push_back({"blur " + std::to_string(mode) + "/" + std::to_string(p),
                           [=](auto& c, auto& o) { kp::RenderBlurPreview(c, o, {mode, p}); }});
  const kp::CorrectionPreviewParams corrections[] = {{4, 1, 1, 0.1f}, {4, 5, 40, 4.0f}, {5, 1, 1, 0},  {5, 9, 5, 0},
                                                     {6, 5, 1, 0.1f}, {6, 29, 10, 1.0f}, {7, 1, 1, 0},  {7, 3, 255, 0},
                                                     {8, 4, 1, 0},    {8, 13, 255, 0},   {9, 1, 255, 0}, {9, 3, 1, 0}};
  for (const auto& c : corrections)
    renderers.push_back({"correction " + std::to_string(c.mode) + "/" + std::to_string(c.strength),
                         [=](auto& crop, auto& o) { kp::RenderCorrectionPreview(crop, o, c); }});
  PreviewKernel extreme{std::vector<std::int16_t>(121, 32767), 11, 1};
  renderers.push_back({"custom extreme", [=](auto& c, auto& o) { kp::RenderCustomFilterPreview(c, o, {extreme}); }});
  for (int d = -1; d <= 5; ++d)
    renderers.push_back({"shake " + std::to_string(d), [=](auto& c, auto& o) { kp::RenderShakePreview(c, o, {d}); }});
  for (const auto& [w, h] : sizes)
    for (const auto& [name, render] : renderers) {
      SCOPED_TRACE(name + " " + std::to_string(w) + "x" + std::to_string(h));
      const PreviewBuffer crop = Busy(w, h);
      PreviewBuffer out(3, 3);
      render(crop, out);
      EXPECT_EQ(out.width, w);
      EXPECT_EQ(out.height, h);
      EXPECT_EQ(out.bytes.size(), crop.bytes.size());
    }
  PreviewBuffer empty, out;
  for (const auto& [name, render] : renderers) {
    render(empty, out);
    EXPECT_TRUE(out.Empty()) << name;
  }
}

}  // namespace
