/*
 * Checks CKpImage colour operations against worked pixels: channel offsets and brightness,
 * cyan/magenta/yellow shifts, shifts toward given channel means, hue/saturation/brightness, fill,
 * per-channel maximum, and square convolution with mirrored borders. WithSource builds a picture
 * together with its srcPixels copy. ChangeBrightness, ChangeHSB and Convolve write pixels from
 * srcPixels, and the Over operations work on overPixels. These need CopyPixelsToOver or a ToOver
 * call first; otherwise they post a message through the FakeHost and leave overChanged at 0. The
 * hue/saturation/brightness kernel is compared byte for byte with a per-pixel formula written out
 * in this file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;
using kptest::WithSource;

namespace {

// A 1 x 1 picture of one colour, with its source copy.
std::unique_ptr<CKpImage> OnePixel(Rgb c) { return WithSource(1, 1, [c](int, int) { return c; }); }

}  // namespace

TEST(ColourOps, ChannelOffsets) {
  auto img = WithSource(3, 2, [](int x, int) { return Rgb{BYTE(10 * x), 100, 200}; });
  kptest::MarkFillBytes(img->pixels, 3, 2);
  kptest::FakeHost host;
  // Red 10x + 300 clamps to 255 and blue 200 - 300 to 0 in every column, whatever the source red
  // was.
  img->ChangeRGB(300, 0, -300);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(img->pixels, 3, x, 1), (Rgb{255, 100, 0}));
  // The row fill bytes were marked beforehand; the check shows the operation wrote only pixel
  // bytes.
  EXPECT_TRUE(kptest::FillBytesAre(img->pixels, 3, 2));
  // Progress ends at 2 for this two-row picture.
  EXPECT_EQ(host.pos, 2);

  // Brightness starts again from the source, not from the ChangeRGB result: at x = 2 the source
  // (20, 100, 200) minus 15 gives (5, 85, 185).
  img->ChangeBrightness(-15);
  EXPECT_EQ(GetPixel(img->pixels, 3, 2, 0), (Rgb{5, 85, 185}));
}

TEST(ColourOps, CyanMagentaYellowShifts) {
  auto img = OnePixel({20, 100, 250});
  img->CopyPixelsToOver();
  // Cyan 10 on (20, 100, 250) drops red from 20 to 0, lifts green to 110 and clamps blue at 255.
  img->ChangeOverCyan(10);
  EXPECT_EQ(GetPixel(img->overPixels, 1, 0, 0), (Rgb{0, 110, 255}));
  EXPECT_EQ(img->overChanged, 1);

  auto one = OnePixel({20, 100, 250});
  // The ToOver form creates the over layer from the source itself, with no CopyPixelsToOver, and
  // leaves the source as it was.
  one->ChangeCMYToOver(10, 0, 0);
  EXPECT_EQ(GetPixel(one->overPixels, 1, 0, 0), (Rgb{0, 110, 255}));
  EXPECT_EQ(GetPixel(one->srcPixels, 1, 0, 0), (Rgb{20, 100, 250}));

  // Three clamped passes differ from one clamped pass.
  auto a = OnePixel({250, 10, 128});
  a->ChangeCMYToOver(5, 5, 0);
  auto b = OnePixel({250, 10, 128});
  b->CopyPixelsToOver();
  b->ChangeOverCMY(5, 5, 0);
  EXPECT_EQ(GetPixel(a->overPixels, 1, 0, 0), (Rgb{240, 0, 138}));
  EXPECT_EQ(GetPixel(b->overPixels, 1, 0, 0), (Rgb{240, 0, 138}));
  auto c = OnePixel({250, 100, 100});
  // The same settings go through both paths; only the clamping between chained passes separates
  // 255 from 245 in red.
  c->ChangeCMYToOver(-10, 0, -10);
  auto d = OnePixel({250, 100, 100});
  d->CopyPixelsToOver();
  d->ChangeOverCMY(-10, 0, -10);
  EXPECT_EQ(GetPixel(c->overPixels, 1, 0, 0), (Rgb{255, 80, 120}));
  EXPECT_EQ(GetPixel(d->overPixels, 1, 0, 0), (Rgb{245, 80, 120})) << "the first pass clamps red";
}

// Without an over layer each Over call posts a message naming itself. ChangeOverCMY posts three,
// all in ChangeOverRGB's name, so it goes through that function three times.
TEST(ColourOps, MissingOverLayerIsReported) {
  auto img = OnePixel({1, 2, 3});
  kptest::FakeHost host;
  img->ChangeOverHSB(0, 0, 0);
  img->ColorOverAverage(1, 2, 3);
  img->ChangeOverCMY(1, 1, 1);
  EXPECT_EQ(img->overChanged, 0);
  ASSERT_EQ(host.messages.size(), 5u);
  EXPECT_EQ(host.messages[0], "void CKpImage::ChangeOverHSB(short hue, short sat, short bri) overPixelsが存在しません。");
  EXPECT_EQ(host.messages[1], "void CKpImage::ColorOverAverage(BYTE red, BYTE green, BYTE blue) overPixelsが存在しません。");
  for (int i = 2; i < 5; ++i)
    EXPECT_EQ(host.messages[i], "void CKpImage::ChangeOverRGB(short red, short green, short blue) overPixelsが存在しません。");
}

TEST(ColourOps, ShiftTowardMean) {
  auto img = WithSource(2, 2, [](int x, int row) { return Rgb{BYTE(10 + x), BYTE(50 + row), 200}; });
  // Means 10 (10,11,10,11 -> 10), 50, 200.
  img->ColorAverageToOver(10, 50, 200);
  EXPECT_EQ(std::memcmp(img->overPixels, img->srcPixels, img->LayerBytes()), 0);
  // Targets 0, 60 and 255 shift the channels by -10, +10 and +55, so source (11, 51, 200) at (1,
  // 1) becomes (1, 61, 255).
  img->ColorAverageToOver(0, 60, 255);
  EXPECT_EQ(GetPixel(img->overPixels, 2, 1, 1), (Rgb{1, 61, 255}));
  // Works on the over layer as it now stands. Its means are 0 ((0 + 1 + 0 + 1) / 4 truncated), 60
  // and 255, so (0, 60, 255) at (0, 0) moves by +100, +40 and -155 to (100, 100, 100).
  img->ColorOverAverage(100, 100, 100);
  EXPECT_EQ(GetPixel(img->overPixels, 2, 0, 0), (Rgb{100, 100, 100}));
}

// Grey has no chroma, so a hue turn leaves it alone. Full desaturation leaves the luminance: 0.3 x
// 255 = 76.5 -> 76 for red and 0.11 x 255 = 28.05 -> 28 for blue. Brightness of plus or minus 300
// clamps to the ends.
TEST(ColourOps, HueSaturationBrightness) {
  const struct {
    Rgb in;
    short hue, sat, bri;
    Rgb want;
  } cases[] = {
      {{100, 100, 100}, 0, 0, 0, {100, 100, 100}},
      {{100, 100, 100}, 90, 0, 0, {100, 100, 100}},
      {{255, 0, 0}, 0, -255, 0, {76, 76, 76}},
      {{0, 0, 255}, 0, -255, 0, {28, 28, 28}},
      {{100, 100, 100}, 0, 0, 300, {255, 255, 255}},
      {{100, 100, 100}, 0, 0, -300, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto img = OnePixel(c.in);
    img->ChangeHSB(c.hue, c.sat, c.bri);
    EXPECT_EQ(GetPixel(img->pixels, 1, 0, 0), c.want) << c.hue << " " << c.sat << " " << c.bri;
  }
  // In place on the over layer gives the same as from the source.
  auto a = WithSource(4, 3, [](int x, int row) { return Rgb{BYTE(60 * x), BYTE(90 * row), BYTE(17 * x + 40)}; });
  a->CopyPixelsToOver();
  a->ChangeHSB(40, 30, -10);
  // The over layer was copied from pixels while they still held the source picture, so the
  // in-place run must reach the same bytes as ChangeHSB did from srcPixels.
  a->ChangeOverHSB(40, 30, -10);
  EXPECT_EQ(std::memcmp(a->pixels, a->overPixels, a->LayerBytes()), 0);
}

// One pixel in the luminance and colour-difference model, written out here
// apart from the kernel's: brightness moves Y, saturation the length of
// (C1, C2), hue its angle, wrapped once into 0..360.
Rgb PlainHsbPixel(Rgb p, short hue, short sat, short bri) {
  constexpr double kPlainPi = 3.14159265358979;
  const double R = p.r, G = p.g, B = p.b;
  const double Y = 0.3 * R + 0.59 * G + 0.11 * B;
  // C1 works out to R - Y and C2 to B - Y.
  const double C1 = 0.7 * R - 0.59 * G - 0.11 * B;
  const double C2 = 0.89 * B - 0.3 * R - 0.59 * G;
  const double y2 = std::clamp(Y + bri, 0.0, 255.0);
  // Chroma is the length of (C1, C2), moved by sat and clamped to 0..255.
  const double c = std::clamp(std::sqrt(C1 * C1 + C2 * C2) + sat, 0.0, 255.0);
  // B - Y lies on the cosine axis and R - Y on the sine axis, so red is rebuilt from the sine and
  // blue from the cosine below.
  double h = std::atan2(C1, C2) * 180.0 / kPlainPi + hue;
  if (h < 0) h += 360.0;
  if (h > 360) h -= 360.0;
  const double a = h * kPlainPi * 0.005555555555555556;  // 1/180
  // Truncates toward zero before clamping, so -0.7 becomes 0 and 255.9 becomes 255.
  const auto byte = [](double v) {
    const int t = static_cast<int>(v);
    return BYTE(t > 255 ? 255 : t < 0 ? 0 : t);
  };
  // Green follows from Y = 0.3R + 0.59G + 0.11B: with R - Y = c sin a and B - Y = c cos a, G - Y =
  // (-0.3 c sin a - 0.11 c cos a) / 0.59.
  return Rgb{byte(y2 + c * std::sin(a)),
             byte(y2 + c * (-0.3 * std::sin(a) - 0.11 * std::cos(a)) * 1.6949152542372883),  // 1/0.59
             byte(y2 + c * std::cos(a))};
}

// Every pixel through the formula by itself, as the plain reference.
void PlainHsb(const CKpImage& img, const BYTE* src, BYTE* dst, short hue, short sat, short bri) {
  // Writes only pixel positions of dst through SetPixel and leaves its other bytes as they were.
  for (int row = 0; row < img.height; ++row)
    for (int x = 0; x < img.width; ++x)
      SetPixel(dst, img.width, x, row, PlainHsbPixel(GetPixel(src, img.width, x, row), hue, sat, bri));
}

TEST(ColourOps, HueSaturationBrightnessMatchesThePlainForm) {
  // The dialog's defaults, ordinary values, the ends of its ranges and of
  // the 16-bit arguments.
  const struct {
    short hue, sat, bri;
  } settings[] = {{0, 0, 0},      {40, 30, -10}, {-180, -255, -255},      {180, 255, 255},
                  {-180, 255, 0}, {1, -1, 1},    {-32768, 32767, -32768}, {32767, -32768, 32767}};
  // Small pictures, and one of over two million pixels (about as many as a
  // large photograph has colours), whose first half scatters 1,049,600
  // distinct colours over the whole cube and whose second half repeats them
  // backwards.
  std::vector<std::unique_ptr<CKpImage>> pictures;
  for (auto [w, h] : kptest::SweepSizes()) pictures.push_back(kptest::PatternWithSource(w, h, w * 5 + h));
  const int w = 2048, h = 1025;
  const long long n = static_cast<long long>(w) * h;
  pictures.push_back(WithSource(w, h, [&](int x, int row) {
    const long long i = static_cast<long long>(row) * w + x;
    const unsigned k = static_cast<unsigned>(i < n / 2 ? i : n - 1 - i);
    const unsigned c = (k * 0x9E3779u + 0x123456u) & 0xFFFFFFu;  // odd factor: distinct k, distinct colours
    return Rgb{BYTE(c >> 16), BYTE(c >> 8), BYTE(c)};
  }));
  for (const auto& img : pictures) {
    // Zero-byte pictures from the sweep leave nothing to compare.
    if (img->LayerBytes() == 0) continue;
    const bool large = img->width == w;
    for (const auto& c : settings) {
      // The large picture takes the defaults and the corners of the ranges.
      if (large && (c.hue == 40 || c.hue == 1 || (c.sat == 255 && c.bri == 0) || c.hue == 32767)) continue;
      SCOPED_TRACE(std::to_string(img->width) + "x" + std::to_string(img->height) + " " + std::to_string(c.hue) + " " +
                   std::to_string(c.sat) + " " + std::to_string(c.bri));
      std::vector<BYTE> want(img->LayerBytes());
      // want starts as the current pixels, so bytes PlainHsb never writes, such as row fill bytes,
      // already match.
      std::memcpy(want.data(), img->pixels, want.size());
      PlainHsb(*img, img->srcPixels, want.data(), c.hue, c.sat, c.bri);
      img->ChangeHSB(c.hue, c.sat, c.bri);
      EXPECT_EQ(std::memcmp(img->pixels, want.data(), want.size()), 0);
      // In place on the over layer, from the same source.
      img->CopyPixelsToOver();
      // CopyPixelsToOver copies pixels, which now hold the ChangeHSB result, so the over layer is
      // reset to the source before the in-place run.
      std::memcpy(img->overPixels, img->srcPixels, want.size());
      img->ChangeOverHSB(c.hue, c.sat, c.bri);
      EXPECT_EQ(std::memcmp(img->overPixels, want.data(), want.size()), 0);
    }
  }
}

TEST(KernelSweep, HueSaturationBrightness) {
  // Sends the default, extreme and over-layer HSB calls through the shared kernel sweep.
  kptest::RunKernelSweep({
      {"ChangeHSB defaults", [](CKpImage& i) { i.ChangeHSB(0, 0, 0); }, {}},
      {"ChangeHSB extremes", [](CKpImage& i) { i.ChangeHSB(-32768, 32767, -32768); }, {}},
      {"ChangeOverHSB", [](CKpImage& i) { i.ChangeOverHSB(180, -255, 255); }, {}},
  });
}

TEST(ColourOps, FillAndMax) {
  auto img = WithSource(3, 3, [](int x, int) { return Rgb{BYTE(100 * x), 50, 7}; });
  img->FillPixelsColor(1, 2, 3);
  EXPECT_EQ(GetPixel(img->pixels, 3, 2, 2), (Rgb{1, 2, 3}));
  img->CopyPixelsToOver();
  // Takes the larger of over and source per channel: over (1, 2, 3) against source (0, 50, 7)
  // gives (1, 50, 7), and against (200, 50, 7) gives (200, 50, 7).
  img->MaxOverSrc();
  EXPECT_EQ(GetPixel(img->overPixels, 3, 0, 0), (Rgb{1, 50, 7}));
  EXPECT_EQ(GetPixel(img->overPixels, 3, 2, 0), (Rgb{200, 50, 7}));
  EXPECT_EQ(img->overChanged, 1);
}

TEST(ColourOps, ConvolveWorkedExamples) {
  auto img = WithSource(5, 4, [](int x, int row) { return Rgb{BYTE(x * 40 + row), BYTE(row * 50), BYTE(x * x * 9)}; });
  const short one[] = {1};
  // A 1 x 1 kernel of 1 over divisor 1, and of -1 over -1, must both give back the source exactly.
  img->Convolve(one, 1, 1);
  EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0);
  const short neg[] = {-1};
  img->Convolve(neg, 1, -1);
  EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0);

  const short box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  kptest::FakeHost host;
  img->Convolve(box, 3, 9);
  EXPECT_EQ(host.pos, 4 - 2) << "one step per interior row";
  // Top-left corner of the picture: column 0, top buffer row.
  auto v = [&](int x, int row) { return int(GetPixel(img->srcPixels, 5, x, row).r); };
  // Borders mirror about the edge pixel without repeating it. At this corner the column left of 0
  // is column 1 and the buffer row past 3 is row 2, so in the nine-cell sum a and b appear twice
  // and d four times.
  const int p = v(0, 3), a = v(1, 3), b = v(0, 2), d = v(1, 2);
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 3).r, (p + 2 * a + 2 * b + 4 * d) / 9);
  // Every target against a direct reflected sum.
  auto refl = [](int c, int n) { return c < 0 ? -c : (c >= n ? 2 * (n - 1) - c : c); };
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 5; ++x) {
      int s = 0;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) s += v(refl(x + i, 5), refl(row + j, 4));
      EXPECT_EQ(GetPixel(img->pixels, 5, x, row).r, s / 9) << x << "," << row;
    }
}

TEST(ColourOps, ConvolveClampsAndRefusesBadArguments) {
  auto img = WithSource(4, 4, [](int, int) { return Rgb{7, 7, 7}; });
  const short negative[9] = {0, 0, 0, 0, -1, 0, 0, 0, 0};
  // Centre weight -1 over divisor 2 turns 7 into -3.5, which clamps to 0.
  img->Convolve(negative, 3, 2);
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 1), (Rgb{0, 0, 0}));
  img->FillPixelsColor(9, 9, 9);
  // Divisor 0 and an even kernel size are refused, so the pixels filled with 9 stay as they are.
  img->Convolve(negative, 3, 0);
  img->Convolve(negative, 2, 1);
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 1), (Rgb{9, 9, 9}));
}

TEST(ColourOps, ConvolveOnPicturesSmallerThanTheKernel) {
  short k[121];
  for (short& w : k) w = 1;
  for (auto [w, h] : {std::pair{1, 1}, {1, 7}, {7, 1}, {3, 3}, {6, 11}}) {
    auto img = WithSource(w, h, [](int, int) { return Rgb{50, 60, 70}; });
    kptest::MarkFillBytes(img->pixels, w, h);
    // An 11 x 11 box over 121 on pictures with fewer than five pixels on some side of the centre.
    // The flat colour must come back unchanged and the fill bytes untouched.
    img->Convolve(k, 11, 121);
    EXPECT_EQ(GetPixel(img->pixels, w, w - 1, h - 1), (Rgb{50, 60, 70})) << w << "x" << h;
    EXPECT_TRUE(kptest::FillBytesAre(img->pixels, w, h));
  }
}
