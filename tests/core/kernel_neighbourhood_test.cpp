/*
 * Tests noise dots, the 3 x 3 median, the shake blend, and brightness maxima and minima over
 * shaped neighbourhoods. Prepared and PreparedPattern build the source, then paint every pixel
 * with kMarker. Any position a kernel leaves unwritten therefore shows the marker, while copied or
 * computed pixels show colours taken from the source. InShape and PlainExtreme rebuild the max and
 * min filters by testing every offset of the square; other tests compare against plain loops or
 * hand-worked values, with FakeHost counting frame steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Fill for pixels, told apart from the grey and dot colours the tests compare with.
constexpr Rgb kMarker{1, 2, 3};
constexpr Rgb kDot{200, 100, 50};

std::unique_ptr<CKpImage> Prepared(int w, int h, const std::function<Rgb(int, int)>& f) {
  auto img = kptest::MakeImage(w, h, f);
  img->CopyPixelsToSrc();
  img->FillPixelsColor(kMarker.r, kMarker.g, kMarker.b);
  return img;
}

std::unique_ptr<CKpImage> PreparedPattern(int w, int h, unsigned seed) {
  auto img = kptest::MakePattern(w, h, seed);
  img->CopyPixelsToSrc();
  img->FillPixelsColor(kMarker.r, kMarker.g, kMarker.b);
  return img;
}

const Rgb kGrey{90, 90, 90};

}  // namespace

TEST(AddNoiseGrid, DotsOnTheGridClippedAtTheEdges) {
  auto img = Prepared(7, 7, [](int, int) { return kGrey; });
  kptest::FakeHost host;
  img->AddNoiseGrid(kDot.r, kDot.g, kDot.b, 3, 3, 2, 2);
  // Dots start at columns and rows 0, 3, 6, 2 x 2 each; those at 6 are cut to one.
  for (int row = 0; row < 7; ++row)
    for (int x = 0; x < 7; ++x) {
      // Columns and rows 0, 1, 3, 4 and 6 get the dot: those whose offset within the step of 3 is
      // below the dot size of 2.
      const bool dot = x % 3 < 2 && row % 3 < 2;
      EXPECT_EQ(GetPixel(img->pixels, 7, x, row), dot ? kDot : kGrey) << x << "," << row;
    }
  // Example: 7 copy steps plus 3 dot rows of 3 give 16.
  EXPECT_EQ(host.pos, 7 + 3 * 3) << "pass 1 one per row, pass 2 rowStep per dot row";

  auto big = Prepared(4, 4, [](int, int) { return kGrey; });
  // A step of 50, far past the 4-pixel side, allows only the 2 x 2 dot at (0, 0).
  big->AddNoiseGrid(kDot.r, kDot.g, kDot.b, 50, 50, 2, 2);
  EXPECT_EQ(GetPixel(big->pixels, 4, 1, 1), kDot) << "one dot at the bottom-left corner";
  EXPECT_EQ(GetPixel(big->pixels, 4, 2, 1), kGrey);
  EXPECT_EQ(GetPixel(big->pixels, 4, 1, 2), kGrey);

  // A dot width or height of 0 or below draws nothing, leaving just the copy of the source.
  for (auto [dw, dh] : {std::pair{0, 3}, {3, 0}, {-2, 5}}) {
    auto copy = Prepared(4, 4, [](int x, int) { return Rgb{BYTE(x), 0, 0}; });
    copy->AddNoiseGrid(kDot.r, kDot.g, kDot.b, 1, 1, dw, dh);
    EXPECT_EQ(std::memcmp(copy->pixels, copy->srcPixels, copy->LayerBytes()), 0) << dw << "x" << dh;
  }
  // Steps below 1 never advance: only the copy is made.
  auto stuck = Prepared(4, 4, [](int, int) { return kGrey; });
  stuck->AddNoiseGrid(kDot.r, kDot.g, kDot.b, 0, 1, 1, 1);
  stuck->AddNoiseGrid(kDot.r, kDot.g, kDot.b, 1, -3, 1, 1);
  EXPECT_EQ(std::memcmp(stuck->pixels, stuck->srcPixels, stuck->LayerBytes()), 0);
}

TEST(AddNoiseRandom, RarityOneFillsAllButTheTopRowAndRightColumn) {
  auto img = Prepared(6, 5, [](int, int) { return kGrey; });
  // With 1 x 1 dots the candidates are x 0 to w - 2 and rows 0 to h - 2. Rarity 1 always hits, yet
  // still misses the last row and column.
  img->AddNoiseRandom(kDot.r, kDot.g, kDot.b, 1, 1, 1);
  for (int row = 0; row < 5; ++row)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(GetPixel(img->pixels, 6, x, row), row <= 3 && x <= 4 ? kDot : kGrey) << x << "," << row;
}

TEST(AddNoiseRandom, DrawsOnePerCandidateInRowOrderAndRepeats) {
  const int w = 9, h = 7, dw = 2, dh = 2, rarity = 3;
  auto img = Prepared(w, h, [](int, int) { return kGrey; });
  img->AddNoiseRandom(kDot.r, kDot.g, kDot.b, dw, dh, rarity);
  std::vector<Rgb> want(w * h, kGrey);
  kp::srand(0);
  // Candidates stop dw and dh short of the edges. Each takes one draw, in row-major order, after
  // the kernel's own reseed with 0.
  for (int y = 0; y < h - dh; ++y)
    for (int x = 0; x < w - dw; ++x)
      if (kp::rand() % rarity == 0)
        for (int j = 0; j < dh; ++j)
          for (int i = 0; i < dw; ++i) want[(y + j) * w + x + i] = kDot;
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) EXPECT_EQ(GetPixel(img->pixels, w, x, row), want[row * w + x]) << x << "," << row;

  auto again = Prepared(w, h, [](int, int) { return kGrey; });
  // The kernel reseeds itself, so the earlier seed must not matter.
  kp::srand(12345);  // whatever came before
  again->AddNoiseRandom(kDot.r, kDot.g, kDot.b, dw, dh, rarity);
  EXPECT_EQ(std::memcmp(img->pixels, again->pixels, img->LayerBytes()), 0);
}

TEST(AddNoiseRandom, RarityZeroOnlyCopies) {
  auto img = Prepared(5, 5, [](int x, int) { return Rgb{BYTE(x * 9), 1, 1}; });
  // Rarity 0 must skip the draws and only copy the source.
  img->AddNoiseRandom(kDot.r, kDot.g, kDot.b, 1, 1, 0);
  EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0);
}

TEST(Median3x3, FifthOfNineInsideAndTheBorderUntouched) {
  auto spot = Prepared(5, 5, [](int x, int row) { return x == 2 && row == 2 ? Rgb{255, 255, 255} : kGrey; });
  kptest::FakeHost host;
  spot->Median3x3();
  // One step per interior row: rows 1 to 3 of 5.
  EXPECT_EQ(host.pos, 3);
  for (int row = 0; row < 5; ++row)
    for (int x = 0; x < 5; ++x) {
      const bool border = row == 0 || row == 4 || x == 0 || x == 4;
      // The white spot is one of nine in each window it enters, so the fifth smallest is grey. The
      // one-pixel border is never written.
      EXPECT_EQ(GetPixel(spot->pixels, 5, x, row), border ? kMarker : kGrey) << x << "," << row;
    }

  // Against a plain sort, on widths for the byte-wise code and for runs of
  // sixteen bytes with and without a tail.
  for (auto [w, h] : {std::pair{3, 3}, {4, 6}, {7, 3}, {8, 4}, {23, 5}, {64, 3}}) {
    auto img = PreparedPattern(w, h, w * 100 + h);
    kptest::MarkFillBytes(img->srcPixels, w, h);
    img->Median3x3();
    // Rows are padded to Stride24, so byte offsets use the stride rather than w * 3.
    const int stride = kp::Stride24(w);
    for (int row = 1; row < h - 1; ++row)
      for (int x = 1; x < w - 1; ++x)
        for (int c = 0; c < 3; ++c) {
          std::vector<BYTE> v;
          for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) v.push_back(img->srcPixels[(row + j) * stride + (x + i) * 3 + c]);
          std::sort(v.begin(), v.end());
          ASSERT_EQ(img->pixels[row * stride + x * 3 + c], v[4]) << w << "x" << h << " at " << x << "," << row;
        }
  }
}

TEST(Shake, BlendsWithAShiftedCopy) {
  auto img = Prepared(4, 3, [](int x, int row) { return Rgb{BYTE(10 * x + 100 * row), 9, 0}; });
  // Each written pixel averages its source with the source at (x - dx, row + dy).
  img->Shake(1, 1);
  // Row 2 has no partner row 3: not written.
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 2), kMarker);
  // Column 0 has no partner column -1: copied.
  EXPECT_EQ(GetPixel(img->pixels, 4, 0, 1).r, 100);
  // (1, 0) with (0, 1): (10 + 100) / 2.
  EXPECT_EQ(GetPixel(img->pixels, 4, 1, 0).r, 55);
  // (3, 1) pairs with (2, 2), giving (130 + 220) / 2 = 175. Green is 9 in both, so it stays 9.
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 1).r, (130 + 220) / 2);
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 1).g, 9);

  auto same = PreparedPattern(6, 4, 5);
  same->Shake(0, 0);
  EXPECT_EQ(std::memcmp(same->pixels, same->srcPixels, same->LayerBytes()), 0);
  // These shifts, of a whole side or more up to the int extremes, leave no partner. A nonzero dy
  // leaves every row unwritten, and dx alone copies every column.
  for (auto [dx, dy] : {std::pair{0, 4}, {3, -4}, {2147483647, 0}, {0, -2147483647 - 1}}) {
    auto none = PreparedPattern(6, 4, 5);
    none->Shake(dx, dy);
    if (dy != 0) EXPECT_EQ(GetPixel(none->pixels, 6, 2, 2), kMarker) << "rows without partner stay";
    else EXPECT_EQ(std::memcmp(none->pixels, none->srcPixels, none->LayerBytes()), 0) << "columns without partner copy";
  }
}

namespace {

bool InShape(int shape, int r, int i, int j) {
  switch (shape) {
    // i is the horizontal offset and j the vertical. Case 3 keeps the row through the pixel, case
    // 4 the column, cases 5 and 6 the diagonals, 7 both lines and 8 both diagonals.
    case 0: return i * i + j * j <= r * r;
    case 1: return true;
    case 2: return std::abs(i) + std::abs(j) <= r;
    case 3: return j == 0;
    case 4: return i == 0;
    case 5: return i == j;
    case 6: return i == -j;
    case 7: return i == 0 || j == 0;
    case 8: return std::abs(i) == std::abs(j);
  }
  return false;
}

// The extreme the plain way: every offset of the square tested.
std::vector<BYTE> PlainExtreme(const CKpImage& img, int r, int shape, bool maximum) {
  const int w = img.width, h = img.height, stride = kp::Stride24(w);
  std::vector<BYTE> out(img.srcPixels, img.srcPixels + img.LayerBytes());
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        // The neutral start never survives: offset (0, 0) lies in every shape, so the pixel itself
        // always enters v.
        int v = maximum ? 0 : 255;
        for (int j = -r; j <= r; ++j)
          for (int i = -r; i <= r; ++i) {
            // Offsets outside the picture are skipped, not mirrored.
            if (!InShape(shape, r, i, j) || x + i < 0 || x + i >= w || row + j < 0 || row + j >= h) continue;
            const int s = img.srcPixels[(row + j) * stride + (x + i) * 3 + c];
            v = maximum ? std::max(v, s) : std::min(v, s);
          }
        out[row * stride + x * 3 + c] = BYTE(v);
      }
  return out;
}

}  // namespace

TEST(BrightnessExtremes, EveryShapeAgainstThePlainNeighbourhood) {
  // One-pixel sides and radius 20 make windows far larger than the picture.
  for (auto [w, h] : {std::pair{1, 1}, {9, 1}, {1, 7}, {13, 9}, {40, 6}}) {
    for (int shape = 0; shape <= 8; ++shape)
      for (int r : {0, 1, 2, 5, 20}) {
        for (bool maximum : {true, false}) {
          auto img = PreparedPattern(w, h, w + 7 * h + r);
          kptest::MarkFillBytes(img->srcPixels, w, h);
          kptest::MarkFillBytes(img->pixels, w, h);
          maximum ? img->MaxBrightness(r, shape) : img->MinBrightness(r, shape);
          const auto want = PlainExtreme(*img, r, shape, maximum);
          ASSERT_TRUE(std::equal(want.begin(), want.end(), img->pixels))
              << (maximum ? "max " : "min ") << w << "x" << h << " shape " << shape << " radius " << r;
        }
      }
  }
}

TEST(BrightnessExtremes, SpreadAlongTheShapeOnly) {
  auto spot = [] {
    return Prepared(7, 7, [](int x, int row) { return x == 3 && row == 3 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
  };
  auto lit = [](const CKpImage& img, int x, int row) { return GetPixel(img.pixels, 7, x, row).r == 255; };
  auto horizontal = spot();
  horizontal->MaxBrightness(2, 3);
  EXPECT_TRUE(lit(*horizontal, 1, 3) && lit(*horizontal, 5, 3));
  EXPECT_FALSE(lit(*horizontal, 3, 4) || lit(*horizontal, 0, 3));
  auto vertical = spot();
  vertical->MaxBrightness(2, 4);
  EXPECT_TRUE(lit(*vertical, 3, 1) && lit(*vertical, 3, 5));
  EXPECT_FALSE(lit(*vertical, 4, 3));
  // Shape 5 takes the offsets i = j, so the light reaches (3 - k, 3 - k).
  auto rising = spot();
  rising->MaxBrightness(2, 5);
  EXPECT_TRUE(lit(*rising, 1, 1) && lit(*rising, 5, 5));
  // (1, 5) lies on the other diagonal, and (4, 3) lies off both.
  EXPECT_FALSE(lit(*rising, 1, 5) || lit(*rising, 4, 3));
}

TEST(BrightnessExtremes, RadiusZeroCopiesAndUnknownShapesLeaveAlone) {
  for (int shape = 0; shape <= 8; ++shape) {
    auto img = PreparedPattern(6, 5, 3);
    img->MinBrightness(0, shape);
    EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0) << shape;
    img->MaxBrightness(-4, shape);  // a negative radius counts as 0
    EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0) << shape;
  }
  // Shapes outside 0 to 8 must make no frame step and write nothing, leaving the marker.
  for (int shape : {9, -1}) {
    auto img = PreparedPattern(6, 5, 3);
    kptest::FakeHost host;
    img->MaxBrightness(3, shape);
    EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2), kMarker);
    EXPECT_EQ(host.pos, 0);
  }
}

TEST(KernelSweep, Neighbourhood) {
  // The sweep pushes each argument to the int limits and to zero and negative steps. It also tries
  // shapes -1 through 9 with radii from -1 to 100000.
  std::vector<kptest::SweepCase> cases = {
      {"AddNoiseGrid small", [](CKpImage& i) { i.AddNoiseGrid(1, 2, 3, 1, 1, 1, 1); }, {}},
      {"AddNoiseGrid usual", [](CKpImage& i) { i.AddNoiseGrid(1, 2, 3, 10, 10, 3, 3); }, {}},
      {"AddNoiseGrid large", [](CKpImage& i) { i.AddNoiseGrid(1, 2, 3, 2147483647, 2147483647, 2147483647, 2147483647); }, {}},
      {"AddNoiseGrid zero steps", [](CKpImage& i) { i.AddNoiseGrid(1, 2, 3, 0, 0, 5, 5); }, {}},
      {"AddNoiseRandom small", [](CKpImage& i) { i.AddNoiseRandom(1, 2, 3, 1, 1, 1); }, {}},
      {"AddNoiseRandom usual", [](CKpImage& i) { i.AddNoiseRandom(1, 2, 3, 2, 2, 50); }, {}},
      {"AddNoiseRandom large", [](CKpImage& i) { i.AddNoiseRandom(1, 2, 3, 2147483647, 2147483647, -2147483647 - 1); }, {}},
      {"AddNoiseRandom zero", [](CKpImage& i) { i.AddNoiseRandom(1, 2, 3, -5, 0, 0); }, {}},
      {"Median3x3", [](CKpImage& i) { i.Median3x3(); }, {}},
      {"Shake 0", [](CKpImage& i) { i.Shake(0, 0); }, {}},
      {"Shake usual", [](CKpImage& i) { i.Shake(5, -3); }, {}},
      {"Shake extreme", [](CKpImage& i) { i.Shake(-2147483647 - 1, 2147483647); }, {}},
  };
  for (int shape = -1; shape <= 9; ++shape)
    for (int r : {-1, 0, 1, 20, 100000}) {
      const std::string n = std::to_string(shape) + " r" + std::to_string(r);
      cases.push_back({"MaxBrightness " + n, [=](CKpImage& i) { i.MaxBrightness(r, shape); }, {}});
      cases.push_back({"MinBrightness " + n, [=](CKpImage& i) { i.MinBrightness(r, shape); }, {}});
    }
  kptest::RunKernelSweep(cases);
}
