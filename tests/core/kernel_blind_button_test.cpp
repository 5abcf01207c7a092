/*
 * Checks the blind, crossed-blind, button and frame kernels of CKpImage on small grey pictures by
 * reading the red byte of single pixels. Grey copies the picture into srcPixels and then fills
 * pixels with (1, 2, 3), so each expected value also shows that the kernel wrote that pixel from
 * srcPixels. The single blinds run from one table of member-function pointers. The crossed kernels
 * are compared with the single blinds they reduce to when one contrast is 0. The last test hands
 * extreme stripes, contrasts, band widths and colours to RunKernelSweep.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

std::unique_ptr<CKpImage> Grey(int w, int h, BYTE v) {
  auto img = kptest::MakeSolid(w, h, {v, v, v});
  img->CopyPixelsToSrc();
  img->FillPixelsColor(1, 2, 3);
  return img;
}

int Red(const CKpImage& img, int x, int row) { return GetPixel(img.pixels, img.width, x, row).r; }

}  // namespace

// The offset is (s % stripe - stripe / 2) times contrast, truncated. Stripe 4 at x 0 gives -2, so
// 100 - 2 = 98; stripe 5 at x 4 gives 4 - 2 = +2; contrast 2.5 at phase -1 gives -2.5, truncated
// to -2. The horizontal blind counts s from the last stored row: with height 6, row 0 is 5 rows
// away, and 5 % 4 - 2 = -1 gives 90.
TEST(Blinds, SawToothAlongEachRule) {
  struct Case {
    const char* name;
    void (CKpImage::*blind)(int, double);
    int stripe;
    double contrast;
    int w, h;
    int x, row, want;  // the red byte of one pixel on grey 100
  } cases[] = {
      {"vertical phase -2", &CKpImage::BlindVertical, 4, 1, 8, 2, 0, 0, 98},
      {"vertical phase 1", &CKpImage::BlindVertical, 4, 1, 8, 2, 3, 1, 101},
      {"vertical period again", &CKpImage::BlindVertical, 4, 1, 8, 2, 4, 0, 98},
      {"odd width phase -2", &CKpImage::BlindVertical, 5, 1, 8, 2, 0, 0, 98},
      {"odd width phase 2", &CKpImage::BlindVertical, 5, 1, 8, 2, 4, 0, 102},
      {"truncated toward zero, -1", &CKpImage::BlindVertical, 4, 2.5, 8, 2, 1, 0, 98},
      {"truncated toward zero, +1", &CKpImage::BlindVertical, 4, 2.5, 8, 2, 3, 0, 102},
      {"truncated toward zero, -2", &CKpImage::BlindVertical, 4, 2.5, 8, 2, 0, 0, 95},
      {"negative contrast", &CKpImage::BlindVertical, 4, -3, 8, 2, 0, 0, 106},
      {"horizontal top row, height 5", &CKpImage::BlindHorizontal, 4, 10, 3, 5, 1, 4, 80},
      {"horizontal top row, height 6", &CKpImage::BlindHorizontal, 4, 10, 3, 6, 1, 5, 80},
      {"horizontal bottom row, height 6", &CKpImage::BlindHorizontal, 4, 10, 3, 6, 1, 0, 90},
      {"left diagonal s = x + r", &CKpImage::BlindLeftDiagonal, 3, 10, 5, 4, 1, 2, 90},
      {"left diagonal s = x + r, phase 1", &CKpImage::BlindLeftDiagonal, 3, 10, 5, 4, 1, 1, 110},
      {"right diagonal s = (w - 1 - x) + r", &CKpImage::BlindRightDiagonal, 3, 10, 5, 4, 2, 0, 110},
      {"right diagonal, phase -1", &CKpImage::BlindRightDiagonal, 3, 10, 5, 4, 4, 0, 90},
      {"clamped above", &CKpImage::BlindVertical, 3, 500, 3, 1, 2, 0, 255},
      {"clamped below", &CKpImage::BlindVertical, 3, 500, 3, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // On grey 100 each expected value is 100 plus the truncated offset, clamped to 0..255; with
    // contrast 500 the clamped cases reach 600 and -400 before clamping.
    auto img = Grey(c.w, c.h, 100);
    (img.get()->*c.blind)(c.stripe, c.contrast);
    EXPECT_EQ(Red(*img, c.x, c.row), c.want) << c.name;
  }
}

// Stripe 1 makes every phase s % 1 - 1 / 2 = 0 and contrast 0 zeroes the offset; stripes 0 and -4
// must do the same. pixels is blacked first, so only a full copy of srcPixels matches.
TEST(Blinds, NoSlatsCopyThePicture) {
  for (auto [stripe, contrast] : {std::pair{1, 50.0}, {7, 0.0}, {0, 50.0}, {-4, 50.0}}) {
    for (auto blind : {&CKpImage::BlindVertical, &CKpImage::BlindHorizontal, &CKpImage::BlindLeftDiagonal,
                       &CKpImage::BlindRightDiagonal}) {
      auto img = kptest::MakePattern(9, 6);
      img->CopyPixelsToSrc();
      img->FillPixelsColor(0, 0, 0);
      (img.get()->*blind)(stripe, contrast);
      EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0) << stripe << " " << contrast;
    }
  }
}

TEST(Blinds, CrossedSetsClampAfterEachPass) {
  // Column 2 of period 3 has phase +1, the top row phase -1: +20, then -20.
  auto img = Grey(3, 4, 250);
  kptest::FakeHost host;
  // On grey 250 column 2 first gets +20 = 270, clamped to 255 and kept in srcPixels, and the top
  // row's -20 then gives 235; adding both offsets before clamping would give 250.
  img->BlindCross(3, 20, 20);
  EXPECT_EQ(Red(*img, 2, 3), 235);
  EXPECT_EQ(GetPixel(img->srcPixels, 3, 2, 3).r, 255) << "srcPixels keeps the first pass";
  // 2 * 4 counts the four rows once for each of the two passes.
  EXPECT_EQ(host.pos, 2 * 4);

  // With one contrast 0 a crossed blind is the other single blind.
  using Run = std::function<void(CKpImage&)>;
  const std::pair<Run, Run> same[] = {
      {[](CKpImage& i) { i.BlindCross(4, 12.5, 0); }, [](CKpImage& i) { i.BlindVertical(4, 12.5); }},
      {[](CKpImage& i) { i.BlindCross(4, 0, -6); }, [](CKpImage& i) { i.BlindHorizontal(4, -6); }},
      {[](CKpImage& i) { i.BlindDoubleDiagonal(5, 7, 0); }, [](CKpImage& i) { i.BlindLeftDiagonal(5, 7); }},
      {[](CKpImage& i) { i.BlindDoubleDiagonal(5, 0, -7); }, [](CKpImage& i) { i.BlindRightDiagonal(5, -7); }},
  };
  // a and b start from the same pattern with srcPixels set, so any byte difference comes from the
  // kernels alone.
  for (const auto& [crossed, single] : same) {
    auto a = kptest::MakePattern(8, 5);
    a->CopyPixelsToSrc();
    auto b = kptest::MakePattern(8, 5);
    b->CopyPixelsToSrc();
    crossed(*a);
    single(*b);
    EXPECT_EQ(std::memcmp(a->pixels, b->pixels, a->LayerBytes()), 0);
  }
}

// With band width a on grey 100 the left band gets +S, the top band +V, the right band -S and the
// bottom band -V. Where two bands meet, the diagonal belongs to the top or bottom band; row 7 is
// the top row here and row 0 the bottom.
TEST(ButtonEffect, BandsAndSplitCorners) {
  struct Case {
    int w, h, a, x, row, want;  // grey 100, S = 10, V = 20
  } cases[] = {
      {8, 8, 3, 0, 0, 80},    // lower left corner, on the diagonal: bottom band
      {8, 8, 3, 0, 1, 110},   // nearer the left edge
      {8, 8, 3, 1, 0, 80},
      {8, 8, 3, 7, 7, 120},   // upper right corner, diagonal: top band
      {8, 8, 3, 7, 6, 90},    // nearer the right edge
      {8, 8, 3, 0, 7, 120},   // upper left, diagonal: top
      {8, 8, 3, 0, 6, 110},
      {8, 8, 3, 7, 0, 80},    // lower right, diagonal: bottom
      {8, 8, 3, 7, 1, 90},
      {8, 8, 3, 0, 4, 110},   // left band
      {8, 8, 3, 4, 7, 120},   // top band
      {8, 8, 3, 4, 0, 80},    // bottom band
      {8, 8, 3, 7, 4, 90},    // right band
      {8, 8, 3, 4, 4, 100},   // inside
      {4, 10, 3, 2, 5, 110},  // within reach of both sides: the left band wins
      {10, 4, 3, 5, 2, 120},  // of top and bottom: the top band wins
      {1, 1, 1, 0, 0, 80},    // all distances 0: test 1, -V
      {8, 8, 0, 0, 0, 100},   // no bands
  };
  for (const Case& c : cases) {
    auto img = Grey(c.w, c.h, 100);
    img->ButtonEffect(c.a, 10, 20);
    EXPECT_EQ(Red(*img, c.x, c.row), c.want) << c.w << "x" << c.h << " a " << c.a << " at " << c.x << "," << c.row;
  }
  // V of INT_MAX must saturate rather than wrap: the top row (row 3) reaches 255 and the bottom
  // row (row 0) reaches 0.
  auto bright = Grey(4, 4, 250);
  bright->ButtonEffect(1, 10, 2147483647);
  EXPECT_EQ(Red(*bright, 1, 3), 255);
  EXPECT_EQ(Red(*bright, 1, 0), 0);
}

// A border of width 1 on 6x5 paints the outer ring in the given colour, and the inner pixels read
// 100 from srcPixels even though Grey filled pixels with (1, 2, 3).
TEST(FrameEffect, BorderOfOneColour) {
  auto img = Grey(6, 5, 100);
  img->FrameEffect(1, 10, 20, 30);
  const Rgb frame{10, 20, 30}, inside{100, 100, 100};
  for (int row = 0; row < 5; ++row)
    for (int x = 0; x < 6; ++x) {
      const bool border = x == 0 || x == 5 || row == 0 || row == 4;
      EXPECT_EQ(GetPixel(img->pixels, 6, x, row), border ? frame : inside) << x << "," << row;
    }
  // Width 0 draws no border, and the corner reads 100 again, so the inside is rewritten from
  // srcPixels on each call.
  img->FrameEffect(0, 10, 20, 30);
  EXPECT_EQ(GetPixel(img->pixels, 6, 0, 0), inside);
  img->FrameEffect(3, 10, 20, 30);
  EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2), frame) << "a border as wide as half the shorter side covers all";
}

TEST(KernelSweep, BlindButtonFrame) {
  std::vector<kptest::SweepCase> cases;
  // Each stripe and contrast pair, including stripes -1 and INT_MAX and contrast -1e300, feeds the
  // four single blinds and both crossed kernels; BlindCross gets the contrast and its negative.
  for (int stripe : {-1, 1, 8, 2147483647})
    for (double contrast : {0.0, 2.5, -1e300}) {
      const std::string n = std::to_string(stripe) + " " + std::to_string(contrast);
      cases.push_back({"BlindVertical " + n, [=](CKpImage& i) { i.BlindVertical(stripe, contrast); }, {}});
      cases.push_back({"BlindHorizontal " + n, [=](CKpImage& i) { i.BlindHorizontal(stripe, contrast); }, {}});
      cases.push_back({"BlindLeftDiagonal " + n, [=](CKpImage& i) { i.BlindLeftDiagonal(stripe, contrast); }, {}});
      cases.push_back({"BlindRightDiagonal " + n, [=](CKpImage& i) { i.BlindRightDiagonal(stripe, contrast); }, {}});
      cases.push_back({"BlindCross " + n, [=](CKpImage& i) { i.BlindCross(stripe, contrast, -contrast); }, {}});
      cases.push_back({"BlindDoubleDiagonal " + n, [=](CKpImage& i) { i.BlindDoubleDiagonal(stripe, contrast, 3); }, {}});
    }
  // Band widths from -5 to INT_MAX go to FrameEffect and to ButtonEffect. V is INT_MIN, written as
  // -2147483647 - 1 because the literal 2147483648 does not fit in int.
  for (int a : {-5, 0, 1, 10, 2147483647}) {
    const std::string n = std::to_string(a);
    cases.push_back({"ButtonEffect " + n, [=](CKpImage& i) { i.ButtonEffect(a, 40, -2147483647 - 1); }, {}});
    cases.push_back({"FrameEffect " + n, [=](CKpImage& i) { i.FrameEffect(a, 1, 2, 3); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
