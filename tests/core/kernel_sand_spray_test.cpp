// Sand painting and the displacement sprays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Grey;
using kptest::Rgb;
using kptest::SameLayer;

namespace {

// Pairs a kernel under test with how many generator draws it makes per pixel, so the seed test can
// tell where the generator should stand after one run.
struct SprayKind {
  std::string name;
  std::function<void(CKpImage&, int size)> run;
  // SandPainting is listed with 2 draws per pixel and every spray with 1;
  // SeedsWithZeroRepeatsAndDrawsPerPixel advances a reference generator by width x height x this
  // count.
  int drawsPerPixel;
};

// Built once as a function-local static and shared by the size-one, seed and sweep tests;
// SprayAngle and SprayMoveFromPoint get fixed extra arguments here.
const std::vector<SprayKind>& Sprays() {
  static const std::vector<SprayKind> kinds = {
      {"SandPainting", [](CKpImage& i, int s) { i.SandPainting(s); }, 2},
      {"SprayH", [](CKpImage& i, int s) { i.SprayH(s); }, 1},
      {"SprayV", [](CKpImage& i, int s) { i.SprayV(s); }, 1},
      {"SprayRisingRight", [](CKpImage& i, int s) { i.SprayRisingRight(s); }, 1},
      {"SprayRisingLeft", [](CKpImage& i, int s) { i.SprayRisingLeft(s); }, 1},
      {"SprayAngle 30", [](CKpImage& i, int s) { i.SprayAngle(s, 30); }, 1},
      {"SprayAngle -90", [](CKpImage& i, int s) { i.SprayAngle(s, -90); }, 1},
      {"SprayMoveLeftToRight", [](CKpImage& i, int s) { i.SprayMoveLeftToRight(s); }, 1},
      {"SprayMoveRightToLeft", [](CKpImage& i, int s) { i.SprayMoveRightToLeft(s); }, 1},
      {"SprayMoveTopToBottom", [](CKpImage& i, int s) { i.SprayMoveTopToBottom(s); }, 1},
      {"SprayMoveBottomToTop", [](CKpImage& i, int s) { i.SprayMoveBottomToTop(s); }, 1},
      {"SprayMoveFromCenter", [](CKpImage& i, int s) { i.SprayMoveFromCenter(s); }, 1},
      {"SprayMoveFromPoint", [](CKpImage& i, int s) { i.SprayMoveFromPoint(s, 3, 9); }, 1},
  };
  return kinds;
}

// Red and green name the pixel's own column and row, so a copied pixel tells
// where it came from.
std::unique_ptr<CKpImage> PositionCoded(int w, int h) {
  // Blue holds the sum of column and row; at the sizes used here (at most 40 x 40) all three
  // values fit in a byte without wrapping.
  auto img = kptest::MakeImage(w, h, [](int x, int row) { return Rgb{BYTE(x), BYTE(row), BYTE(x + row)}; });
  // The kernels read from srcPixels, so the coded picture must be copied there before a run, and
  // the checks compare the result against it.
  img->CopyPixelsToSrc();
  return img;
}

// The centred draws a kernel makes after srand(0), in pixel order.
std::vector<int> Draws(int size, int count) {
  // Seeding with 0 here reproduces the sequence the kernels start from: the seed test shows they
  // give the same result whatever state the generator was in before.
  kp::srand(0);
  std::vector<int> d(count);
  // rand() % size gives 0 .. size - 1, and subtracting size / 2 centres it. For size 5 that is -2
  // .. 2; for size 2 it is -1 .. 0, so +1 never occurs.
  for (int& v : d) v = kp::rand() % size - size / 2;
  return d;
}

}  // namespace

// At size 1 every draw is rand() % 1 - 0 = 0, so each spray copies its own source pixel, while
// SandPainting turns the whole picture white.
TEST(SandSpray, SizeOneCopiesEverySprayAndWhitensSandPainting) {
  for (const SprayKind& k : Sprays()) {
    SCOPED_TRACE(k.name);
    auto img = kptest::MakePattern(9, 7);
    img->CopyPixelsToSrc();
    // The fake host is created before the run so that it can count the progress steps the kernel
    // reports.
    kptest::FakeHost host;
    k.run(*img, 1);
    EXPECT_EQ(host.pos, 7) << "one frame step per row";
    if (k.name == "SandPainting") {
      for (int row = 0; row < 7; ++row)
        for (int x = 0; x < 9; ++x) EXPECT_EQ(GetPixel(img->pixels, 9, x, row), (Rgb{255, 255, 255}));
    } else {
      EXPECT_TRUE(SameLayer(*img, img->pixels, img->srcPixels));
    }
  }
}

// Two identical pictures are run from different generator states. Equal results show that the
// kernel reseeds itself, and the draw after the run shows how many numbers it drew.
TEST(SandSpray, SeedsWithZeroRepeatsAndDrawsPerPixel) {
  for (const SprayKind& k : Sprays()) {
    SCOPED_TRACE(k.name);
    auto a = kptest::MakePattern(20, 13, 3);
    a->CopyPixelsToSrc();
    auto b = kptest::MakePattern(20, 13, 3);
    b->CopyPixelsToSrc();
    kp::srand(12345);
    k.run(*a, 7);
    // The first number after the kernel finished: it marks how far the kernel moved the generator
    // from its own seed.
    const int after = kp::rand();
    // One extra draw, so b starts from a generator state that differs from the one a started from.
    kp::rand();
    k.run(*b, 7);
    EXPECT_TRUE(SameLayer(*a, a->pixels, b->pixels));
    kp::srand(0);
    // 20 x 13 pixels times the draws per pixel brings the reference generator to the point where
    // the kernel should have stopped.
    for (int i = 0; i < 20 * 13 * k.drawsPerPixel; ++i) kp::rand();
    EXPECT_EQ(kp::rand(), after);
  }
}

// At size 2 SprayH reads column x + d with d in {-1, 0}; an offset that leaves the picture is
// mirrored to x - d.
TEST(SandSpray, SizeTwoOffsetsAreMinusOneAndZeroMirroredAtTheEdge) {
  auto img = PositionCoded(6, 4);
  img->SprayH(2);
  // SprayH makes one draw per pixel, so 6 x 4 pixels use 24 draws, in row order.
  const std::vector<int> d = Draws(2, 24);
  for (int row = 0, i = 0; row < 4; ++row)
    for (int x = 0; x < 6; ++x, ++i) {
      ASSERT_TRUE(d[i] == -1 || d[i] == 0);
      // Column 0 pointing left takes column 1.
      const int want = x + d[i] >= 0 ? x + d[i] : x - d[i];
      EXPECT_EQ(GetPixel(img->pixels, 6, x, row), GetPixel(img->srcPixels, 6, want, row)) << x << "," << row;
    }
}

// In a picture one pixel wide, a non-zero offset leaves it whether taken as x + d or mirrored as x
// - d; such a pixel keeps what the current layer already held.
TEST(SandSpray, PixelWithBothSourcesOutsideKeepsThePicture) {
  // One column: every non-zero offset leaves the picture on both sides.
  auto img = PositionCoded(1, 40);
  // The current layer is filled with (1, 2, 3); every source pixel of this column has red 0, so a
  // kept pixel cannot be mistaken for a copied one.
  img->FillPixelsColor(1, 2, 3);
  img->SprayH(5);
  const std::vector<int> d = Draws(5, 40);
  int kept = 0;
  for (int row = 0; row < 40; ++row) {
    // Only a zero offset copies the source pixel; any other offset leaves the fill colour.
    const Rgb want = d[row] == 0 ? GetPixel(img->srcPixels, 1, 0, row) : Rgb{1, 2, 3};
    EXPECT_EQ(GetPixel(img->pixels, 1, 0, row), want);
    kept += d[row] != 0;
  }
  // At least one non-zero offset must have occurred, or the keep path would not have been tested.
  EXPECT_GT(kept, 0);
}

// RisingRight moves by (g, g). SprayAngle 45 moves x by g, but y by g times a tangent just below
// 1, truncated toward zero, so its vertical offset is one step shorter.
TEST(SandSpray, AngleFortyFiveFallsShortOfTheRisingDiagonal) {
  // tan 45 with the 15-digit pi is just below 1: dx = g, dy = g truncated.
  const int w = 40, h = 40, size = 11;
  auto angle = PositionCoded(w, h);
  angle->SprayAngle(size, 45);
  auto rising = PositionCoded(w, h);
  rising->SprayRisingRight(size);
  const std::vector<int> d = Draws(size, w * h);
  int checked = 0;
  // Rows and columns 10 .. 29 with offsets -5 .. 5 read within 5 .. 34, inside the 40 x 40
  // picture, so no mirroring affects the comparison.
  for (int row = 10; row < 30; ++row)
    for (int x = 10; x < 30; ++x) {
      const int g = d[row * w + x];
      const Rgb a = GetPixel(angle->pixels, w, x, row);
      const Rgb r = GetPixel(rising->pixels, w, x, row);
      EXPECT_EQ(a.r, x + g);
      EXPECT_EQ(r.r, x + g);
      EXPECT_EQ(r.g, row + g);
      // Example: g = 3 gives dy = 2, g = -3 gives dy = -2, and g = 0 gives 0.
      const int dy = g > 0 ? g - 1 : g < 0 ? g + 1 : 0;
      EXPECT_EQ(a.g, row + dy) << "g = " << g;
      // Counts the extreme offsets ±5, where truncation would matter most, to show that they
      // occurred.
      checked += g == 5 || g == -5;
    }
  EXPECT_GT(checked, 0);
}

// Each case names the pixels at zero distance from where that spray measures, which the test
// expects to keep their source pixel.
TEST(SandSpray, FixedPointsOfTheMovingSprays) {
  struct Case {
    const char* name;
    std::function<void(CKpImage&)> run;
    std::function<bool(int x, int row)> fixed;
  };
  const int w = 9, h = 7;
  const std::vector<Case> cases = {
      {"left to right keeps column 0", [](CKpImage& i) { i.SprayMoveLeftToRight(9); },
       [](int x, int) { return x == 0; }},
      {"bottom to top keeps buffer row 0", [](CKpImage& i) { i.SprayMoveBottomToTop(9); },
       [](int, int row) { return row == 0; }},
      {"from centre keeps the centre", [](CKpImage& i) { i.SprayMoveFromCenter(9); },
       [=](int x, int row) { return x == w / 2 && row == h / 2; }},
      {"from a point keeps the point", [](CKpImage& i) { i.SprayMoveFromPoint(9, 2, 5); },
       [](int x, int row) { return x == 2 && row == 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = PositionCoded(w, h);
    // The current layer is made black before the run, so a fixed pixel matches its source only if
    // the kernel wrote it.
    img->FillPixelsColor(0, 0, 0);
    c.run(*img);
    for (int row = 0; row < h; ++row) {
      for (int x = 0; x < w; ++x) {
        if (c.fixed(x, row)) {
          EXPECT_EQ(GetPixel(img->pixels, w, x, row), GetPixel(img->srcPixels, w, x, row));
        }
      }
    }
  }
}

// The draw is scaled by x / w, so column 0 never moves and the shift grows toward the right edge.
TEST(SandSpray, MovingSpraysScaleTheDrawAcrossThePicture) {
  // Left to right on a picture 10 wide: dx = (int)(d * x / 10).
  const int w = 10, h = 3, size = 9;
  auto img = PositionCoded(w, h);
  img->SprayMoveLeftToRight(size);
  const std::vector<int> d = Draws(size, w * h);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      // The draw is turned into a double before the multiplication, so the product is divided in
      // floating point and then truncated toward zero.
      const int dx = static_cast<int>(static_cast<double>(d[row * w + x]) * x / w);
      // Example: x = 9 and d = 4 give dx = (int)3.6 = 3; 12 lies outside the width of 10, so the
      // mirrored column 6 is read.
      const int want = x + dx < w ? x + dx : x - dx;
      EXPECT_EQ(GetPixel(img->pixels, w, x, row).r, want);
    }
}

// The displacement is scaled by the pixel's distance from the centre over reach, the truncated
// distance from the centre to a corner: here cx = 15, cy = 10, and sqrt(325) = 18.03 gives 18.
TEST(SandSpray, RadialSprayMovesAlongTheLineToTheCentre) {
  const int w = 31, h = 21, size = 13;
  auto img = PositionCoded(w, h);
  img->SprayMoveFromCenter(size);
  const int cx = w / 2, cy = h / 2;
  const int reach = static_cast<int>(std::sqrt(double(cx * cx + cy * cy)));
  const std::vector<int> d = Draws(size, w * h);
  // On the centre column the displacement is vertical, on the centre row horizontal.
  for (int row = 0; row < h; ++row) {
    // On the centre column the offset is purely vertical, so red keeps the column.
    const Rgb p = GetPixel(img->pixels, w, cx, row);
    EXPECT_EQ(p.r, cx);
    const int dist = std::abs(cy - row);
    // Example: a draw of 6 on row 0 has dist = 10, and 6 * 10 / 18 = 3.33 truncates to 3.
    const int dy = static_cast<int>(static_cast<double>(d[row * w + cx]) * dist / reach);
    // Only magnitudes are compared, because the direction along the line to the centre, and
    // mirroring at the edge, can flip the sign.
    EXPECT_EQ(std::abs(p.g - row), std::abs(dy)) << row;
  }
  for (int x = 0; x < w; ++x) EXPECT_EQ(GetPixel(img->pixels, w, x, cy).g, cy);
  // Every source lies within size/2 of the pixel on each axis.
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      const Rgb p = GetPixel(img->pixels, w, x, row);
      // size / 2 = 6: scaling by at most about one never takes the offset beyond the raw draw.
      EXPECT_LE(std::abs(p.r - x), size / 2);
      EXPECT_LE(std::abs(p.g - row), size / 2);
    }
}

// Each pixel ends either white or painted with a colour brighter than its own source pixel,
// measured with 0.3 red, 0.59 green and 0.11 blue.
TEST(SandSpray, SandPaintingKeepsDarkerPixelsInTheirBrighterNeighbourAndReadsPixelsForItself) {
  auto img = kptest::MakePattern(25, 18, 9);
  img->CopyPixelsToSrc();
  img->SandPainting(5);
  auto luma = [](Rgb c) { return 0.11 * c.b + 0.59 * c.g + 0.3 * c.r; };
  int painted = 0, white = 0;
  for (int row = 0; row < 18; ++row)
    for (int x = 0; x < 25; ++x) {
      const Rgb p = GetPixel(img->pixels, 25, x, row);
      const Rgb own = GetPixel(img->srcPixels, 25, x, row);
      if (p == Rgb{255, 255, 255}) {
        ++white;
      } else {
        ++painted;
        // A painted pixel is strictly brighter than its own source pixel.
        EXPECT_GT(luma(p), luma(own));
      }
    }
  EXPECT_GT(painted, 0);
  EXPECT_GT(white, 0);

  // The own luminance comes from pixels: a white current layer never loses.
  img->FillPixelsColor(255, 255, 255);
  img->SandPainting(5);
  for (int row = 0; row < 18; ++row)
    for (int x = 0; x < 25; ++x) EXPECT_EQ(GetPixel(img->pixels, 25, x, row), (Rgb{255, 255, 255}));
}

// A size below 1 leaves the picture as it was; a missing current layer is allocated by the kernel.
TEST(SandSpray, RefusesSizeBelowOneAndAllocatesAMissingTarget) {
  auto img = kptest::MakePattern(5, 4);
  img->CopyPixelsToSrc();
  // A snapshot of the current layer, to show that the refused calls wrote nothing.
  auto before = std::vector<BYTE>(img->pixels, img->pixels + img->LayerBytes());
  img->SprayV(0);
  img->SandPainting(-3);
  EXPECT_TRUE(SameLayer(*img, img->pixels, before.data()));

  CKpImage::FreeLayer(img->pixels);
  // With the current layer released, SprayH has to provide a new one; at size 1 that layer then
  // matches the source.
  img->SprayH(1);
  ASSERT_NE(img->pixels, nullptr);
  EXPECT_TRUE(SameLayer(*img, img->pixels, img->srcPixels));
}

// Every spray runs at sizes 1, 8 and 301. Extra cases cover the angles 90 and 0, and centre points
// that are outside, at the corner, and near the ends of the int range.
TEST(KernelSweep, SandSpray) {
  std::vector<kptest::SweepCase> cases;
  for (const SprayKind& k : Sprays()) {
    for (int size : {1, 8, 301}) {
      // The callable is copied so the lambda can hold it together with its own size.
      auto run = k.run;
      cases.push_back({k.name + " " + std::to_string(size), [run, size](CKpImage& i) { run(i, size); }, {}});
    }
  }
  cases.push_back({"SprayAngle 90", [](CKpImage& i) { i.SprayAngle(5, 90); }, {}});
  cases.push_back({"SprayAngle 0", [](CKpImage& i) { i.SprayAngle(5, 0); }, {}});
  cases.push_back({"SprayMoveFromPoint outside", [](CKpImage& i) { i.SprayMoveFromPoint(7, -50, 4000); }, {}});
  cases.push_back({"SprayMoveFromPoint corner", [](CKpImage& i) { i.SprayMoveFromPoint(7, 0, 0); }, {}});
  cases.push_back({"SprayMoveFromPoint far away", [](CKpImage& i) { i.SprayMoveFromPoint(300, 2000000000, -2000000000); }, {}});
  kptest::RunKernelSweep(cases);
}
