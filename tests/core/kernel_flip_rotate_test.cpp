/*
 * Checks the flips and rotations by painting every pixel with its own position, running an
 * operation, and tracing each result pixel back to the source position it must come from. The
 * operations read srcPixels and write pixels, so srcPixels is refreshed before each run. Quarter
 * turns also swap width and height and get a layer of the new stride. Other tests apply operations
 * twice, use one-row and one-column pictures, and hand every operation to the kernel sweep.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "image/KpImage.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Every pixel names its own position: red the column, green the row.
std::unique_ptr<CKpImage> Positions(int w, int h) {
  // Red and green hold positions only while both stay below 256; blue is a fixed 77.
  auto img = kptest::MakeImage(w, h, [](int x, int row) { return Rgb{BYTE(x), BYTE(row), 77}; });
  img->CopyPixelsToSrc();
  return img;
}

struct Op {
  const char* name;
  void (CKpImage::*run)();
};
const Op kFlips[] = {{"FlipVertical", &CKpImage::FlipVertical},
                     {"FlipHorizontal", &CKpImage::FlipHorizontal},
                     {"FlipBoth", &CKpImage::FlipBoth},
                     {"Rotate180", &CKpImage::Rotate180}};

}  // namespace

TEST(FlipsAndTurns, WhereEachPixelComesFrom) {
  const int w = 4, h = 3;
  struct Case {
    void (CKpImage::*run)();
    int newW, newH;
    // Source (column, row) of the new pixel at (x, r).
    std::pair<int, int> (*from)(int x, int r);
  } cases[] = {
      {&CKpImage::FlipVertical, w, h, [](int x, int r) { return std::pair{x, h - 1 - r}; }},
      {&CKpImage::FlipHorizontal, w, h, [](int x, int r) { return std::pair{w - 1 - x, r}; }},
      {&CKpImage::FlipBoth, w, h, [](int x, int r) { return std::pair{w - 1 - x, h - 1 - r}; }},
      {&CKpImage::Rotate180, w, h, [](int x, int r) { return std::pair{w - 1 - x, h - 1 - r}; }},
      {&CKpImage::Rotate90CW, h, w, [](int x, int r) { return std::pair{w - 1 - r, x}; }},
      {&CKpImage::Rotate90CCW, h, w, [](int x, int r) { return std::pair{r, h - 1 - x}; }},
  };
  for (const Case& c : cases) {
    auto img = Positions(w, h);
    kptest::FakeHost host;
    (img.get()->*c.run)();
    ASSERT_EQ(img->width, c.newW);
    ASSERT_EQ(img->height, c.newH);
    // A quarter turn of this picture must step 4 times, once per row it writes.
    EXPECT_EQ(host.pos, c.newH) << "one row step per row of the result";
    for (int r = 0; r < c.newH; ++r)
      for (int x = 0; x < c.newW; ++x) {
        const auto [sx, sr] = c.from(x, r);
        EXPECT_EQ(GetPixel(img->pixels, c.newW, x, r), (Rgb{BYTE(sx), BYTE(sr), 77})) << x << "," << r;
      }
  }
}

TEST(FlipsAndTurns, TwiceGivesThePictureBack) {
  for (const Op& op : kFlips) {
    auto img = kptest::MakePattern(7, 5);
    std::vector<BYTE> original(img->pixels, img->pixels + img->LayerBytes());
    for (int i = 0; i < 2; ++i) {
      // Refreshing srcPixels makes the second call read the first call's result.
      img->CopyPixelsToSrc();
      (img.get()->*op.run)();
    }
    EXPECT_TRUE(std::equal(original.begin(), original.end(), img->pixels)) << op.name;
  }
  auto img = kptest::MakePattern(7, 5);
  std::vector<BYTE> original(img->pixels, img->pixels + img->LayerBytes());
  img->CopyPixelsToSrc();
  img->Rotate90CW();
  img->CopyPixelsToSrc();
  img->Rotate90CCW();
  EXPECT_EQ(img->width, 7);
  EXPECT_EQ(img->height, 5);
  // The whole layer is compared, fill bytes included.
  EXPECT_TRUE(std::equal(original.begin(), original.end(), img->pixels));
}

TEST(FlipsAndTurns, QuarterTurnGetsANewLayerOfTheNewStride) {
  auto img = Positions(3, 2);
  // Marks the fill bytes of the 3-wide source so that any of them copied into the result would
  // show.
  kptest::MarkFillBytes(img->srcPixels, 3, 2);
  img->Rotate90CCW();
  EXPECT_EQ(img->width, 2);
  EXPECT_EQ(img->height, 3);
  // Two pixels take 6 bytes, padded to a stride of 8; three rows give 24 bytes.
  EXPECT_EQ(kp::Stride24(2), 8);
  EXPECT_EQ(img->LayerBytes(), 24u);
  EXPECT_TRUE(kptest::FillBytesAre(img->pixels, 2, 3, 0)) << "the new fill bytes are zero";
  // srcPixels is still read at width 3, and its pixel (2, 1) keeps the position colour it was
  // painted with.
  EXPECT_EQ(GetPixel(img->srcPixels, 3, 2, 1), (Rgb{2, 1, 77})) << "srcPixels keeps the old layout";
}

TEST(FlipsAndTurns, SingleRowsAndColumnsStay) {
  auto row = Positions(6, 1);
  row->FlipVertical();
  // A single row has nothing to swap vertically, so pixels must equal srcPixels byte for byte.
  EXPECT_EQ(std::memcmp(row->pixels, row->srcPixels, row->LayerBytes()), 0);
  auto column = Positions(1, 6);
  column->FlipHorizontal();
  EXPECT_EQ(std::memcmp(column->pixels, column->srcPixels, column->LayerBytes()), 0);
}

TEST(KernelSweep, FlipsAndTurns) {
  auto swapped = [](int w, int h) { return std::pair{h, w}; };
  std::vector<kptest::SweepCase> cases;
  // Flips keep the size and pass no size function; the quarter turns below pass one that swaps
  // width and height.
  for (const Op& op : kFlips) cases.push_back({op.name, [op](CKpImage& i) { (i.*op.run)(); }, {}});
  cases.push_back({"Rotate90CW", [](CKpImage& i) { i.Rotate90CW(); }, swapped, true});
  cases.push_back({"Rotate90CCW", [](CKpImage& i) { i.Rotate90CCW(); }, swapped, true});
  kptest::RunKernelSweep(cases);
}
