// The painting preview: rank values of the mirrored window with exact bytes,
// independent channels, the rank held inside the window, and the sweep.
#include <gtest/gtest.h>

#include "effects/previews/painting_previews.h"
#include "support/preview_buffers.h"
#include "support/preview_pictures.h"

namespace {

kp::PreviewBuffer Paint(const kp::PreviewBuffer& crop, int radius, int rank) {
  kp::PreviewBuffer out = crop;
  kp::RenderPaintingPreview(crop, out, {radius, rank});
  return out;
}

TEST(PaintingPreview, RanksOfTheMirroredWindow) {
  // Grey 10, 20, 30 / 40, 50, 60 / 70, 80, 90. The corner (0, 0) reads its
  // window from mirrors: 50, 40, 50 / 20, 10, 20 / 50, 40, 50.
  const kp::PreviewBuffer crop = kptest::Grey(3, 3, [](int x, int y) { return 10 * (3 * y + x) + 10; });
  struct Case {
    int rank, corner, centre;
  };
  const Case cases[] = {{0, 10, 10}, {4, 40, 50}, {8, 50, 90}, {100, 50, 90}, {-3, 10, 10}};
  for (const Case& c : cases) {
    const kp::PreviewBuffer out = Paint(crop, 1, c.rank);
    EXPECT_EQ(out.Pixel(0, 0)[1], c.corner) << c.rank;
    EXPECT_EQ(out.Pixel(1, 1)[1], c.centre) << c.rank;
  }
}

TEST(PaintingPreview, ChannelsAreRankedApartAndNarrowCropsReadTheNearestPixel) {
  // One row: no vertical mirror is inside, so the window takes the row's pixels.
  const kp::PreviewBuffer crop =
      kptest::MakeBuffer(3, 1, [](int x, int) { return kptest::Rgb{BYTE(x == 2 ? 255 : 0), BYTE(x == 0 ? 255 : 0), BYTE(x == 1 ? 255 : 0)}; });
  const kp::PreviewBuffer out = Paint(crop, 1, 8);
  EXPECT_EQ(kptest::At(out, 1, 0), (kptest::Rgb{255, 255, 255}));  // a colour of no source pixel
  EXPECT_EQ(kptest::At(Paint(crop, 1, 0), 1, 0), (kptest::Rgb{0, 0, 0}));
}

TEST(PaintingPreview, SweepKeepsTheCropSize) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    for (const int radius : {1, 3, 7})
      for (const int rank : {0, 24, 224, 300}) ASSERT_EQ(Paint(crop, radius, rank).bytes.size(), crop.bytes.size());
    // A window whose count would overflow leaves the crop.
    EXPECT_EQ(Paint(crop, kp::kMaxPaintingRadius + 1, 0).bytes, crop.bytes);
  }
}

}  // namespace
