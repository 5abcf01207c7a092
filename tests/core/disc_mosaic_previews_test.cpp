// The circle mosaic and beads previews: whole small crops with bytes worked
// out by hand from the lattices (from the crop's top-left), the shading, the
// cells whose mean disc misses the crop, and the sweep.
#include <gtest/gtest.h>

#include <vector>

#include "effects/previews/disc_mosaic_previews.h"
#include "support/preview_buffers.h"
#include "support/preview_pictures.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// Grey 10x + y: a cell's mean is 10 x its mean column plus its mean row.
kp::PreviewBuffer Ramp(int w, int h) {
  return kptest::Grey(w, h, [](int x, int y) { return 10 * x + y; });
}

Rows GreyRows(const kp::PreviewBuffer& b) {
  Rows rows(static_cast<std::size_t>(b.height));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const BYTE* p = b.Pixel(x, y);
      EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
      rows[static_cast<std::size_t>(y)].push_back(p[0]);
    }
  return rows;
}

kp::PreviewBuffer Circle(const kp::PreviewBuffer& crop, int r, int q) {
  kp::PreviewBuffer out = crop;
  kp::RenderCircleMosaicPreview(crop, out, {r, q});
  return out;
}

kp::PreviewBuffer Beads(const kp::PreviewBuffer& crop, kp::BeadsParams p) {
  kp::PreviewBuffer out = crop;
  kp::RenderBeadsPreview(crop, out, p);
  return out;
}

// Radius 3: the strict disc dx^2 + dy^2 < 9 is the 5 x 5 square, the cells
// are 7 x 7 squares on a pitch of 6.
TEST(CircleMosaicPreview, SquareLayerThenDiscLayerFromTheCropsTopLeft) {
  struct Case {
    const char* name;
    int w, h, q;
    Rows expected;
  };
  const Case cases[] = {
      // Squares (0: -3, 3, 9), (6: 0, 6); discs (3: 0, 6), (9: 3, 9).
      {"q 0",
       8,
       8,
       0,
       {{31, 31, 31, 31, 31, 31, 71, 71},
        {13, 13, 13, 31, 58, 58, 58, 58},
        {13, 13, 13, 31, 58, 58, 58, 58},
        {13, 13, 13, 60, 58, 58, 58, 58},
        {13, 13, 13, 60, 58, 58, 58, 58},
        {13, 13, 13, 60, 58, 58, 58, 58},
        {15, 15, 15, 60, 60, 60, 60, 60},
        {15, 37, 37, 37, 37, 37, 60, 77}}},
      // Every disc test passes: the disc layer paints whole squares over all.
      {"q 50",
       8,
       8,
       50,
       {{18, 18, 18, 53, 53, 53, 53, 53},
        {18, 18, 18, 53, 53, 53, 53, 53},
        {18, 18, 18, 53, 53, 53, 53, 53},
        {18, 18, 18, 53, 53, 53, 53, 53},
        {18, 18, 18, 53, 53, 53, 53, 53},
        {18, 18, 18, 53, 53, 53, 53, 53},
        {36, 36, 36, 36, 36, 36, 71, 71},
        {36, 36, 36, 36, 36, 36, 71, 71}}},
      // The square at x = 9 is r beyond the last column: its disc sees no
      // crop pixel, so column 6 keeps the cell before it (not black).
      {"empty disc paints nothing",
       7,
       8,
       0,
       {{31, 31, 31, 31, 31, 31, 31},
        {13, 13, 13, 31, 53, 53, 53},
        {13, 13, 13, 31, 53, 53, 53},
        {13, 13, 13, 55, 53, 53, 53},
        {13, 13, 13, 55, 53, 53, 53},
        {13, 13, 13, 55, 53, 53, 53},
        {15, 15, 15, 55, 55, 55, 55},
        {15, 37, 37, 37, 37, 37, 55}}},
      // A crop smaller than one cell still gets the cells reaching into it:
      // the square at x = 3 (disc: column 1), then the disc at (0, 3) whose
      // shape holds row 1 only.
      {"crop smaller than a cell", 2, 2, 0, {{10, 10}, {6, 6}}},
  };
  for (const Case& c : cases) EXPECT_EQ(GreyRows(Circle(Ramp(c.w, c.h), 3, c.q)), c.expected) << c.name;
}

TEST(CircleMosaicPreview, ChannelsAreAveragedApartAndTruncated) {
  // 3 x 1: the square at x = 3 covers the row, its disc columns 1 and 2.
  const kp::PreviewBuffer crop = kptest::MakeBuffer(3, 1, [](int x, int) {
    return x == 0 ? kptest::Rgb{9, 9, 9} : x == 1 ? kptest::Rgb{255, 0, 3} : kptest::Rgb{0, 100, 6};
  });
  const kp::PreviewBuffer out = Circle(crop, 3, 0);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(kptest::At(out, x, 0), (kptest::Rgb{127, 50, 4})) << x;
}

// The staggered rows are cy = -3, 3, 9 with n = cy / 6 truncated (0, 0, 1),
// so the first two start at x = 0 and the third at x = 3; the lower layer
// has rows 0, 6 from x = 1.
TEST(BeadsPreview, StaggeredAndLowerLayers) {
  struct Case {
    const char* name;
    kp::BeadsParams params;
    Rows expected;
  };
  const Case cases[] = {
      // Flat means; pixels no bead reaches keep the crop.
      {"single",
       {3, 0, 0, 0, false},
       {{0, 10, 20, 30, 40, 50, 60, 70},
        {13, 13, 13, 31, 58, 58, 58, 58},
        {13, 13, 13, 32, 58, 58, 58, 58},
        {13, 13, 13, 33, 58, 58, 58, 58},
        {13, 13, 13, 34, 58, 58, 58, 58},
        {13, 13, 13, 35, 58, 58, 58, 58},
        {6, 16, 26, 36, 46, 56, 66, 76},
        {7, 37, 37, 37, 37, 37, 67, 77}}},
      {"double",
       {3, 0, 0, 0, true},
       {{16, 16, 16, 16, 40, 61, 61, 61},
        {13, 13, 13, 16, 58, 58, 58, 58},
        {13, 13, 13, 16, 58, 58, 58, 58},
        {13, 13, 13, 33, 58, 58, 58, 58},
        {13, 13, 13, 20, 58, 58, 58, 58},
        {13, 13, 13, 20, 58, 58, 58, 58},
        {20, 20, 20, 20, 46, 65, 65, 65},
        {20, 37, 37, 37, 37, 37, 65, 77}}},
      {"light 255 is white",
       {3, 255, 0, 0, false},
       {{0, 10, 20, 30, 40, 50, 60, 70},
        {255, 255, 255, 31, 255, 255, 255, 255},
        {255, 255, 255, 32, 255, 255, 255, 255},
        {255, 255, 255, 33, 255, 255, 255, 255},
        {255, 255, 255, 34, 255, 255, 255, 255},
        {255, 255, 255, 35, 255, 255, 255, 255},
        {6, 16, 26, 36, 46, 56, 66, 76},
        {7, 255, 255, 255, 255, 255, 67, 255}}},
  };
  for (const Case& c : cases) EXPECT_EQ(GreyRows(Beads(Ramp(8, 8), c.params)), c.expected) << c.name;
}

TEST(BeadsPreview, ShadingGrowsWithTheDistanceAndSquarenessGrowsOnlyThePaintedShape) {
  // Bead (0, 3) has mean 13: mean + 100 - 10 d, truncated.
  const kp::PreviewBuffer shaded = Beads(Ramp(8, 8), {3, 100, 10, 0, false});
  EXPECT_EQ(shaded.Pixel(0, 3)[0], 113);  // d 0
  EXPECT_EQ(shaded.Pixel(1, 3)[0], 103);  // d 1
  EXPECT_EQ(shaded.Pixel(2, 5)[0], 84);   // d sqrt 8: 84.7
  // A large shade clamps to 0.
  EXPECT_EQ(Beads(Ramp(8, 8), {3, 0, 25.5, 0, false}).Pixel(2, 5)[0], 0);

  // Squareness 1 (d^2 < 16): bead (0, 3) now reaches (0, 0) (d^2 9) and
  // (3, 3), still in its mean 13 from the radius-3 disc.
  const kp::PreviewBuffer grown = Beads(Ramp(8, 8), {3, 0, 0, 1, false});
  EXPECT_EQ(grown.Pixel(0, 0)[0], 13);
  EXPECT_EQ(grown.Pixel(3, 3)[0], 58);  // bead (6, 3), painted after (0, 3)
  EXPECT_EQ(grown.Pixel(3, 0)[0], 30);  // d^2 18 from both: the crop stays
}

TEST(BeadsPreview, BeadsWhoseDiscMissesTheCropPaintNothing) {
  // One row: every staggered bead's radius-r disc misses it (the row lies r
  // away from the centres at -r and r), so no bead has a colour; the grown
  // shapes that reach the row would be grey from an empty mean. The crop stays.
  const kp::PreviewBuffer crop = Ramp(5, 1);
  EXPECT_EQ(Beads(crop, {3, 100, 10, 2, false}).bytes, crop.bytes);
}

TEST(DiscMosaicPreviews, SweepStaysInsideAndRefusesUnusableSizes) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    for (const int r : {1, 3, 10, 100, 1 << 20})
      for (const int q : {-(1 << 20), -3, 0, 50, 1 << 20}) {
        ASSERT_EQ(Circle(crop, r, q).bytes.size(), crop.bytes.size());
        for (const bool two : {false, true})
          ASSERT_EQ(Beads(crop, {r, 255, 25.5, q, two}).bytes.size(), crop.bytes.size());
      }
    for (const int r : {0, -4, (1 << 20) + 1}) {
      EXPECT_EQ(Circle(crop, r, 0).bytes, crop.bytes) << r;
      EXPECT_EQ(Beads(crop, {r, 100, 10, 0, true}).bytes, crop.bytes) << r;
    }
    EXPECT_EQ(Circle(crop, 3, (1 << 20) + 1).bytes, crop.bytes);
  }
  kp::PreviewBuffer out;
  kp::RenderCircleMosaicPreview(kp::PreviewBuffer(), out, {});
  kp::RenderBeadsPreview(kp::PreviewBuffer(), out, {});
  EXPECT_TRUE(out.Empty());
}

}  // namespace
