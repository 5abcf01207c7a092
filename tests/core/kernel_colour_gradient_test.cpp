// Colour gradients: the per-position formulas and the twelve kernels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/kernels/gradient_formulas.h"
#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"

using kptest::GetPixel;
using kptest::Grey;
using kptest::Ref;
using kptest::Rgb;
namespace gr = kp::gradient;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

TEST(GradientFormulas, LinearWeightsKeepTheTruncatedSum) {
  struct Case {
    int pos, size;
    double bias, wa, wb, divisor;
  };
  const Case cases[] = {
      {5, 11, 0.5, 2.5, 2.5, 5},     // the middle of width 11: a plain mean
      {0, 100, 0.5, 0, 49.5, 49},    // 49.5 truncated to 49
      {50, 100, 0.3, 35, 14.7, 49},  // 35 + 14.7 truncated
      {99, 100, 0.5, 49.5, 0, 49},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    const gr::Weights w = gr::Linear(c.pos, c.size, c.bias);
    EXPECT_DOUBLE_EQ(w.wa, c.wa);
    EXPECT_DOUBLE_EQ(w.wb, c.wb);
    EXPECT_EQ(w.divisor, c.divisor);
  }
}

TEST(GradientFormulas, ZeroWeightSumsAreGuarded) {
  struct Case {
    const char* name;
    int pos, size;
    double bias;
    double startShare;  // share of the start colour in the mixed value
  };
  const Case cases[] = {
      {"left column, bias 0", 0, 10, 0.0, 1.0},
      {"right column, bias 1", 9, 10, 1.0, 0.0},
      {"one position", 0, 1, 0.5, 0.5},
      {"sum below 1: exact sum", 0, 10, 0.05, 1.0},
      {"sum below 1 at the far end", 9, 10, 0.95, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gr::Weights w = gr::Linear(c.pos, c.size, c.bias);
    ASSERT_NE(w.divisor, 0.0);
    EXPECT_DOUBLE_EQ(gr::Mix(0.0, 200.0, w), 200.0 * c.startShare);
  }
}

TEST(GradientFormulas, CornerRadiiAndTheCentre) {
  // Bottom-right centre of 7 x 5: the top-left pixel lies 7.21 away.
  EXPECT_EQ(gr::CornerRadius(gr::Shape::Circle, 6, 0, 7, 5), 7);
  EXPECT_EQ(gr::CornerRadius(gr::Shape::Circle, 50, 50, 101, 101), 70);
  EXPECT_EQ(gr::CornerRadius(gr::Shape::Columns, 2, 0, 9, 3), 6);
  EXPECT_EQ(gr::CornerRadius(gr::Shape::Rows, 0, 1, 9, 3), 1);
  EXPECT_EQ(gr::CornerRadius(gr::Shape::Square, 3, 1, 9, 3), 5);
  EXPECT_DOUBLE_EQ(gr::Distance(gr::Shape::Square, -3, 2), 3.0);
  // One pixel at its own centre: R is 0 and the pixel takes the centre colour.
  const gr::RadialField one(gr::Shape::Circle, 0, 0, 1.0, 1, 1);
  EXPECT_EQ(one.Radius(), 0);
  EXPECT_DOUBLE_EQ(gr::Mix(10.0, 200.0, one.At(0, 0)), 200.0);
}

TEST(ColourGradient, LinearWorkedExamples) {
  struct Case {
    const char* name;
    int width;
    double bias;
    COLORREF end, start;
    int grey, x;
    Rgb want;
  };
  const Case cases[] = {
      // Column 5 of width 11 at bias 0.5: the plain mean of the two colours.
      {"mean", 11, 0.5, RGB(200, 40, 0), RGB(10, 250, 255), 255, 5, {105, 145, 127}},
      // The truncated sum 49 of 49.5 lightens a grey of 100 to 101.
      {"truncated sum", 100, 0.5, kWhite, kWhite, 100, 0, {101, 101, 101}},
      {"truncated sum, white", 100, 0.5, kWhite, kWhite, 255, 0, {255, 255, 255}},
      // bias 0.3, x = 50: (35 end + 14.7 start) / 49.
      {"bias 0.3", 100, 0.3, RGB(200, 40, 0), RGB(10, 250, 255), 255, 50, {145, 103, 76}},
      // The ends hold the start (left) and end (right) colours.
      {"left column", 11, 0.5, RGB(200, 40, 0), RGB(10, 250, 255), 255, 0, {10, 250, 255}},
      {"right column", 11, 0.5, RGB(200, 40, 0), RGB(10, 250, 255), 255, 10, {200, 40, 0}},
      {"black source", 11, 0.5, RGB(200, 40, 0), RGB(10, 250, 255), 0, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = kptest::SolidWithSource(c.width, 2, Grey(c.grey));
    img->GradationLRBlackBase(c.end, c.start, c.bias);
    EXPECT_EQ(GetPixel(img->pixels, c.width, c.x, 0), c.want);
    EXPECT_EQ(GetPixel(img->pixels, c.width, c.x, 1), c.want);
  }
}

TEST(ColourGradient, GreyLuminanceLosesTheLastBit) {
  // Two white colours at bias 0.5 on width 11 mix to exactly 255 everywhere.
  const int greys[] = {1, 2, 4, 5, 23, 255};
  const int want[] = {0, 1, 3, 4, 23, 255};
  auto img = kptest::WithSource(11, 6, [&](int, int row) { return Grey(greys[row]); });
  img->GradationLRBlackBase(kWhite, kWhite, 0.5);
  for (int row = 0; row < 6; ++row)
    for (int x = 0; x < 11; ++x) EXPECT_EQ(GetPixel(img->pixels, 11, x, row), Grey(want[row])) << x << "," << row;
}

TEST(ColourGradient, WhiteBaseTruncatesAfterTheInversion) {
  // Column 5 of width 11: the mean of the inverted colours, shaded by the
  // inverted luminance and inverted back. 255 minus the black-base byte of
  // the inverted inputs would give 164, 189, 178 for the grey 100.
  struct Case {
    int grey;
    Rgb want;
  };
  const Case cases[] = {{100, {163, 188, 177}}, {37, {126, 160, 146}}, {180, {210, 222, 217}}, {255, {255, 255, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grey);
    auto img = kptest::SolidWithSource(11, 1, Grey(c.grey));
    img->GradationLRWhiteBase(RGB(200, 40, 0), RGB(10, 250, 255), 0.5);
    EXPECT_EQ(GetPixel(img->pixels, 11, 5, 0), c.want);
  }
  // A black source takes the full gradient colour.
  auto black = kptest::SolidWithSource(11, 1, Grey(0));
  black->GradationLRWhiteBase(RGB(200, 40, 0), RGB(10, 250, 255), 0.5);
  EXPECT_EQ(GetPixel(black->pixels, 11, 0, 0), (Rgb{10, 250, 255}));
  EXPECT_EQ(GetPixel(black->pixels, 11, 10, 0), (Rgb{200, 40, 0}));
}

TEST(ColourGradient, TopToBottomStartsAtTheTopLine) {
  auto img = kptest::SolidWithSource(3, 11, Grey(255));
  img->GradationTBBlackBase(RGB(200, 40, 0), RGB(10, 250, 255), 0.5);
  EXPECT_EQ(GetPixel(img->pixels, 3, 1, 10), (Rgb{10, 250, 255}));  // top line: start
  EXPECT_EQ(GetPixel(img->pixels, 3, 1, 0), (Rgb{200, 40, 0}));     // bottom line: end
  EXPECT_EQ(GetPixel(img->pixels, 3, 2, 5), (Rgb{105, 145, 127}));
}

TEST(ColourGradient, CentredWorkedExamples) {
  const COLORREF outer = RGB(30, 200, 120);
  const COLORREF centre = RGB(220, 10, 90);
  // 右下中心の円: the centre colour at the bottom-right pixel; the top-left
  // pixel lies at 7.21 > R = 7 and overshoots the outer colour.
  auto circle = kptest::SolidWithSource(7, 5, Grey(255));
  circle->GradationCircleBlackBase(outer, centre, 6, 0, 1.0);
  EXPECT_EQ(GetPixel(circle->pixels, 7, 6, 0), (Rgb{220, 10, 90}));
  EXPECT_EQ(GetPixel(circle->pixels, 7, 0, 4), (Rgb{24, 205, 120}));

  // spread 0.5 at 0.75 R (R = 8, x = 6): C = 1.5 outer - 0.5 centre =
  // (382.5, 120, -100), clamped only after the scaling by the luminance.
  struct Case {
    int grey;
    Rgb want;
  };
  for (const Case& c : {Case{100, {150, 47, 0}}, Case{255, {255, 120, 0}}}) {
    auto img = kptest::SolidWithSource(9, 2, Grey(c.grey));
    img->GradationCenterLRBlackBase(RGB(255, 100, 0), RGB(0, 60, 200), 0, 0.5);
    EXPECT_EQ(GetPixel(img->pixels, 9, 6, 1), c.want) << c.grey;
  }

  // Centre line across rows: the centre row takes the centre colour, the
  // farthest rows the outer colour.
  auto rows = kptest::SolidWithSource(4, 9, Grey(255));
  rows->GradationCenterTBBlackBase(outer, centre, 4, 1.0);
  EXPECT_EQ(GetPixel(rows->pixels, 4, 3, 4), (Rgb{220, 10, 90}));
  EXPECT_EQ(GetPixel(rows->pixels, 4, 0, 0), (Rgb{30, 200, 120}));
  EXPECT_EQ(GetPixel(rows->pixels, 4, 2, 8), (Rgb{30, 200, 120}));

  // Square distance: the whole ring at distance 2 of a 5 x 5 picture is outer.
  auto square = kptest::SolidWithSource(5, 5, Grey(255));
  square->GradationSquareBlackBase(outer, centre, 2, 2, 1.0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GetPixel(square->pixels, 5, i, 0), (Rgb{30, 200, 120}));
    EXPECT_EQ(GetPixel(square->pixels, 5, 4, i), (Rgb{30, 200, 120}));
  }
  EXPECT_EQ(GetPixel(square->pixels, 5, 2, 2), (Rgb{220, 10, 90}));
}

TEST(ColourGradient, DegenerateSizesGetDefinedColours) {
  const COLORREF a = RGB(200, 40, 0);
  const COLORREF b = RGB(10, 250, 255);
  // One column: both linear weights vanish and the two colours mix evenly.
  auto column = kptest::SolidWithSource(1, 3, Grey(255));
  column->GradationLRBlackBase(a, b, 0.5);
  EXPECT_EQ(GetPixel(column->pixels, 1, 0, 1), (Rgb{105, 145, 127}));
  // bias 0: the left column keeps the start colour, the rest is the end colour.
  auto bias0 = kptest::SolidWithSource(5, 1, Grey(255));
  bias0->GradationLRBlackBase(a, b, 0.0);
  EXPECT_EQ(GetPixel(bias0->pixels, 5, 0, 0), (Rgb{10, 250, 255}));
  EXPECT_EQ(GetPixel(bias0->pixels, 5, 3, 0), (Rgb{200, 40, 0}));
  // One pixel: R is 0, the pixel takes the centre colour, on either base.
  auto one = kptest::SolidWithSource(1, 1, Grey(255));
  one->GradationCircleBlackBase(a, b, 0, 0, 1.0);
  EXPECT_EQ(GetPixel(one->pixels, 1, 0, 0), (Rgb{10, 250, 255}));
  auto oneWhite = kptest::SolidWithSource(1, 1, Grey(0));
  oneWhite->GradationSquareWhiteBase(a, b, 0, 0, 1.0);
  EXPECT_EQ(GetPixel(oneWhite->pixels, 1, 0, 0), (Rgb{10, 250, 255}));
}

TEST(ColourGradient, FrameRowsAndLayers) {
  kptest::FakeHost host;
  host.pos = 7;
  auto img = kptest::SolidWithSource(6, 4, Grey(255));
  CKpImage::FreeLayer(img->pixels);
  img->GradationCircleWhiteBase(kWhite, 0, 3, 2, 1.0);
  // One row step per row from where the display stood; pixels made anew
  // with zero fill bytes.
  EXPECT_EQ(host.pos, 11);
  ASSERT_NE(img->pixels, nullptr);
  EXPECT_TRUE(kptest::FillBytesAre(img->pixels, 6, 4, 0));
  EXPECT_EQ(GetPixel(img->pixels, 6, 0, 0), Grey(255));

  // Without a source there is nothing to read: no row, no layer.
  CKpImage bare;
  bare.width = 3;
  bare.height = 2;
  bare.bytesPerPixel = 3;
  bare.GradationLRBlackBase(kWhite, kWhite, 0.5);
  EXPECT_EQ(bare.pixels, nullptr);
  EXPECT_EQ(host.pos, 11);
}

TEST(KernelSweep, ColourGradients) {
  using Run = std::function<void(CKpImage&)>;
  std::vector<kptest::SweepCase> cases;
  const COLORREF a = RGB(250, 20, 100);
  const COLORREF b = 0xFF00FF80;  // the top byte is ignored
  for (double bias : {0.0, 0.5, 1.0}) {
    const std::string tag = " bias " + std::to_string(bias);
    cases.push_back({"LR black" + tag, [=](CKpImage& i) { i.GradationLRBlackBase(a, b, bias); }, {}});
    cases.push_back({"LR white" + tag, [=](CKpImage& i) { i.GradationLRWhiteBase(a, b, bias); }, {}});
    cases.push_back({"TB black" + tag, [=](CKpImage& i) { i.GradationTBBlackBase(a, b, bias); }, {}});
    cases.push_back({"TB white" + tag, [=](CKpImage& i) { i.GradationTBWhiteBase(a, b, bias); }, {}});
  }
  for (double spread : {0.5, 1.0, 1.5}) {
    const std::string tag = " spread " + std::to_string(spread);
    // Centre and far corner, as the commands pass them.
    const Run runs[] = {
        [=](CKpImage& i) { i.GradationCircleBlackBase(a, b, i.width / 2, i.height / 2, spread); },
        [=](CKpImage& i) { i.GradationCircleWhiteBase(a, b, i.width - 1, i.height - 1, spread); },
        [=](CKpImage& i) { i.GradationCenterLRBlackBase(a, b, i.width / 2, spread); },
        [=](CKpImage& i) { i.GradationCenterLRWhiteBase(a, b, 0, spread); },
        [=](CKpImage& i) { i.GradationCenterTBBlackBase(a, b, i.height / 2, spread); },
        [=](CKpImage& i) { i.GradationCenterTBWhiteBase(a, b, i.height - 1, spread); },
        [=](CKpImage& i) { i.GradationSquareBlackBase(a, b, i.width - 1, 0, spread); },
        [=](CKpImage& i) { i.GradationSquareWhiteBase(a, b, i.width / 2, i.height / 2, spread); },
    };
    int n = 0;
    for (const Run& r : runs) cases.push_back({"centred " + std::to_string(n++) + tag, r, {}});
  }
  kptest::RunKernelSweep(cases);
}
