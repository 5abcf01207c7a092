// The tone family's preview renderers on small buffers with exact bytes, the
// histogram graph's columns, and the sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "effects/previews/tone_previews.h"
#include "platform/types.h"

namespace {

using kp::PreviewBuffer;

struct Bgr {
  int b, g, r;
  bool operator==(const Bgr&) const = default;
};

// One pixel per colour, in a row, repeated over `rows` rows.
PreviewBuffer Strip(const std::vector<Bgr>& colours, int rows = 2) {
  PreviewBuffer buf(static_cast<int>(colours.size()), rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < buf.width; ++x) {
      BYTE* p = buf.Pixel(x, y);
      p[0] = static_cast<BYTE>(colours[x].b);
      p[1] = static_cast<BYTE>(colours[x].g);
      p[2] = static_cast<BYTE>(colours[x].r);
    }
  return buf;
}
Bgr At(const PreviewBuffer& b, int x, int y = 1) {
  const BYTE* p = b.Pixel(x, y);
  return {p[0], p[1], p[2]};
}
Bgr Grey(int v) { return {v, v, v}; }

template <class Params, class Renderer>
PreviewBuffer Render(const PreviewBuffer& crop, const Params& params, Renderer render) {
  PreviewBuffer out = crop;
  render(crop, out, params);
  return out;
}

// in -> expected per column (blue, green, red).
struct ToneCase {
  kp::ToneParams params;
  std::vector<Bgr> in, expected;
};

TEST(PreviewTone, ContrastBrightnessPosterisationAndTwoLevels) {
  const ToneCase cases[] = {
      // Contrast 100: up to 100 black, from 155 white, 128 -> 28 x 255 / 55.
      {{1, 100}, {Grey(0), Grey(100), Grey(128), Grey(155), {101, 154, 255}}, {Grey(0), Grey(0), Grey(129), Grey(255), {4, 250, 255}}},
      // Contrast -100: the factor 255 / 455.
      {{1, -100}, {Grey(0), Grey(255), Grey(128)}, {Grey(56), Grey(198), Grey(127)}},
      // The neutral positions render nothing.
      {{1, 0}, {{1, 2, 3}}, {{1, 2, 3}}},
      {{2, 0}, {{1, 2, 3}}, {{1, 2, 3}}},
      {{2, 100}, {Grey(10), Grey(155), Grey(200)}, {Grey(110), Grey(255), Grey(255)}},
      {{2, -100}, {{50, 100, 150}}, {{0, 0, 50}}},
      {{3, 4}, {Grey(0), Grey(62), Grey(63), Grey(188), Grey(189), Grey(255)},
       {Grey(63), Grey(63), Grey(126), Grey(189), Grey(255), Grey(255)}},
      {{3, 2}, {Grey(0), Grey(126), Grey(127), Grey(255)}, {Grey(127), Grey(127), Grey(255), Grey(255)}},
      {{3, 10}, {Grey(0), Grey(224), Grey(225)}, {Grey(25), Grey(225), Grey(255)}},
      // Fewer than one level leaves the crop.
      {{3, 0}, {{1, 2, 3}}, {{1, 2, 3}}},
      // Luminance above the threshold turns white, else black.
      {{4, 128}, {Grey(129), Grey(127), {0, 0, 255}, {255, 255, 0}}, {Grey(255), Grey(0), Grey(0), Grey(255)}},
      {{4, 0}, {Grey(0), Grey(1)}, {Grey(0), Grey(255)}},
      {{9, 50}, {{1, 2, 3}}, {{1, 2, 3}}},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.params.mode << " value " << c.params.value);
    const PreviewBuffer out = Render(Strip(c.in), c.params, kp::RenderTonePreview);
    for (std::size_t x = 0; x < c.expected.size(); ++x) {
      const Bgr got = At(out, static_cast<int>(x));
      EXPECT_EQ(got, c.expected[x]) << "column " << x << ": " << got.b << "," << got.g << "," << got.r;
    }
  }
}

struct AdjustCase {
  kp::ColorAdjustParams params;
  std::vector<Bgr> in, expected;
};

TEST(PreviewColorAdjust, ModesOnKnownColours) {
  const AdjustCase cases[] = {
      {{1, 255, 0, 0}, {{10, 20, 0}, {30, 40, 200}}, {{10, 20, 255}, {30, 40, 255}}},
      {{1, -255, 5, -5}, {{10, 20, 250}}, {{5, 25, 0}}},
      // Cyan 10 lowers red by 30 and raises green and blue by 10.
      {{2, 10, 0, 0}, {{100, 100, 100}, {250, 250, 20}}, {{110, 110, 70}, {255, 255, 0}}},
      // Chroma -255 greys every pixel to its luminance.
      {{3, 0, -255, 0}, {{0, 0, 255}, {255, 255, 255}, {10, 200, 60}}, {Grey(76), Grey(255), Grey(137)}},
      // Half a turn of hue: pure red becomes cyan (green and blue within 1).
      {{3, 180, 0, 0}, {{0, 0, 255}}, {{153, 152, 0}}},
      // Brightness 50; a grey pushed past white keeps the round trip's last bit.
      {{6, 0, 0, 50}, {Grey(100), Grey(220)}, {Grey(150), {255, 254, 255}}},
      // Means 100, 50, 20 shifted to 128: red +28, green +78, blue +108.
      {{4, 128, 128, 128, 100, 50, 20}, {{0, 0, 0}, {200, 200, 250}}, {{108, 78, 28}, {255, 255, 255}}},
      // Gamma 1 is the identity; 5 brightens, 0.5 darkens; 0 and 255 stay.
      {{5, 10, 10, 10}, {{0, 128, 255}}, {{0, 128, 255}}},
      {{5, 50, 5, 10}, {{0, 128, 255}, {64, 64, 64}}, {{0, 64, 255}, {64, 16, 193}}},
      {{8, 100, 100, 100}, {{1, 2, 3}}, {{1, 2, 3}}},
  };
  for (const AdjustCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.params.mode << " " << c.params.p1 << "," << c.params.p2 << ","
                                    << c.params.p3);
    const PreviewBuffer out = Render(Strip(c.in), c.params, kp::RenderColorAdjustPreview);
    for (std::size_t x = 0; x < c.expected.size(); ++x) {
      const Bgr got = At(out, static_cast<int>(x));
      EXPECT_EQ(got, c.expected[x]) << "column " << x << ": " << got.b << "," << got.g << "," << got.r;
    }
  }
}

// All three at 0 keeps each channel or takes one off (the floating round trip
// truncates).
TEST(PreviewColorAdjust, NeutralHueShiftKeepsOrLowersByOne) {
  std::vector<Bgr> colours;
  for (int i = 0; i < 24; ++i) colours.push_back({(i * 37) % 256, (i * 91 + 13) % 256, (i * 53 + 200) % 256});
  const PreviewBuffer crop = Strip(colours);
  for (int mode : {3, 6, 7}) {
    const PreviewBuffer out = Render(crop, kp::ColorAdjustParams{mode, 0, 0, 0}, kp::RenderColorAdjustPreview);
    for (std::size_t i = 0; i < crop.bytes.size(); ++i) {
      const int d = crop.bytes[i] - out.bytes[i];
      EXPECT_TRUE(d == 0 || d == 1) << "mode " << mode << " byte " << i;
    }
  }
}

struct HistogramCase {
  kp::HistogramParams params;
  std::vector<Bgr> in, expected;
};

TEST(PreviewHistogram, LevelMappingPerChannel) {
  const HistogramCase cases[] = {
      {{0, 255, 0}, {{0, 17, 255}, {1, 2, 3}}, {{0, 17, 255}, {1, 2, 3}}},
      // Minimum 50: up to 50 black, 100 -> 50 x 255 / 205.
      {{50, 255, 0}, {Grey(50), Grey(100), Grey(255), Grey(20)}, {Grey(0), Grey(62), Grey(255), Grey(0)}},
      // Green only.
      {{50, 255, 2}, {Grey(20)}, {{20, 0, 20}}},
      {{50, 255, 1}, {Grey(20)}, {{20, 20, 0}}},
      {{50, 255, 3}, {Grey(20)}, {{0, 20, 20}}},
      // Equal ends: a threshold at the minimum.
      {{100, 100, 0}, {Grey(99), Grey(100), Grey(101)}, {Grey(0), Grey(0), Grey(255)}},
      {{255, 255, 0}, {Grey(255), Grey(0)}, {Grey(0), Grey(0)}},
      {{0, 0, 0}, {Grey(0), Grey(1)}, {Grey(0), Grey(255)}},
      // Maximum below minimum inverts.
      {{200, 50, 0}, {Grey(50), Grey(200), Grey(125), Grey(0), Grey(255)}, {Grey(255), Grey(0), Grey(127), Grey(255), Grey(0)}},
      // No channel: nothing.
      {{50, 100, -1}, {Grey(20)}, {Grey(20)}},
  };
  for (const HistogramCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.params.minValue << ".." << c.params.maxValue << " channel " << c.params.channel);
    const PreviewBuffer out = Render(Strip(c.in), c.params, kp::RenderHistogramPreview);
    for (std::size_t x = 0; x < c.expected.size(); ++x) {
      const Bgr got = At(out, static_cast<int>(x));
      EXPECT_EQ(got, c.expected[x]) << "column " << x << ": " << got.b << "," << got.g << "," << got.r;
    }
  }
}

TEST(PreviewHistogram, GraphColumns) {
  std::array<int, 256> red{}, green{}, blue{};
  // One colour (r 30, g 40, b 50) over 100 pixels.
  red[30] = green[40] = blue[50] = 100;
  auto tops = kp::HistogramColumnTops(red.data(), green.data(), blue.data(), 0, 126);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(tops[i], (i == 30 || i == 40 || i == 50) ? 0 : 126) << i;
  tops = kp::HistogramColumnTops(red.data(), green.data(), blue.data(), 1, 126);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(tops[i], i == 30 ? 0 : 126) << i;
  // Half the maximum reaches half way; 0 and 255 are drawn but not counted in
  // the maximum (so they reach the top).
  red[60] = 50;
  red[0] = 1000;
  tops = kp::HistogramColumnTops(red.data(), green.data(), blue.data(), 1, 126);
  EXPECT_EQ(tops[60], 63);
  EXPECT_EQ(tops[0], 0);
  // Only 0 and 255: no maximum, every column to the top, without dividing.
  std::array<int, 256> ends{};
  ends[0] = ends[255] = 7;
  tops = kp::HistogramColumnTops(ends.data(), ends.data(), ends.data(), 0, 126);
  for (int t : tops) EXPECT_EQ(t, 0);
  // No channel chosen: nothing drawn.
  tops = kp::HistogramColumnTops(red.data(), green.data(), blue.data(), -1, 126);
  for (int t : tops) EXPECT_EQ(t, 126);
  // Counts near the 32-bit limit do not overflow the sum.
  std::array<int, 256> big{};
  big[10] = big[20] = 2000000000;
  tops = kp::HistogramColumnTops(big.data(), big.data(), big.data(), 0, 100);
  EXPECT_EQ(tops[10], 0);
  EXPECT_EQ(tops[20], 0);
}

TEST(PreviewToneSweep, TinyAndOddSizesAtTheExtremeParameters) {
  const int sizes[][2] = {{0, 0}, {1, 1}, {1, 5}, {5, 1}, {3, 2}, {7, 5}, {24, 16}};
  for (const auto& s : sizes) {
    PreviewBuffer crop(s[0], s[1]);
    for (std::size_t i = 0; i < crop.bytes.size(); ++i) crop.bytes[i] = static_cast<BYTE>(i * 97 + 5);
    for (int mode = 0; mode <= 5; ++mode)
      for (int v : {-100, 0, 1, 2, 4, 10, 128, 255, 300}) {
        PreviewBuffer out = crop;
        kp::RenderTonePreview(crop, out, {mode, v});
        ASSERT_EQ(out.bytes.size(), crop.bytes.size());
      }
    for (int mode = 0; mode <= 8; ++mode)
      for (int v : {-255, -180, -25, 0, 5, 50, 128, 255}) {
        PreviewBuffer out = crop;
        kp::RenderColorAdjustPreview(crop, out, {mode, v, -v, v, 255, 0, 128});
        ASSERT_EQ(out.bytes.size(), crop.bytes.size());
      }
    for (int lo : {0, 50, 255})
      for (int hi : {0, 50, 255})
        for (int ch = -1; ch <= 4; ++ch) {
          PreviewBuffer out = crop;
          kp::RenderHistogramPreview(crop, out, {lo, hi, ch});
          ASSERT_EQ(out.bytes.size(), crop.bytes.size());
        }
  }
  std::array<int, 256> counts{};
  for (int h : {0, 1, 2, 500}) {
    const auto tops = kp::HistogramColumnTops(counts.data(), counts.data(), counts.data(), 0, h);
    EXPECT_TRUE(std::all_of(tops.begin(), tops.end(), [&](int t) { return t >= 0 && t <= std::max(h, 0); }));
  }
}

}  // namespace

namespace {

// A dark 9 x 9 crop with one bright (or, for the minimum, dark on bright)
// pixel at (4, 4); each shape spreads it over its offsets.
TEST(PreviewExtreme, ShapesSpreadOnePixel) {
  struct Case {
    int shape, radius;
    const char* rows[9];
  };
  const Case cases[] = {
      {1, 1, {".........", ".........", ".........", "...###...", "...###...", "...###...", ".........", ".........", "........."}},
      {7, 1, {".........", ".........", ".........", "....#....", "...###...", "....#....", ".........", ".........", "........."}},
      // The disc of radius 2: the 13 offsets with dx^2 + dy^2 <= 4.
      {0, 2, {".........", ".........", "....#....", "...###...", "..#####..", "...###...", "....#....", ".........", "........."}},
      {2, 2, {".........", ".........", "....#....", "...###...", "..#####..", "...###...", "....#....", ".........", "........."}},
      {3, 2, {".........", ".........", ".........", ".........", "..#####..", ".........", ".........", ".........", "........."}},
      {4, 1, {".........", ".........", ".........", "....#....", "....#....", "....#....", ".........", ".........", "........."}},
      // Rising to the right on the screen, then falling to the right.
      {5, 1, {".........", ".........", ".........", ".....#...", "....#....", "...#.....", ".........", ".........", "........."}},
      {6, 1, {".........", ".........", ".........", "...#.....", "....#....", ".....#...", ".........", ".........", "........."}},
      {8, 1, {".........", ".........", ".........", "...#.#...", "....#....", "...#.#...", ".........", ".........", "........."}},
  };
  for (const Case& c : cases) {
    for (const bool maximum : {true, false}) {
      SCOPED_TRACE(testing::Message() << "shape " << c.shape << (maximum ? " max" : " min"));
      const int bg = maximum ? 10 : 200, spot = maximum ? 200 : 10;
      PreviewBuffer crop(9, 9);
      for (auto& b : crop.bytes) b = static_cast<BYTE>(bg);
      BYTE* p = crop.Pixel(4, 4);
      p[0] = p[1] = p[2] = static_cast<BYTE>(spot);
      const PreviewBuffer out = Render(crop, kp::ExtremeParams{maximum, c.radius, c.shape}, kp::RenderExtremePreview);
      for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
          EXPECT_EQ(out.Pixel(x, y)[1], c.rows[y][x] == '#' ? spot : bg) << x << "," << y;
    }
  }
}

// At the edges only the neighbours inside count; a uniform crop stays.
TEST(PreviewExtreme, EdgesAndUniformCrops) {
  PreviewBuffer crop(5, 3);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) {
      BYTE* p = crop.Pixel(x, y);
      p[0] = p[1] = p[2] = static_cast<BYTE>(10 * x + y);
    }
  PreviewBuffer out = Render(crop, kp::ExtremeParams{true, 1, 1}, kp::RenderExtremePreview);
  EXPECT_EQ(out.Pixel(0, 0)[0], 11);  // (1, 1)
  EXPECT_EQ(out.Pixel(4, 2)[0], 42);
  out = Render(crop, kp::ExtremeParams{false, 20, 1}, kp::RenderExtremePreview);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(out.Pixel(x, 1)[2], 0);
  PreviewBuffer flat(6, 4);
  for (auto& b : flat.bytes) b = 77;
  for (int shape = 0; shape <= 8; ++shape)
    for (const bool maximum : {true, false})
      EXPECT_EQ(Render(flat, kp::ExtremeParams{maximum, 3, shape}, kp::RenderExtremePreview).bytes, flat.bytes);
  // No shape: nothing rendered.
  EXPECT_EQ(Render(crop, kp::ExtremeParams{true, 3, -1}, kp::RenderExtremePreview).bytes, crop.bytes);
}

// The fast path against the plain one, byte for byte.
TEST(PreviewExtremeSweep, TinyAndOddSizesAtTheExtremeParametersMatchTheReference) {
  const int sizes[][2] = {{0, 0}, {1, 1}, {1, 5}, {5, 1}, {3, 2}, {7, 5}, {24, 16}, {13, 21}};
  for (const auto& s : sizes) {
    PreviewBuffer crop(s[0], s[1]);
    for (std::size_t i = 0; i < crop.bytes.size(); ++i) crop.bytes[i] = static_cast<BYTE>((i * 2654435761u) >> 13);
    for (int shape = -1; shape <= 9; ++shape)
      for (int radius : {-1, 0, 1, 10, 20, 1000})
        for (const bool maximum : {true, false}) {
          PreviewBuffer out = crop, reference = crop;
          kp::RenderExtremePreview(crop, out, {maximum, radius, shape});
          kp::RenderExtremePreviewReference(crop, reference, {maximum, radius, shape});
          ASSERT_EQ(out.bytes, reference.bytes) << s[0] << "x" << s[1] << " shape " << shape << " r " << radius;
        }
  }
}

}  // namespace
