// Colour filter previews: the two-colour filter, the gradients and the
// fade-outs on a top-down thumbnail, and the choice of renderer per mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/previews/colour_filter_previews.h"
#include "support/preview_pictures.h"

using kptest::At;
using kptest::Rgb;

namespace {

// 9 x 8, every pixel different.
kp::PreviewBuffer Thumbnail() {
  // Each channel is worked out in int and narrowed by BYTE, so values past 255 wrap. At (8, 7) red
  // is 50 + 184 + 77 = 311, stored as 55, and blue is 136 + 217 = 353, stored as 97, giving (55,
  // 145, 97). At (0, 0) the pixel is (50, 200, 0), at (2, 3) it is (129, 195, 127) and at (0, 2)
  // it is (72, 214, 62); the probes below are traced from these.
  return kptest::MakeBuffer(9, 8, [](int x, int y) {
    return Rgb{BYTE(50 + 23 * x + 11 * y), BYTE(200 - 13 * x + 7 * y), BYTE(17 * x + 31 * y)};
  });
}

// Packs the two colours, the bias and a centre into the one parameter block every renderer takes;
// the two-colour, linear and fade-line cases pass a centre of 0, 0.
kp::ColourFilterPreviewParams Params(Rgb c1, Rgb c2, double bias, int cx, int cy) {
  kp::ColourFilterPreviewParams p;
  p.red1 = c1.r, p.green1 = c1.g, p.blue1 = c1.b;
  p.red2 = c2.r, p.green2 = c2.g, p.blue2 = c2.b;
  p.bias = bias;
  p.centreX = cx;
  p.centreY = cy;
  return p;
}

// One probed output pixel at (x, y), with the colour the renderer must leave there.
struct Expect {
  int x, y;
  Rgb want;
};

}  // namespace

TEST(ColourFilterPreviews, RenderersGiveThePartsBytes) {
  const struct {
    const char* name;
    // The function under test is stored as a pointer, so gradient and fade renderers sit in one
    // table with the same call shape.
    kp::ColourFilterRenderer render;
    Rgb c1, c2;
    double bias;
    int cx, cy;
    std::vector<Expect> expect;
  } cases[] = {
      {"two-colour white/black: the luminance",
       kp::RenderTwoColorFilterPreview,
       {255, 255, 255},
       {0, 0, 0},
       0.5,
       0,
       0,
       {{0, 0, {133, 133, 133}},
        {2, 3, {167, 167, 167}},
        {8, 7, {112, 112, 112}}}},
      {"two-colour black/white: its negative",
       kp::RenderTwoColorFilterPreview,
       {0, 0, 0},
       {255, 255, 255},
       0.5,
       0,
       0,
       {{0, 0, {122, 122, 122}},
        {2, 3, {87, 87, 87}},
        {8, 7, {142, 142, 142}}}},
      {"two-colour",
       kp::RenderTwoColorFilterPreview,
       {220, 180, 40},
       {10, 60, 200},
       0.5,
       0,
       0,
       {{0, 0, {119, 122, 116}},
        {2, 3, {148, 138, 94}},
        {8, 7, {102, 113, 129}}}},
      {"LR black 0.5: color1 left, color2 right, even mix between",
       kp::RenderGradationLRBlackBasePreview,
       {255, 0, 0},
       {0, 0, 255},
       0.5,
       0,
       0,
       {{0, 3, {165, 0, 0}},
        {4, 3, {84, 0, 84}},
        {8, 3, {0, 0, 97}}}},
      {"LR black, both white: the luminance, lighter where S has a fraction",
       kp::RenderGradationLRBlackBasePreview,
       {255, 255, 255},
       {255, 255, 255},
       0.3,
       0,
       0,
       {{0, 3, {198, 198, 198}},
        {1, 3, {233, 233, 233}},
        {4, 3, {169, 169, 169}}}},
      {"LR white 0.3",
       kp::RenderGradationLRWhiteBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       0.3,
       0,
       0,
       {{0, 3, {240, 223, 164}},
        {2, 3, {208, 208, 202}},
        {8, 3, {85, 120, 216}}}},
      {"TB black 0.7",
       kp::RenderGradationTBBlackBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       0.7,
       0,
       0,
       {{2, 0, {142, 116, 25}},
        {2, 3, {137, 122, 64}},
        {2, 7, {8, 52, 173}}}},
      {"TB white, both white: all white",
       kp::RenderGradationTBWhiteBasePreview,
       {255, 255, 255},
       {255, 255, 255},
       0.5,
       0,
       0,
       {{2, 0, {255, 255, 255}},
        {2, 3, {255, 255, 255}},
        {2, 7, {255, 255, 255}}}},
      {"circle black 1.0 at the centre",
       kp::RenderGradationCircleBlackBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.0,
       4,
       4,
       {{4, 4, {155, 127, 28}},
        {0, 0, {0, 23, 115}},
        {8, 7, {4, 26, 88}},
        {2, 3, {82, 83, 73}}}},
      {"circle white 0.5: extrapolated beyond R x 0.5",
       kp::RenderGradationCircleWhiteBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       0.5,
       4,
       4,
       {{4, 4, {244, 233, 192}},
        {0, 0, {10, 89, 255}},
        {8, 7, {1, 79, 255}},
        {2, 3, {178, 192, 230}}}},
      {"circle black, corner centre one past the edge",
       kp::RenderGradationCircleBlackBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.0,
       9,
       8,
       {{8, 7, {86, 73, 26}},
        {0, 0, {4, 31, 104}}}},
      {"centre-LR black 1.2",
       kp::RenderGradationCenterLRBlackBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.2,
       4,
       4,
       {{4, 0, {118, 96, 21}},
        {0, 5, {33, 58, 127}},
        {8, 2, {15, 27, 58}}}},
      {"centre-LR white 1.0",
       kp::RenderGradationCenterLRWhiteBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.0,
       4,
       4,
       {{4, 0, {238, 220, 155}},
        {0, 5, {189, 203, 240}},
        {8, 2, {93, 126, 218}}}},
      {"centre-TB black 1.0",
       kp::RenderGradationCenterTBBlackBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.0,
       4,
       4,
       {{0, 4, {152, 124, 27}},
        {3, 0, {5, 32, 106}},
        {5, 7, {45, 65, 116}}}},
      {"centre-TB white 0.8",
       kp::RenderGradationCenterTBWhiteBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       0.8,
       4,
       4,
       {{0, 4, {244, 231, 188}},
        {3, 0, {116, 150, 248}},
        {5, 7, {192, 204, 237}}}},
      {"square black 1.5 from the top-left",
       kp::RenderGradationSquareBlackBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.5,
       0,
       0,
       {{0, 0, {114, 93, 20}},
        {3, 5, {98, 97, 79}},
        {8, 7, {35, 44, 64}}}},
      {"square white 1.0 from beyond the bottom-right",
       kp::RenderGradationSquareWhiteBasePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.0,
       9,
       8,
       {{8, 7, {222, 205, 144}},
        {3, 5, {210, 215, 227}},
        {0, 0, {137, 161, 228}}}},
      {"fade right 0.5: picture left, color2 right",
       kp::RenderFadeOutRightPreview,
       {220, 180, 40},
       {10, 60, 200},
       0.5,
       0,
       0,
       {{0, 2, {72, 214, 62}},
        {4, 2, {87, 111, 165}},
        {8, 2, {10, 60, 200}}}},
      {"fade left 0.2: overshoot where S is truncated",
       kp::RenderFadeOutLeftPreview,
       {220, 180, 40},
       {10, 60, 200},
       0.2,
       0,
       0,
       {{0, 2, {16, 96, 255}},
        {4, 2, {133, 141, 144}},
        {8, 2, {0, 117, 211}}}},
      {"fade down 0.5",
       kp::RenderFadeOutDownPreview,
       {220, 180, 40},
       {10, 60, 200},
       0.5,
       0,
       0,
       {{3, 0, {138, 187, 59}},
        {3, 4, {88, 134, 220}},
        {3, 7, {11, 70, 233}}}},
      {"fade up 0.9: weight sum below 1 at the bottom row",
       kp::RenderFadeOutUpPreview,
       {220, 180, 40},
       {10, 60, 200},
       0.9,
       0,
       0,
       {{3, 0, {10, 63, 210}},
        {3, 4, {30, 79, 203}},
        {3, 7, {196, 210, 12}}}},
      {"fade circle 1.0: color2 from R on",
       kp::RenderFadeOutCirclePreview,
       {220, 180, 40},
       {10, 60, 200},
       1.0,
       4,
       4,
       {{4, 4, {186, 176, 192}},
        {0, 0, {4, 41, 226}},
        {8, 7, {10, 60, 200}}}},
      {"fade circle 0.5",
       kp::RenderFadeOutCirclePreview,
       {220, 180, 40},
       {10, 60, 200},
       0.5,
       4,
       4,
       {{4, 4, {186, 176, 192}},
        {3, 3, {71, 112, 175}},
        {0, 0, {0, 0, 255}}}},
  };
  // Built once; each case copies it into its own output, so no renderer sees another's result.
  const kp::PreviewBuffer thumb = Thumbnail();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output starts as a copy of the thumbnail, so a pixel a renderer left untouched would
    // still show the thumbnail value. This is how the fade-right probe at (0, 2) can equal the
    // thumbnail's (72, 214, 62).
    kp::PreviewBuffer out = thumb;
    c.render(thumb, out, Params(c.c1, c.c2, c.bias, c.cx, c.cy));
    for (const Expect& e : c.expect) {
      // Tags a failure with the probed coordinates, since each case has three or four probes.
      SCOPED_TRACE(std::to_string(e.x) + "," + std::to_string(e.y));
      EXPECT_EQ(At(out, e.x, e.y), e.want);
    }
  }
}

// Degenerate geometry on a flat grey 90 row: two columns at bias 0 or 1, and one column or one
// pixel. Worked numbers: c1 scaled by 90 / 255 is 200 -> 70.6 -> 70, 100 -> 35 and 40 -> 14. The
// lone-column even mix is (200 + 10) / 2 = 105 -> 37, then 80 -> 28 and 145 -> 51. The one-column
// fade averages the picture and c2: (90 + 10) / 2 = 50, then 75 and 170.
TEST(ColourFilterPreviews, ZeroWeightSumsGiveTheEndColours) {
  // A bias of 0 or 1 leaves an end column with no weight at all, a one-pixel
  // thumbnail both: the end column takes its own end's value, a lone column
  // the even mix, never a division by zero.
  const Rgb c1{200, 100, 40}, c2{10, 60, 250};
  // A flat grey source, so every luminance-based result reduces to a colour times 90 / 255.
  const Rgb src{90, 90, 90};
  const struct {
    const char* name;
    kp::ColourFilterRenderer render;
    int width;
    double bias;
    std::vector<Rgb> row;  // the result's row 0, left to right
  } cases[] = {
      // Grey 90 has luminance 90 (0.11 + 0.59 + 0.30 = 1 within a bit): c x 90 / 255.
      {"LR black, bias 0", kp::RenderGradationLRBlackBasePreview, 2, 0.0, {{70, 35, 14}, {3, 21, 88}}},
      {"LR black, bias 1", kp::RenderGradationLRBlackBasePreview, 2, 1.0, {{70, 35, 14}, {3, 21, 88}}},
      {"LR black, one column", kp::RenderGradationLRBlackBasePreview, 1, 0.5, {{37, 28, 51}}},
      {"fade right, bias 1", kp::RenderFadeOutRightPreview, 2, 1.0, {{90, 90, 90}, {10, 60, 250}}},
      {"fade left, bias 0", kp::RenderFadeOutLeftPreview, 2, 0.0, {{10, 60, 250}, {90, 90, 90}}},
      {"fade right, one column", kp::RenderFadeOutRightPreview, 1, 0.0, {{50, 75, 170}}},
      {"circle, one pixel: R is 0", kp::RenderGradationCircleBlackBasePreview, 1, 1.0, {{70, 35, 14}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case because the width changes; the height is always one row.
    const kp::PreviewBuffer thumb = kptest::MakeBuffer(c.width, 1, [&](int, int) { return src; });
    kp::PreviewBuffer out = thumb;
    // Every case uses centre 0, 0, including the one-pixel circle, whose single pixel is expected
    // to take c1 scaled by the grey.
    c.render(thumb, out, Params(c1, c2, c.bias, 0, 0));
    // Checks every column, with the column index streamed into the failure message.
    for (int x = 0; x < c.width; ++x) EXPECT_EQ(At(out, x, 0), c.row[x]) << x;
  }
}

// Maps each mode number to its renderer for a black base (1) and a white base (0), and to a centre
// taken from the 9 x 8 size. The middle is 9 / 2 = 4 and 8 / 2 = 4, a right or bottom corner sits
// one past the edge at 9 or 8, and a left or top one at 0.
TEST(ColourFilterPreviews, ModesPickTheirRendererAndCentre) {
  // Thumbnail 9 x 8: centre (4, 4); corners one past the edge.
  const struct {
    int mode;
    kp::ColourFilterRenderer black, white;  // by the base radio; equal when it does not matter
    // Expected centre, checked only on the black-base pick.
    int cx, cy;
  } cases[] = {
      {1, kp::RenderTwoColorFilterPreview, kp::RenderTwoColorFilterPreview, 0, 0},
      {2, kp::RenderGradationLRBlackBasePreview, kp::RenderGradationLRWhiteBasePreview, 0, 0},
      {3, kp::RenderGradationTBBlackBasePreview, kp::RenderGradationTBWhiteBasePreview, 0, 0},
      {4, kp::RenderGradationCircleBlackBasePreview, kp::RenderGradationCircleWhiteBasePreview, 4, 4},
      {5, kp::RenderGradationCircleBlackBasePreview, kp::RenderGradationCircleWhiteBasePreview, 9, 8},
      {6, kp::RenderGradationCircleBlackBasePreview, kp::RenderGradationCircleWhiteBasePreview, 0, 8},
      {7, kp::RenderGradationCenterLRBlackBasePreview, kp::RenderGradationCenterLRWhiteBasePreview, 4, 4},
      {8, kp::RenderGradationCenterTBBlackBasePreview, kp::RenderGradationCenterTBWhiteBasePreview, 4, 4},
      {9, kp::RenderGradationCircleBlackBasePreview, kp::RenderGradationCircleWhiteBasePreview, 9, 0},
      {10, kp::RenderGradationCircleBlackBasePreview, kp::RenderGradationCircleWhiteBasePreview, 0, 0},
      {11, kp::RenderGradationSquareBlackBasePreview, kp::RenderGradationSquareWhiteBasePreview, 9, 8},
      {12, kp::RenderGradationSquareBlackBasePreview, kp::RenderGradationSquareWhiteBasePreview, 9, 0},
      {13, kp::RenderGradationSquareBlackBasePreview, kp::RenderGradationSquareWhiteBasePreview, 0, 8},
      {14, kp::RenderGradationSquareBlackBasePreview, kp::RenderGradationSquareWhiteBasePreview, 0, 0},
      {15, kp::RenderGradationSquareBlackBasePreview, kp::RenderGradationSquareWhiteBasePreview, 4, 4},
      {16, kp::RenderTwoColorFilterPreview, kp::RenderTwoColorFilterPreview, 0, 0},
      {17, kp::RenderTwoColorFilterPreview, kp::RenderTwoColorFilterPreview, 0, 0},
      {18, kp::RenderTwoColorFilterPreview, kp::RenderTwoColorFilterPreview, 0, 0},
      {19, kp::RenderFadeOutRightPreview, kp::RenderFadeOutRightPreview, 0, 0},
      {20, kp::RenderFadeOutDownPreview, kp::RenderFadeOutDownPreview, 0, 0},
      {21, kp::RenderFadeOutCirclePreview, kp::RenderFadeOutCirclePreview, 4, 4},
      {22, kp::RenderFadeOutLeftPreview, kp::RenderFadeOutLeftPreview, 0, 0},
      {23, kp::RenderFadeOutUpPreview, kp::RenderFadeOutUpPreview, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Base 1 is black, 0 white, and -1 means no base chosen.
    const kp::ColourFilterPreviewChoice black = kp::PickColourFilterPreview(c.mode, 1, 9, 8);
    const kp::ColourFilterPreviewChoice white = kp::PickColourFilterPreview(c.mode, 0, 9, 8);
    const kp::ColourFilterPreviewChoice none = kp::PickColourFilterPreview(c.mode, -1, 9, 8);
    EXPECT_EQ(black.render, c.black);
    EXPECT_EQ(white.render, c.white);
    EXPECT_EQ(black.centreX, c.cx);
    EXPECT_EQ(black.centreY, c.cy);
    // Only the gradients look at the base; without one they render nothing.
    const bool gradient = c.mode >= 2 && c.mode <= 15;
    // Non-gradient modes ignore the base, so even -1 must give the black pick's renderer, while
    // modes 2 to 15 give none.
    EXPECT_EQ(none.render, gradient ? nullptr : c.black);
  }
  // Mode numbers outside 1 to 23 yield no renderer, checked with a white base.
  for (int mode : {0, 24, -1}) EXPECT_EQ(kp::PickColourFilterPreview(mode, 0, 9, 8).render, nullptr) << mode;
}

// Every renderer picked for modes 1 to 23 runs over the sweep sizes and biases from -0.5 to 3.0;
// the only check is that the output keeps the thumbnail's byte count. Then one renderer gets a
// centre near the int limits and a 1 x 1 output.
TEST(ColourFilterPreviews, SweepOfSizesAndExtremes) {
  std::vector<kp::ColourFilterRenderer> renderers;
  for (int mode = 1; mode <= 23; ++mode)
    for (int base : {0, 1})
      if (auto r = kp::PickColourFilterPreview(mode, base, 1, 1).render) renderers.push_back(r);
  // The pick is made again for each size, so corner centres follow each width and height.
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    const kp::PreviewBuffer thumb = kptest::BusyBuffer(w, h);
    for (int mode = 1; mode <= 23; ++mode) {
      for (int base : {0, 1}) {
        for (double bias : {-0.5, 0.0, 0.01, 0.5, 1.0, 1.5, 3.0}) {
          const kp::ColourFilterPreviewChoice choice = kp::PickColourFilterPreview(mode, base, w, h);
          // Skips a pick that has no renderer.
          if (!choice.render) continue;
          kp::PreviewBuffer out = thumb;
          // Black and white put every channel at its two ends.
          choice.render(thumb, out, Params({0, 0, 0}, {255, 255, 255}, bias, choice.centreX, choice.centreY));
          // ASSERT rather than EXPECT, so a size mismatch ends the test at once instead of
          // repeating for every remaining mode and bias.
          ASSERT_EQ(out.bytes.size(), thumb.bytes.size());
        }
      }
    }
    // A far-away centre and an output of another size.
    kp::PreviewBuffer other(1, 1);
    // A centre at plus and minus 2,000,000,000 puts distances far beyond the picture, and the 1 x
    // 1 output differs from the thumbnail. The check below expects the output to come back with
    // the thumbnail's width.
    kp::RenderGradationCircleWhiteBasePreview(thumb, other, Params({1, 2, 3}, {4, 5, 6}, 1.0, -2000000000, 2000000000));
    EXPECT_EQ(other.width, w);
  }
}
