// The crop of the crop saves: the box of the region, the picture inside the
// polygon and the repaint colour everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "image/KpImage.h"
#include "model/outline.h"
#include "platform/exceptions.h"
#include "support/fake_host.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// MakePattern fills pixels and CopyPixelsToSrc keeps that picture in srcPixels, which the checks
// read after the crop has replaced pixels.
std::unique_ptr<CKpImage> WithSource(int w, int h) {
  auto img = kptest::MakePattern(w, h, 4);
  img->CopyPixelsToSrc();
  return img;
}

}  // namespace

TEST(CropToRegion, RegionFromThePictureColourElsewhere) {
  // Outlines inside the picture, across its corner and beyond every edge.
  const std::vector<std::vector<POINT>> shapes = {
      {{2, 1}, {17, 3}, {9, 11}}, {{-4, -3}, {8, -1}, {5, 9}, {-2, 6}}, {{-5, 4}, {25, -6}, {30, 18}, {3, 20}}};
  for (const auto& pts : shapes) {
    auto img = WithSource(20, 14);
    // Allocates an over layer so the test can see the crop drop it.
    img->overPixels = img->AllocLayer();
    const kp::PolygonRegion region(pts);
    const RECT box = kp::BoundingBox(pts);
    ASSERT_TRUE(img->CropToRegion(region, box, 10, 20, 30));
    const int w = box.right - box.left, h = box.bottom - box.top;
    ASSERT_EQ(img->width, w);
    ASSERT_EQ(img->height, h);
    EXPECT_EQ(img->overPixels, nullptr);
    for (int i = 0; i < h; ++i)
      for (int j = 0; j < w; ++j) {
        const int x = box.left + j, y = box.top + i;
        // A pixel comes from the source only when it lies inside both the polygon and the 20 x 14
        // picture.
        const bool source = region.Contains(x, y) && x >= 0 && x < 20 && y >= 0 && y < 14;
        ASSERT_EQ(GetPixel(img->pixels, w, j, i), source ? GetPixel(img->srcPixels, 20, x, y) : (Rgb{10, 20, 30}))
            << j << "," << i;
      }
    EXPECT_TRUE(kptest::FillBytesAre(img->pixels, w, h, 0)) << "fill bytes of the new layer stay 0";
  }
}

TEST(CropToRegion, FlatBoxGivesAnEmptyPicture) {
  auto img = WithSource(8, 8);
  const std::vector<POINT> pts = {{1, 3}, {6, 3}, {4, 3}};
  ASSERT_TRUE(img->CropToRegion(kp::PolygonRegion(pts), kp::BoundingBox(pts), 1, 2, 3));
  // The box spans x 1 to 6, so the width is 6 - 1 = 5; all points share y = 3, so the height is 0,
  // and the crop still succeeds.
  EXPECT_EQ(img->width, 5);
  EXPECT_EQ(img->height, 0);
}

TEST(CropToRegion, AbortStopsAtTheRowThatSawIt) {
  auto img = WithSource(8, 8);
  const std::vector<POINT> pts = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  kptest::FakeHost host;
  // The host signals an abort after three pumps; the crop notices on the fourth, returns false and
  // posts one message.
  host.abortAfterPumps = 3;
  EXPECT_FALSE(img->CropToRegion(kp::PolygonRegion(pts), kp::BoundingBox(pts), 1, 2, 3));
  EXPECT_EQ(host.pumps, 4);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "処理を中止しました。");
}

TEST(CropToRegion, BoxNoLayerCanHoldChangesNothing) {
  auto img = WithSource(8, 8);
  const std::vector<POINT> pts = {{-2000000000, 0}, {2000000000, 0}, {0, 2000000000}};
  // A box far beyond any layer's size must throw and leave the size, the pixels and their contents
  // as they were.
  EXPECT_THROW(img->CropToRegion(kp::PolygonRegion(pts), kp::BoundingBox(pts), 1, 2, 3), CMemoryException);
  EXPECT_EQ(img->width, 8);
  EXPECT_EQ(img->height, 8);
  ASSERT_NE(img->pixels, nullptr);
  EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0);
}
