// The blind dialog's preview ramps on small buffers with exact bytes, the
// crossed renderers, and the sweep.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "effects/previews/blind_previews.h"
#include "support/preview_buffers.h"

namespace {

using kp::BlindParams;
using kp::PreviewBuffer;
using Renderer = void (*)(const PreviewBuffer&, PreviewBuffer&, const BlindParams&);

PreviewBuffer Mid(int w, int h) { return kptest::Grey(w, h, [](int, int) { return 128; }); }

// Offset of channel 0 at (x, y) against mid grey 128.
int OffsetAt(const PreviewBuffer& b, int x, int y) { return int(b.Pixel(x, y)[0]) - 128; }

TEST(BlindPreview, OneRampFollowsItsPhaseTable) {
  // Width 10, factor 3.0: phases 0..9 give -15 .. 12 in steps of 3.
  const std::vector<int> ramp10 = {-15, -12, -9, -6, -3, 0, 3, 6, 9, 12};
  struct Case {
    Renderer render;
    int x, y;      // pixel on a 24 x 16 crop
    int phase;     // worked out from the renderer's phase rule
  };
  const Case cases[] = {
      {kp::RenderBlindHorizontalPreview, 5, 0, 0},
      {kp::RenderBlindHorizontalPreview, 20, 13, 3},
      {kp::RenderBlindVerticalPreview, 0, 9, 0},
      {kp::RenderBlindVerticalPreview, 17, 2, 7},
      // (x + (h - 1 - y)) % 10
      {kp::RenderBlindLeftDiagonalPreview, 0, 15, 0},
      {kp::RenderBlindLeftDiagonalPreview, 3, 4, (3 + 11) % 10},
      // ((w - 1 - x) + (h - 1 - y)) % 10
      {kp::RenderBlindRightDiagonalPreview, 23, 15, 0},
      {kp::RenderBlindRightDiagonalPreview, 2, 1, (21 + 14) % 10},
  };
  const PreviewBuffer crop = Mid(24, 16);
  for (const Case& c : cases) {
    PreviewBuffer out = crop;
    c.render(crop, out, BlindParams{10, 3.0, 0.0});
    EXPECT_EQ(OffsetAt(out, c.x, c.y), ramp10[std::size_t(c.phase)]) << c.x << "," << c.y;
    // All three channels take the same offset.
    EXPECT_EQ(out.Pixel(c.x, c.y)[1], out.Pixel(c.x, c.y)[0]);
    EXPECT_EQ(out.Pixel(c.x, c.y)[2], out.Pixel(c.x, c.y)[0]);
  }
}

TEST(BlindPreview, StartOddNegativeAndSaturatingSlats) {
  const PreviewBuffer crop = Mid(24, 16);
  PreviewBuffer out;
  // Start values: width 30, factor 3.0 -> -45 at phase 0; phase 23 -> trunc(3 * 8) = 24.
  kp::RenderBlindVerticalPreview(crop, out, BlindParams{30, 3.0, 0.0});
  EXPECT_EQ(OffsetAt(out, 0, 0), -45);
  EXPECT_EQ(OffsetAt(out, 23, 0), 24);
  // Odd width 11, factor 1.0: -5 .. 5, symmetric; phase 0 again at x 11 and 22.
  kp::RenderBlindVerticalPreview(crop, out, BlindParams{11, 1.0, 0.0});
  for (int x = 0; x < 24; ++x) EXPECT_EQ(OffsetAt(out, x, 3), x % 11 - 5) << x;
  // Negative factor: phase 0 is the lightest; factor 0.1 truncates toward zero.
  kp::RenderBlindVerticalPreview(crop, out, BlindParams{10, -0.3, 0.0});
  EXPECT_EQ(OffsetAt(out, 0, 0), 1);  // trunc(-0.3 * -5) = trunc(1.5)
  EXPECT_EQ(OffsetAt(out, 9, 0), -1);  // trunc(-0.3 * 4) = -1
  // Factor 25.5, width 150: saturates to 0 and 255 away from the middle.
  kp::RenderBlindVerticalPreview(crop, out, BlindParams{150, 25.5, 0.0});
  EXPECT_EQ(out.Pixel(0, 0)[0], 0);
  kp::RenderBlindHorizontalPreview(Mid(8, 150), out, BlindParams{150, 25.5, 0.0});
  EXPECT_EQ(out.Pixel(0, 149)[2], 255);
  EXPECT_EQ(OffsetAt(out, 0, 75), 0);
  EXPECT_EQ(OffsetAt(out, 0, 76), 25);
  // Factor 0 leaves the crop as it is.
  const PreviewBuffer pattern = kptest::Grey(13, 9, [](int x, int y) { return x * 17 + y * 5; });
  kp::RenderBlindLeftDiagonalPreview(pattern, out, BlindParams{10, 0.0, 0.0});
  EXPECT_EQ(out.bytes, pattern.bytes);
}

TEST(BlindPreview, CrossedRampsApplyTheSecondToTheClampedFirst) {
  const PreviewBuffer crop = Mid(24, 16);
  PreviewBuffer cross, one;
  // Second factor 0 is the first ramp alone; first factor 0 the second alone.
  kp::RenderBlindCrossPreview(crop, cross, BlindParams{10, 3.0, 0.0});
  kp::RenderBlindVerticalPreview(crop, one, BlindParams{10, 3.0, 0.0});
  EXPECT_EQ(cross.bytes, one.bytes);
  kp::RenderBlindCrossPreview(crop, cross, BlindParams{10, 0.0, 3.0});
  kp::RenderBlindHorizontalPreview(crop, one, BlindParams{10, 3.0, 0.0});
  EXPECT_EQ(cross.bytes, one.bytes);
  kp::RenderBlindDoubleDiagonalPreview(crop, cross, BlindParams{10, 3.0, 0.0});
  kp::RenderBlindLeftDiagonalPreview(crop, one, BlindParams{10, 3.0, 0.0});
  EXPECT_EQ(cross.bytes, one.bytes);
  kp::RenderBlindDoubleDiagonalPreview(crop, cross, BlindParams{10, 0.0, 3.0});
  kp::RenderBlindRightDiagonalPreview(crop, one, BlindParams{10, 3.0, 0.0});
  EXPECT_EQ(cross.bytes, one.bytes);
  // Clamping between the passes: 128 - 5 * 30 -> 0, then + 4 * 30 -> 120
  // (unclamped it would be 98).
  kp::RenderBlindCrossPreview(crop, cross, BlindParams{10, 30.0, 30.0});
  EXPECT_EQ(cross.Pixel(0, 9)[0], 120);
  // Both at once at factor 1: 128 - 5 + 4 at x 0, y 9.
  kp::RenderBlindCrossPreview(crop, cross, BlindParams{10, 1.0, 1.0});
  EXPECT_EQ(cross.Pixel(0, 9)[0], 128 - 5 + 4);
}

TEST(BlindPreview, SweepTinyAndOddSizesAtTheExtremeParameters) {
  const Renderer renderers[] = {kp::RenderBlindHorizontalPreview,   kp::RenderBlindVerticalPreview,
                                kp::RenderBlindLeftDiagonalPreview, kp::RenderBlindRightDiagonalPreview,
                                kp::RenderBlindCrossPreview,        kp::RenderBlindDoubleDiagonalPreview};
  const int sizes[][2] = {{0, 0}, {1, 1}, {1, 7}, {7, 1}, {3, 5}, {17, 9}, {151, 2}};
  const BlindParams params[] = {{10, -25.5, -25.5}, {30, 3.0, 3.0}, {150, 25.5, 25.5}, {0, 1.0, 1.0}, {-4, 2.0, 2.0}};
  for (Renderer r : renderers)
    for (const auto& s : sizes)
      for (const BlindParams& p : params) {
        const PreviewBuffer crop = kptest::Grey(s[0], s[1], [](int x, int y) { return (x * 31 + y * 7) & 255; });
        PreviewBuffer out = crop;
        r(crop, out, p);
        EXPECT_EQ(out.width, crop.width);
        EXPECT_EQ(out.height, crop.height);
        EXPECT_EQ(out.bytes.size(), crop.bytes.size());
      }
}

}  // namespace

namespace {

// Offset map of the button preview on a mid-grey w x h crop, rows top-down.
std::vector<std::string> ButtonMap(int w, int h, int border) {
  PreviewBuffer out;
  kp::RenderButtonPreview(Mid(w, h), out, kp::ButtonParams{border, 10, 20});
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const int o = OffsetAt(out, x, y);
      row += o == 10 ? 'L' : o == -10 ? 'R' : o == 20 ? 'T' : o == -20 ? 'B' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ButtonPreview, StripsAndCornerSquaresFollowTheRuleOrder) {
  // Border 0: unchanged. Border 1: column 0 and the bottom row only, the
  // corner pixel takes the left offset.
  EXPECT_EQ(ButtonMap(5, 3, 0), (std::vector<std::string>{".....", ".....", "....."}));
  EXPECT_EQ(ButtonMap(5, 3, 1), (std::vector<std::string>{"L....", "L....", "LBBBB"}));
  // Border 3 on 8 x 6: left and bottom 3 wide, right and top 2; corners split
  // on their diagonals, the diagonal going to the top or bottom strip.
  EXPECT_EQ(ButtonMap(8, 6, 3), (std::vector<std::string>{
                                    "LTTTTTTT",
                                    "LLTTTTTR",
                                    "LLL...RR",
                                    "LLBBBBBR",
                                    "LBBBBBBB",
                                    "LBBBBBBB",
                                }));
}

TEST(ButtonPreview, NegativeOffsetsInvertAndLargeBordersStaySafe) {
  PreviewBuffer out;
  kp::RenderButtonPreview(Mid(6, 4), out, kp::ButtonParams{2, -200, -255});
  EXPECT_EQ(out.Pixel(0, 1)[0], 0);    // left darkens
  EXPECT_EQ(out.Pixel(3, 3)[0], 255);  // bottom lightens
  for (const int b : {0, 1, 7, 1000})
    for (const auto& s : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {1, 9}, {9, 1}, {13, 7}}) {
      PreviewBuffer crop = Mid(s.first, s.second);
      kp::RenderButtonPreview(crop, out, kp::ButtonParams{b, 255, -255});
      EXPECT_EQ(out.bytes.size(), crop.bytes.size());
    }
}

}  // namespace
