/*
 * Tests three kernels that shrink the source by an integer divisor and tile the small copy over
 * the output. The first mixes it with the source in a checkerboard, the second mirrors
 * neighbouring tiles, and the third weaves it with a transposed copy. Reduced recomputes each
 * reduced pixel as the average of a box of source pixels, and the tests compare the output with it
 * pixel by pixel. Sources contain no black pixel, and pixels start in a junk colour, so black or
 * untouched output stands out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Marker colour for pixels a kernel did not write.
const Rgb kJunk{1, 2, 3};

// A busy picture with no black pixel in srcPixels and junk in pixels.
std::unique_ptr<CKpImage> Picture(int w, int h) {
  // Each channel lies between 10 and 249, so no source pixel is black.
  auto img = kptest::WithSource(w, h, [](int x, int row) {
    return Rgb{BYTE(10 + x * 17 % 240), BYTE(10 + row * 29 % 240), BYTE(10 + (x * row) % 240)};
  });
  img->FillPixelsColor(kJunk.r, kJunk.g, kJunk.b);
  return img;
}

// Pixel (j, i) of the reduced picture, boxes as the description draws them
// (divisor 2 or more).
Rgb Reduced(const CKpImage& img, int d, int j, int i) {
  // sx is the reduced width over width - 1. Reduced column j starts its box at (int)(j / sx) and
  // spans (int)(1 / sx) columns. Example, 100 wide by 4: rw 25, 1 / sx = 3.96, so boxes are 3 wide
  // and column 1 starts at source column 3.
  const int rw = img.width / d, rh = img.height / d;
  const double sx = static_cast<double>(rw) / (img.width - 1);
  const double sy = static_cast<double>(rh) / (img.height - 1);
  const int x0 = static_cast<int>(j / sx), y0 = static_cast<int>(i / sy);
  const int bw = static_cast<int>(1 / sx), bh = static_cast<int>(1 / sy);
  int sum[3] = {0, 0, 0};
  for (int y = y0; y < y0 + bh; ++y)
    for (int x = x0; x < x0 + bw; ++x) {
      const Rgb p = GetPixel(img.srcPixels, img.width, x, y);
      sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
    }
  const int n = bw * bh;
  // Averages truncate; a zero-size box, which arises when 1 / sx falls below 1, gives black.
  return n ? Rgb{BYTE(sum[0] / n), BYTE(sum[1] / n), BYTE(sum[2] / n)} : Rgb{0, 0, 0};
}

}  // namespace

TEST(ReducedImage, OddSquaresShowTheTiledReduction) {
  struct Case {
    int w, h, d;
  };
  for (const Case& c : {Case{100, 4, 2}, Case{100, 100, 4}, Case{23, 17, 3}, Case{9, 30, 7}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " / " + std::to_string(c.d));
    auto img = Picture(c.w, c.h);
    img->ReducedTranslucent(c.d);
    const int rw = c.w / c.d, rh = c.h / c.d;
    for (int row = 0; row < c.h; ++row)
      for (int x = 0; x < c.w; ++x) {
        // Pixels with odd x + row show reduced pixel (x % rw, row % rh); even ones show the
        // source.
        const Rgb want = (x + row) % 2 ? Reduced(*img, c.d, x % rw, row % rh) : GetPixel(img->srcPixels, c.w, x, row);
        ASSERT_EQ(GetPixel(img->pixels, c.w, x, row), want) << x << "," << row;
      }
  }
  // 100 wide by 2: one-column boxes at column (int)(j * 99 / 50).
  auto img = kptest::WithSource(100, 4, [](int x, int) { return Rgb{BYTE(x), 0, 0}; });
  img->ReducedTranslucent(2);
  // Source red equals the column, so each odd pixel's red names the column its box used.
  for (int x = 1; x < 100; x += 2) EXPECT_EQ(GetPixel(img->pixels, 100, x, 0).r, (x % 50) * 99 / 50) << x;
  // 100 x 100 by 4: 3 x 3 boxes.
  auto big = Picture(100, 100);
  big->ReducedTranslucent(4);
  int sum = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 3; x < 6; ++x) sum += GetPixel(big->srcPixels, 100, x, y).r;
  // Reduced column 1 averages columns 3 to 5 of rows 0 to 2.
  EXPECT_EQ(GetPixel(big->pixels, 100, 1, 0).r, sum / 9);
}

TEST(ReducedImage, KaleidoscopeMirrorsNeighbouringTiles) {
  for (auto [w, h, d] : {std::tuple{10, 8, 3}, {31, 12, 4}, {7, 7, 2}}) {
    auto img = Picture(w, h);
    img->ReducedKaleidoscope(d);
    const int rw = w / d, rh = h / d;
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        const int cx = x % rw, cy = row % rh;
        // Odd tiles show the reduced picture as it is and even ones, tile 0 included, mirror it,
        // with columns and rows decided separately.
        const int jx = (x / rw) % 2 ? cx : rw - 1 - cx;
        const int jy = (row / rh) % 2 ? cy : rh - 1 - cy;
        ASSERT_EQ(GetPixel(img->pixels, w, x, row), Reduced(*img, d, jx, jy)) << x << "," << row;
      }
  }
  // Width 10 by 3: column 9 opens tile 3 and shows reduced column 0.
  auto img = Picture(10, 6);
  img->ReducedKaleidoscope(3);
  // rw 3 and rh 2: column 9 is in odd tile 3, giving cx 0 unmirrored, and row 0 is in even tile 0,
  // mirrored to reduced row 1.
  EXPECT_EQ(GetPixel(img->pixels, 10, 9, 0), Reduced(*img, 3, 0, 1));
}

TEST(ReducedImage, WovenTileLeavesTheCornersOfTheUnevenPartBlack) {
  // 4 x 8 by 2: rw 2, rh 4, S 6, K 1. 8 x 4 is the same after the transpose.
  for (auto [w, h] : {std::pair{4, 8}, {8, 4}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto img = Picture(w, h);
    img->ReducedWoven(2);
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        // The tile repeats every 6 pixels each way; only pixels where both x and row fall on 0 or
        // 3 of that period are black.
        const int tx = x % 6, ty = row % 6;
        const bool black = (tx == 0 || tx == 3) && (ty == 0 || ty == 3);
        EXPECT_EQ(GetPixel(img->pixels, w, x, row) == (Rgb{0, 0, 0}), black) << x << "," << row;
      }
  }
  auto img = Picture(4, 8);
  img->ReducedWoven(2);
  // Upright strip at columns K .. K + rw - 1, the transposed copy above rh.
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 0), Reduced(*img, 2, 0, 0));
  EXPECT_EQ(GetPixel(img->pixels, 4, 2, 3), Reduced(*img, 2, 1, 3));
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 5), Reduced(*img, 2, 1, 3));
  EXPECT_EQ(GetPixel(img->pixels, 4, 0, 4), Reduced(*img, 2, 0, 0));
}

TEST(ReducedImage, DivisorOneKeepsThePicture) {
  auto img = Picture(9, 9);
  img->ReducedTranslucent(1);
  EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels));
  img->ReducedWoven(1);  // square: the tile's upright quarter is the picture
  EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels));
  // A single even tile, mirrored both ways, turns the picture half round.
  img->ReducedKaleidoscope(1);  // a single tile, turned half round
  for (int row = 0; row < 9; ++row)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(GetPixel(img->pixels, 9, x, row), GetPixel(img->srcPixels, 9, 8 - x, 8 - row));
}

TEST(ReducedImage, DivisorsBeyondThePictureAreClampedAndBadOnesRefused) {
  using Kernel = void (CKpImage::*)(int);
  for (Kernel k : {&CKpImage::ReducedTranslucent, &CKpImage::ReducedKaleidoscope, &CKpImage::ReducedWoven}) {
    auto a = Picture(5, 3);
    auto b = Picture(5, 3);
    (a.get()->*k)(50);
    (b.get()->*k)(3);
    // Divisor 50 on a 5 by 3 picture gives what divisor 3 gives.
    EXPECT_TRUE(kptest::SameLayer(*a, a->pixels, b->pixels));
    for (int d : {0, -4}) {
      auto c = Picture(5, 3);
      kptest::FakeHost host;
      (c.get()->*k)(d);
      // A divisor of 0 or below leaves pixels untouched and never pumps the host.
      EXPECT_EQ(GetPixel(c->pixels, 5, 1, 1), kJunk);
      EXPECT_EQ(host.pumps, 0);
    }
  }
}

TEST(ReducedImage, ProgressOverBothPassesAndAbsentPixels) {
  auto img = Picture(12, 10);
  kptest::FakeHost host;
  img->ReducedKaleidoscope(3);
  // 10 / 3 = 3 steps for the reduced rows, then 10 for the output rows.
  EXPECT_EQ(host.pos, 10 / 3 + 10);
  img->FreePixels();
  img->ReducedWoven(3);
  // Woven allocates pixels again after they were freed.
  ASSERT_NE(img->pixels, nullptr);
}

TEST(KernelSweep, ReducedImages) {
  std::vector<kptest::SweepCase> cases;
  for (int d : {1, 2, 50}) {
    const std::string n = std::to_string(d);
    cases.push_back({"ReducedTranslucent " + n, [d](CKpImage& i) { i.ReducedTranslucent(d); }, {}});
    cases.push_back({"ReducedKaleidoscope " + n, [d](CKpImage& i) { i.ReducedKaleidoscope(d); }, {}});
    cases.push_back({"ReducedWoven " + n, [d](CKpImage& i) { i.ReducedWoven(d); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
