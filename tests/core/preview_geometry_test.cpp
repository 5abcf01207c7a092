// The preview frame's geometry as pure functions, and the crop and thumbnail
// taken from a picture (upright, rows top-down).
#include <gtest/gtest.h>

#include <climits>

#include "effects/previews/preview_frame.h"
#include "image/KpImage.h"
#include "support/test_images.h"

namespace {

// Each expected value is the smaller of two ratios, first over third and second over fourth
// argument. For example, 200 / 100 = 2 against 100 / 400 = 0.25 gives 0.25, and equal ratios such
// as 200 / 40 = 150 / 30 = 5 give 5.
TEST(PreviewGeometry, ScaleIsTheSmallerRatioInSinglePrecision) {
  EXPECT_FLOAT_EQ(kp::ThumbnailScale(200, 100, 400, 100), 0.5f);
  EXPECT_FLOAT_EQ(kp::ThumbnailScale(200, 100, 100, 400), 0.25f);
  EXPECT_FLOAT_EQ(kp::ThumbnailScale(200, 150, 40, 30), 5.0f);
  // A zero or negative third or fourth argument must give exactly 0, so these use plain equality
  // instead of the float tolerance.
  EXPECT_EQ(kp::ThumbnailScale(200, 150, 0, 30), 0.0f);
  EXPECT_EQ(kp::ThumbnailScale(200, 150, 40, -1), 0.0f);
}

TEST(PreviewGeometry, RedFrameTable) {
  struct Case {
    const char* name;
    int x, y, pw, ph, w, h;
    float s;
    RECT expected;
  };
  // Traced for "origin": left is 1, right is trunc(50 - 1) = 49, bottom is trunc(150 - 1) = 149
  // and top is trunc(149 - 40 + 1) = 110. A negative top clips to 0, a right edge clips to w s
  // (200 in the small-picture row), and a frame starting past the picture width gives an all-zero
  // rect.
  const Case cases[] = {
      // left = trunc(x s + 1), right = trunc((x + pw) s - 1),
      // bottom = trunc((h - y) s - 1), top = trunc(bottom - ph s + 1).
      {"origin", 0, 0, 100, 80, 400, 300, 0.5f, {1, 110, 49, 149}},
      {"moved", 40, 100, 100, 80, 400, 300, 0.5f, {21, 60, 69, 99}},
      {"clipped at the top", 0, 250, 100, 80, 400, 300, 0.5f, {1, 0, 49, 24}},
      {"picture smaller than the crop", 0, 0, 100, 80, 40, 30, 5.0f, {1, 0, 200, 149}},
      {"outside the thumbnail", 500, 0, 100, 80, 400, 300, 0.5f, {0, 0, 0, 0}},
      {"no picture", 0, 0, 100, 80, 0, 0, 0.0f, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT r = kp::PreviewFrameRect(c.x, c.y, c.pw, c.ph, c.w, c.h, c.s);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST(PreviewGeometry, DragOriginTable) {
  struct Case {
    const char* name;
    int dx, dy;
    float s;
    int w, h, pw, ph;
    POINT expected;
  };
  // The expected origins fit x = dx / s clamped to 0..w - pw and y = h - dy / s clamped to 0..h -
  // ph. "inside" gives 30 / 0.5 = 60 and 300 - 100 / 0.5 = 100. The INT_MAX and INT_MIN rows at s
  // = 1e-6 must still land on the clamps.
  const Case cases[] = {
      {"top-left corner", 0, 0, 0.5f, 400, 300, 100, 80, {0, 220}},
      {"inside", 30, 100, 0.5f, 400, 300, 100, 80, {60, 100}},
      {"past the right edge", 900, 100, 0.5f, 400, 300, 100, 80, {300, 100}},
      {"past the left edge", -40, 100, 0.5f, 400, 300, 100, 80, {0, 100}},
      {"past the upper edge", 30, -60, 0.5f, 400, 300, 100, 80, {60, 220}},
      {"past the lower edge", 30, 700, 0.5f, 400, 300, 100, 80, {60, 0}},
      {"picture smaller than the crop", 7, 3, 5.0f, 40, 30, 100, 80, {0, 0}},
      {"no picture", 7, 3, 0.0f, 0, 0, 100, 80, {0, 0}},
      {"far away on a tiny scale", INT_MAX, INT_MIN, 1e-6f, 400, 300, 100, 80, {300, 220}},
      {"far away the other way", INT_MIN, INT_MAX, 1e-6f, 400, 300, 100, 80, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const POINT p = kp::PreviewOriginAt(c.dx, c.dy, c.s, c.w, c.h, c.pw, c.ph);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST(PreviewGeometry, CropAreaIsClippedToThePicture) {
  // The expected rect is (x, y, min(x + pw, w), min(y + ph, h)).
  EXPECT_TRUE(kp::PreviewCropArea(0, 0, 100, 80, 400, 300) == (RECT{0, 0, 100, 80}));
  EXPECT_TRUE(kp::PreviewCropArea(350, 250, 100, 80, 400, 300) == (RECT{350, 250, 400, 300}));
  EXPECT_TRUE(kp::PreviewCropArea(0, 0, 100, 80, 40, 30) == (RECT{0, 0, 40, 30}));
  EXPECT_TRUE(kp::PreviewCropArea(0, 0, 100, 80, 0, 0) == RECT{});
}

// Pixel (x, row from the top) of a 7 x 5 picture: red x, green row, blue 9.
std::unique_ptr<CKpImage> Small() {
  // Green is 4 - row, which counts rows from the bottom, and red is the column, so a test can tell
  // which source pixel each byte came from.
  return kptest::MakeImage(7, 5, [](int x, int row) { return kptest::Rgb{BYTE(x), BYTE(4 - row), 9}; });
}

TEST(PreviewGeometry, CropIsUprightTopRowFirst) {
  auto img = Small();
  // Columns 2..5, rows 1..3 from the bottom: top-down these are rows 1..3.
  const kp::PreviewBuffer crop = kp::ExtractPreviewCrop(*img, RECT{2, 1, 6, 4});
  ASSERT_EQ(crop.width, 4);
  ASSERT_EQ(crop.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const BYTE* p = crop.Pixel(x, y);
      // Byte 2 is red and byte 1 is green, so crop pixel (x, y) must come from column 2 + x and
      // from the row whose green is 1 + y.
      EXPECT_EQ(p[2], 2 + x);
      EXPECT_EQ(p[1], 1 + y);
      EXPECT_EQ(p[0], 9);
    }
  CKpImage empty;
  EXPECT_TRUE(kp::ExtractPreviewCrop(empty, RECT{0, 0, 4, 4}).Empty());
}

TEST(PreviewGeometry, ThumbnailSamplesNearestFromTheBottomAndStretches) {
  auto img = Small();
  // s = 0.5: 3 x 2; bottom-up row r samples row trunc(r / 0.5) = 2r from the
  // bottom, so the top row (r = 1) is picture row 2 from the bottom = 2 from the top.
  const kp::PreviewBuffer half = kp::MakePreviewThumbnail(*img, 0.5f);
  ASSERT_EQ(half.width, 3);
  ASSERT_EQ(half.height, 2);
  const int topRows[2] = {2, 4};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // Column x samples picture column trunc(x / 0.5) = 2x, so red reads 0, 2, 4.
      EXPECT_EQ(half.Pixel(x, y)[2], 2 * x);
      EXPECT_EQ(half.Pixel(x, y)[1], topRows[y]);
    }
  // At s = 2 the 7 x 5 picture becomes 14 x 10 and each source pixel fills a 2 x 2 block, hence
  // red x / 2 and green y / 2.
  const kp::PreviewBuffer twice = kp::MakePreviewThumbnail(*img, 2.0f);
  ASSERT_EQ(twice.width, 14);
  ASSERT_EQ(twice.height, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 14; ++x) {
      EXPECT_EQ(twice.Pixel(x, y)[2], x / 2);
      EXPECT_EQ(twice.Pixel(x, y)[1], y / 2);
    }
  CKpImage empty;
  EXPECT_TRUE(kp::MakePreviewThumbnail(empty, 0.5f).Empty());
  // A zero scale gives an empty thumbnail, as an empty picture does.
  EXPECT_TRUE(kp::MakePreviewThumbnail(*img, 0.0f).Empty());
}

}  // namespace
