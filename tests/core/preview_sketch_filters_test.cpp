// The sketch family's preview filters on small buffers with exact bytes,
// the directional edge kernels, the outline preview, and the sweep.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/previews/sketch_filters.h"
#include "platform/msrand.h"
#include "platform/types.h"
#include "support/preview_buffers.h"

namespace {

using kp::PreviewBuffer;
using kp::PreviewKernel;

using kptest::Grey;
PreviewBuffer Flat(int w, int h, BYTE b, BYTE g, BYTE r) {
  PreviewBuffer out(w, h);
  // Steps three bytes at a time, writing blue, green and red into each pixel in that order.
  for (std::size_t i = 0; i < out.bytes.size(); i += 3) {
    out.bytes[i] = b;
    out.bytes[i + 1] = g;
    out.bytes[i + 2] = r;
  }
  return out;
}
// Channel 0 of row y.
std::vector<int> Row(const PreviewBuffer& b, int y) {
  std::vector<int> v;
  for (int x = 0; x < b.width; ++x) v.push_back(b.Pixel(x, y)[0]);
  return v;
}
// A 3 x 3 kernel with one weight.
PreviewKernel One(int row, int col, int weight = 1, int divisor = 1) {
  // Nine zero weights in a 3 x 3 grid, with the single weight at row * 3 + col. For example,
  // One(1, 0) sets index 3, the centre row's left neighbour.
  PreviewKernel k{std::vector<std::int16_t>(9, 0), 3, divisor};
  k.weights[static_cast<std::size_t>(row * 3 + col)] = static_cast<std::int16_t>(weight);
  return k;
}
bool AllWhite(const PreviewBuffer& b) {
  for (BYTE v : b.bytes)
    if (v != 255) return false;
  return true;
}

TEST(PreviewMetal, CurveAndGreyLook) {
  const auto e10 = kp::MetalCurve(10), e70 = kp::MetalCurve(70);
  // The expected entries fit 255 - k * |i % 73 - 36|, with k = 1 for 10 and k = 7 for 70. For
  // example, e10[0] = 255 - 36 = 219 and e70[0] = 255 - 252 = 3.
  EXPECT_EQ(e10[0], 219);
  EXPECT_EQ(e10[36], 255);
  EXPECT_EQ(e70[0], 3);
  EXPECT_EQ(e70[36], 255);
  for (int i = 0; i < 256; ++i) {
    if (i % 73 == 36) EXPECT_EQ(e70[i], 255) << i;
    // 3 is the floor of the 70 curve, reached wherever i % 73 is 0 or 72.
    EXPECT_GE(e70[i], 3) << i;
  }
  EXPECT_EQ(e70[72], 3);
  EXPECT_EQ(e70[73], 3);
  EXPECT_EQ(e70[109], 255);

  // Colour: channels apart. Grey: Y = 0.11 b + 0.59 g + 0.30 r, truncated.
  const PreviewBuffer crop = Flat(8, 8, 200, 36, 0);
  PreviewBuffer out;
  kp::RenderMetalPreview(crop, out, {70, false});
  EXPECT_EQ(out.Pixel(3, 3)[0], 129);  // 200 % 73 = 54: 255 - 18 * 7
  // In colour each channel goes through the curve alone: green 36 sits on a peak (255) and red 0
  // on the floor (3).
  EXPECT_EQ(out.Pixel(3, 3)[1], 255);
  EXPECT_EQ(out.Pixel(3, 3)[2], 3);
  kp::RenderMetalPreview(crop, out, {70, true});
  // Y = 22 + 21.24 = 43.24 -> 43: 255 - 7 * 7 = 206.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(out.Pixel(7, 7)[c], 206);
  // The output takes the crop's size whatever it held before.
  ASSERT_EQ(out.width, 8);
  ASSERT_EQ(out.height, 8);
}

TEST(PreviewConvolution, WriteBackAndPlainTable) {
  // Row 1 of a 5 x 3 patch holds 10 20 30 40 50.
  const PreviewBuffer crop = Grey(5, 3, [](int x, int) { return 10 * (x + 1); });
  struct Case {
    const char* name;
    std::function<void(PreviewBuffer&)> run;
    std::vector<int> row1;
  };
  // With a 3 x 3 kernel the one-pixel border comes out white, and only columns 1..3 of row 1 are
  // computed. Repeated passes work in place in scan order: with the left neighbour, column 2 reads
  // column 1's new 10. With the right neighbour over two passes, column 3 reads column 4's picture
  // value 50. Two passes inside one call therefore still see the crop's border. Plain values are
  // quotients clamped to 0..255, e.g. 20 * 3 / 2 = 30 and 30 * 9 = 270, stored as 255.
  const Case cases[] = {
      {"plain, left neighbour", [&](PreviewBuffer& o) { kp::ConvolvePreview(crop, o, One(1, 0)); }, {255, 10, 20, 30, 255}},
      {"repeated, left neighbour reads its own update",
       [&](PreviewBuffer& o) { kp::ConvolvePreviewRepeated(crop, o, {One(1, 0), 1}); }, {255, 10, 10, 10, 255}},
      {"repeated, right neighbour, two passes",
       [&](PreviewBuffer& o) { kp::ConvolvePreviewRepeated(crop, o, {One(1, 2), 2}); }, {255, 40, 50, 50, 255}},
      {"two calls of one pass read the white border",
       [&](PreviewBuffer& o) {
         PreviewBuffer once;
         kp::ConvolvePreviewRepeated(crop, once, {One(1, 2), 1});
         // The second call's input already has a white border, so its column 3 copies 255 instead
         // of 50.
         kp::ConvolvePreviewRepeated(once, o, {One(1, 2), 1});
       },
       {255, 40, 50, 255, 255}},
      {"inverted centre", [&](PreviewBuffer& o) { kp::ConvolveInvertedPreview(crop, o, One(1, 1)); }, {255, 235, 225, 215, 255}},
      {"truncated quotient", [&](PreviewBuffer& o) { kp::ConvolvePreview(crop, o, One(1, 1, 3, 2)); }, {255, 30, 45, 60, 255}},
      {"clamped above", [&](PreviewBuffer& o) { kp::ConvolvePreview(crop, o, One(1, 1, 9)); }, {255, 180, 255, 255, 255}},
      {"clamped below", [&](PreviewBuffer& o) { kp::ConvolvePreview(crop, o, One(1, 1, -1)); }, {255, 0, 0, 0, 255}},
      {"inverted negative divisor", [&](PreviewBuffer& o) { kp::ConvolveInvertedPreview(crop, o, One(1, 1, 1, -2)); },
       {255, 255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewBuffer out;
    c.run(out);
    ASSERT_EQ(out.width, 5);
    ASSERT_EQ(out.height, 3);
    EXPECT_EQ(Row(out, 1), c.row1);
    // Rows 0 and 2 lie in the border a 3 x 3 kernel cannot reach, so they must be all white.
    EXPECT_EQ(Row(out, 0), std::vector<int>(5, 255));
    EXPECT_EQ(Row(out, 2), std::vector<int>(5, 255));
  }
}

TEST(PreviewConvolution, PyramidAndDirectionalOnFlatAndNarrowPatches) {
  const PreviewKernel pyramid = kp::PyramidPreviewKernel();
  ASSERT_EQ(pyramid.size, 11);
  ASSERT_EQ(pyramid.divisor, 472);
  int sum = 0;
  for (int w : pyramid.weights) sum += w;
  // Weights summing to the divisor make a flat area divide back to its own value.
  EXPECT_EQ(sum, 472);
  EXPECT_EQ(pyramid.weights[0], 1);
  // Index 60 is row 5, column 5, the centre of the 11 x 11 grid.
  EXPECT_EQ(pyramid.weights[60], 8);

  // A flat patch keeps its colour inside under the pyramid, any number of passes.
  const PreviewBuffer flat = Flat(16, 13, 40, 90, 140);
  for (int passes : {1, 3}) {
    PreviewBuffer out;
    kp::ConvolvePreviewRepeated(flat, out, {pyramid, passes});
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 16; ++x) {
        // The kernel radius is 5, so only x in 5..10 of 16 and y in 5..7 of 13 have a full
        // neighbourhood.
        const bool inside = x >= 5 && x < 11 && y >= 5 && y < 8;
        const BYTE* p = out.Pixel(x, y);
        EXPECT_EQ(p[0], inside ? 40 : 255);
        EXPECT_EQ(p[2], inside ? 140 : 255);
      }
  }
  // Directional kernels sum to 0: white inverted, black plain (white border).
  const PreviewKernel edge = *kp::BuildDirectionalKernel(0, 2, 2);
  PreviewBuffer inverted, plain;
  kp::ConvolveInvertedPreview(flat, inverted, edge);
  EXPECT_TRUE(AllWhite(inverted));
  kp::ConvolvePreview(flat, plain, edge);
  EXPECT_EQ(plain.Pixel(2, 2)[1], 0);
  EXPECT_EQ(plain.Pixel(1, 2)[1], 255);

  // No wider (or higher) than 2d: nothing is computed, all white.
  for (const PreviewBuffer& narrow : {Flat(10, 20, 1, 2, 3), Flat(20, 10, 1, 2, 3)}) {
    PreviewBuffer a, b, c;
    kp::ConvolvePreview(narrow, a, pyramid);
    kp::ConvolveInvertedPreview(narrow, b, pyramid);
    kp::ConvolvePreviewRepeated(narrow, c, {pyramid, 2});
    EXPECT_TRUE(AllWhite(a));
    EXPECT_TRUE(AllWhite(b));
    EXPECT_TRUE(AllWhite(c));
  }
}

TEST(PreviewConvolution, FastFormsMatchThePlainReferenceByteForByte) {
  unsigned seed = 12345;
  // A fixed linear congruential sequence, so each run checks the same random kernels, divisors and
  // crops.
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
  };
  const std::pair<int, int> sizes[] = {{1, 1}, {3, 3}, {4, 9}, {11, 11}, {12, 7}, {24, 16}, {31, 29}};
  const kp::ConvolveStore stores[] = {kp::ConvolveStore::Plain, kp::ConvolveStore::Inverted,
                                      kp::ConvolveStore::WriteBack};
  for (const int size : {1, 3, 5, 11})
    for (const auto& [w, h] : sizes)
      for (int trial = 0; trial < 3; ++trial) {
        // The divisor 0 is only a placeholder until the divisor is drawn from the list below.
        // Weights are drawn in -3..8.
        PreviewKernel k{std::vector<std::int16_t>(static_cast<std::size_t>(size * size)), size, 0};
        for (auto& v : k.weights) v = static_cast<std::int16_t>(next(12) - 3);
        const int divisors[] = {1, -1, 3, 472, -7};
        k.divisor = divisors[next(5)];
        const PreviewBuffer crop = Grey(w, h, [&](int, int) { return next(256); });
        for (const kp::ConvolveStore store : stores) {
          // Only the write-back form takes several passes, drawn as 1..3.
          const int passes = store == kp::ConvolveStore::WriteBack ? 1 + next(3) : 1;
          PreviewBuffer fast, plain;
          if (store == kp::ConvolveStore::Plain) kp::ConvolvePreview(crop, fast, k);
          if (store == kp::ConvolveStore::Inverted) kp::ConvolveInvertedPreview(crop, fast, k);
          if (store == kp::ConvolveStore::WriteBack) kp::ConvolvePreviewRepeated(crop, fast, {k, passes});
          kp::ConvolvePreviewReference(crop, plain, k, store, passes);
          // Sizes smaller than the kernel are included, so the all-white path must agree too.
          ASSERT_EQ(fast.bytes, plain.bytes) << size << " " << w << "x" << h << " store " << int(store);
        }
      }
  // The pyramid, several passes.
  const PreviewBuffer crop = Grey(30, 25, [](int x, int y) { return (x * 29 + y * 53) & 255; });
  PreviewBuffer fast, plain;
  kp::ConvolvePreviewRepeated(crop, fast, {kp::PyramidPreviewKernel(), 5});
  kp::ConvolvePreviewReference(crop, plain, kp::PyramidPreviewKernel(), kp::ConvolveStore::WriteBack, 5);
  EXPECT_EQ(fast.bytes, plain.bytes);
}

// A zero divisor, an even size, or a weight count other than size squared each count as unusable.
// Each must return the crop unchanged, not whitened.
TEST(PreviewConvolution, UnusableKernelsLeaveTheCrop) {
  const PreviewBuffer crop = Grey(6, 6, [](int x, int y) { return x * 20 + y; });
  PreviewKernel zeroDivisor = One(1, 1, 1, 0);
  PreviewKernel even{std::vector<std::int16_t>(4, 1), 2, 1};
  PreviewKernel short_{std::vector<std::int16_t>(3, 1), 3, 1};
  for (const PreviewKernel& k : {zeroDivisor, even, short_}) {
    PreviewBuffer a, b, c;
    kp::ConvolvePreview(crop, a, k);
    kp::ConvolveInvertedPreview(crop, b, k);
    kp::ConvolvePreviewRepeated(crop, c, {k, 2});
    EXPECT_EQ(a.bytes, crop.bytes);
    EXPECT_EQ(b.bytes, crop.bytes);
    EXPECT_EQ(c.bytes, crop.bytes);
  }
}

// The rule written out plainly with the program's shared generator.
PreviewBuffer SprayReference(const PreviewBuffer& s, int radius) {
  PreviewBuffer t = s;
  // Reseeding with 0 on every call is what makes two renders equal.
  kp::srand(0);
  const int h = radius / 2;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      // dy is drawn before dx, and both lie in -h..radius - 1 - h; with radius 1 both are 0, so
      // every pixel copies itself.
      const int dy = kp::rand() % radius - h;
      const int dx = kp::rand() % radius - h;
      const int c[4][2] = {{x + dx, y + dy}, {x + dx, y - dy}, {x - dx, y + dy}, {x - dx, y - dy}};
      for (const auto& p : c)
        if (p[0] >= 0 && p[0] < s.width && p[1] >= 0 && p[1] < s.height) {
          for (int ch = 0; ch < 3; ++ch) t.Pixel(x, y)[ch] = s.Pixel(p[0], p[1])[ch];
          break;
        }
    }
  return t;
}

TEST(PreviewSpray, DisplacementFollowsTheReseededGenerator) {
  const PreviewBuffer crop = Grey(12, 9, [](int x, int y) { return x * 16 + y; });
  for (int radius : {1, 2, 3, 7, 40, 300}) {
    SCOPED_TRACE(radius);
    PreviewBuffer out, again;
    kp::RenderSprayPreview(crop, out, {radius});
    EXPECT_EQ(out.bytes, SprayReference(crop, radius).bytes);
    kp::RenderSprayPreview(crop, again, {radius});
    EXPECT_EQ(again.bytes, out.bytes);
    if (radius == 1) EXPECT_EQ(out.bytes, crop.bytes);
  }
  // Radius below 1 would divide by zero: it moves nothing.
  PreviewBuffer out;
  kp::RenderSprayPreview(crop, out, {0});
  EXPECT_EQ(out.bytes, crop.bytes);
}

std::vector<int> Weights(int direction, int s, int t) {
  const auto k = kp::BuildDirectionalKernel(direction, s, t);
  // An empty vector marks a combination with no kernel.
  if (!k) return {};
  EXPECT_EQ(k->size, 2 * s + 1);
  EXPECT_EQ(k->divisor, 1);
  return std::vector<int>(k->weights.begin(), k->weights.end());
}

TEST(DirectionalKernel, TheEightKernelsOfSensitivityOne) {
  // Directions 0..8 are laid out like a 3 x 3 grid with 4 as the centre. Direction d puts +1 on
  // cell d and -1 on the mirrored cell 8 - d.
  const std::vector<int> expected[9] = {
      {1, 0, 0, 0, 0, 0, 0, 0, -1}, {0, 1, 0, 0, 0, 0, 0, -1, 0}, {0, 0, 1, 0, 0, 0, -1, 0, 0},
      {0, 0, 0, 1, 0, -1, 0, 0, 0}, {},                           {0, 0, 0, -1, 0, 1, 0, 0, 0},
      {0, 0, -1, 0, 0, 0, 1, 0, 0}, {0, -1, 0, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 0, 0, 0, 1},
  };
  for (int d = 0; d < 9; ++d) EXPECT_EQ(Weights(d, 1, 1), expected[d]) << d;
}

TEST(DirectionalKernel, LargerExamplesAndTheCombinationsWithoutAKernel) {
  // "右下", s = 3, t = 2: -1 at (0,0), (1,1); +1 at (5,5), (6,6).
  std::vector<int> lowerRight(49, 0);
  lowerRight[0] = lowerRight[8] = -1;
  lowerRight[40] = lowerRight[48] = 1;
  EXPECT_EQ(Weights(8, 3, 2), lowerRight);
  // "上", s = 3, t = 3: +1 at rows 0..2 of column 3, -1 at rows 4..6.
  std::vector<int> up(49, 0);
  for (int r = 0; r < 3; ++r) up[static_cast<std::size_t>(r * 7 + 3)] = 1;
  for (int r = 4; r < 7; ++r) up[static_cast<std::size_t>(r * 7 + 3)] = -1;
  EXPECT_EQ(Weights(1, 3, 3), up);
  // "右", s = 2, t = 1: only (2,4) = +1 and (2,0) = -1.
  std::vector<int> right(25, 0);
  right[14] = 1;
  right[10] = -1;
  EXPECT_EQ(Weights(5, 2, 1), right);

  // No kernel exists for the centre direction, a direction outside 0..8, s outside 1..5, t of 0,
  // or t above s.
  for (const auto [d, s, t] : {std::tuple{4, 3, 2}, {-1, 3, 2}, {9, 3, 2}, {0, 1, 2}, {0, 1, 3}, {0, 2, 3},
                               {0, 0, 0}, {0, 6, 1}, {0, 3, 0}})
    EXPECT_FALSE(kp::BuildDirectionalKernel(d, s, t).has_value()) << d << " " << s << " " << t;

  // Every valid combination: t cells of each sign, centre 0, sum 0.
  for (int d = 0; d < 9; ++d)
    for (int s = 1; s <= 5; ++s)
      for (int t = 1; t <= s; ++t) {
        const std::vector<int> w = Weights(d, s, t);
        // For d = 4, Weights returns before its size checks, and the sign counts do not apply.
        if (d == 4) continue;
        int plus = 0, minus = 0;
        for (int v : w) {
          if (v > 0) ++plus;
          if (v < 0) ++minus;
        }
        EXPECT_EQ(plus, t);
        EXPECT_EQ(minus, t);
        // s * (2s + 1) + s is the centre cell; for s = 3 that is 3 * 7 + 3 = 24.
        EXPECT_EQ(w[static_cast<std::size_t>(s * (2 * s + 1) + s)], 0);
      }
}

TEST(OutlinePreview, EdgesFlatPatchesAndNoKernel) {
  // White above row 4, black from row 4 on, 8 x 8.
  const PreviewBuffer boundary = Grey(8, 8, [](int, int y) { return y < 4 ? 255 : 0; });
  PreviewBuffer up, down;
  // The three values are direction, sensitivity and strength, in BuildDirectionalKernel's order.
  kp::RenderOutlinePreview(boundary, up, {1, 1, 1});
  kp::RenderOutlinePreview(boundary, down, {7, 1, 1});
  for (int y = 1; y < 7; ++y) {
    // With "上" and s = 1, row y becomes row y - 1 minus row y + 1, clamped. Only rows 3 and 4
    // straddle the white-black boundary (255 - 0), and every other row gives 0. For "下" the
    // difference is negative or zero everywhere, so it is all black.
    const int expectedUp = (y == 3 || y == 4) ? 255 : 0;
    EXPECT_EQ(Row(up, y), (std::vector<int>{255, expectedUp, expectedUp, expectedUp, expectedUp, expectedUp,
                                            expectedUp, 255}))
        << y;
    EXPECT_EQ(Row(down, y), (std::vector<int>{255, 0, 0, 0, 0, 0, 0, 255})) << y;
  }
  EXPECT_EQ(Row(up, 0), std::vector<int>(8, 255));

  // A flat patch: black inside, a white border s pixels wide.
  const PreviewBuffer flat = Flat(12, 10, 70, 80, 90);
  PreviewBuffer out;
  kp::RenderOutlinePreview(flat, out, {0, 3, 2});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      // The zero-sum kernel turns the flat interior black, and a border s = 3 pixels wide stays
      // white.
      const bool inside = x >= 3 && x < 9 && y >= 3 && y < 7;
      EXPECT_EQ(out.Pixel(x, y)[2], inside ? 0 : 255);
    }
  // No kernel (strength above sensitivity, the centre): the crop as it is.
  kp::RenderOutlinePreview(boundary, out, {0, 1, 2});
  EXPECT_EQ(out.bytes, boundary.bytes);
  kp::RenderOutlinePreview(boundary, out, {4, 3, 2});
  EXPECT_EQ(out.bytes, boundary.bytes);
  kp::RenderOutlinePreview(boundary, out, {-1, 3, 2});
  EXPECT_EQ(out.bytes, boundary.bytes);
}

TEST(PreviewSweep, TinyAndOddSizesAtTheExtremeParameters) {
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 3}, {5, 4}, {11, 11}, {12, 13}, {24, 16}};
  const PreviewKernel pyramid = kp::PyramidPreviewKernel();
  const std::vector<std::pair<std::string, std::function<void(const PreviewBuffer&, PreviewBuffer&)>>> renderers = {
      {"pyramid x1", [&](auto& c, auto& o) { kp::ConvolvePreviewRepeated(c, o, {pyramid, 1}); }},
      {"pyramid x5", [&](auto& c, auto& o) { kp::ConvolvePreviewRepeated(c, o, {pyramid, 5}); }},
      {"inverted edge 11", [&](auto& c, auto& o) { kp::ConvolveInvertedPreview(c, o, *kp::BuildDirectionalKernel(8, 5, 5)); }},
      {"plain 3x3", [&](auto& c, auto& o) { kp::ConvolvePreview(c, o, One(0, 0, 1, 5)); }},
      {"metal 10", [&](auto& c, auto& o) { kp::RenderMetalPreview(c, o, {10, false}); }},
      {"metal 70 grey", [&](auto& c, auto& o) { kp::RenderMetalPreview(c, o, {70, true}); }},
      {"spray 1", [&](auto& c, auto& o) { kp::RenderSprayPreview(c, o, {1}); }},
      {"spray 15", [&](auto& c, auto& o) { kp::RenderSprayPreview(c, o, {15}); }},
      {"spray 300", [&](auto& c, auto& o) { kp::RenderSprayPreview(c, o, {300}); }},
      {"outline 1/1", [&](auto& c, auto& o) { kp::RenderOutlinePreview(c, o, {2, 1, 1}); }},
      {"outline 5/5", [&](auto& c, auto& o) { kp::RenderOutlinePreview(c, o, {6, 5, 5}); }},
  };
  for (const auto& [w, h] : sizes)
    for (const auto& [name, render] : renderers) {
      SCOPED_TRACE(name + " " + std::to_string(w) + "x" + std::to_string(h));
      const PreviewBuffer crop = Grey(w, h, [](int x, int y) { return (x * 37 + y * 101) & 255; });
      // Starting at 3 x 3 checks that each renderer resizes the output to the crop.
      PreviewBuffer out(3, 3);  // anything on entry
      render(crop, out);
      EXPECT_EQ(out.width, w);
      EXPECT_EQ(out.height, h);
      EXPECT_EQ(out.bytes.size(), crop.bytes.size());
    }
  PreviewBuffer empty, out;
  kp::ConvolvePreview(empty, out, pyramid);
  // An empty crop must give an empty output, not a white one.
  EXPECT_TRUE(out.Empty());
  kp::RenderSprayPreview(empty, out, {5});
  EXPECT_TRUE(out.Empty());
}

}  // namespace
