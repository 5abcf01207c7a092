// Roll, rotate and add-noise previews.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/previews/roll_noise_previews.h"
#include "support/preview_pictures.h"
#include "support/source_pictures.h"

using kptest::At;
using kptest::Grey;
using kptest::Rgb;

namespace {

std::vector<int> GreyRow(const kp::PreviewBuffer& b, int y) {
  std::vector<int> row;
  for (int x = 0; x < b.width; ++x) row.push_back(At(b, x, y).g);
  return row;
}

std::vector<int> GreyColumn(const kp::PreviewBuffer& b, int x) {
  std::vector<int> col;
  for (int y = 0; y < b.height; ++y) col.push_back(At(b, x, y).g);
  return col;
}

}  // namespace

TEST(RollPreviews, CylinderColumnsAndEdgeShading) {
  // Width 13: r = 2, four columns taken from 0, 2, 3, 4; the rest untouched.
  const kp::PreviewBuffer h = kptest::MakeBuffer(13, 2, [](int x, int) { return Grey(10 * x); });
  struct Case {
    double f;
    int side;  // of the picture the 13 columns show
    int angle;
    std::vector<int> want;
  } cases[] = {
      {0, 13, 0, {0, 20, 30, 40, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
      // f -10: the edges lighten by depth x 10 (2 and 0.268 at columns 0 and 1).
      {-10, 13, 0, {20, 22, 30, 42, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
      // Scale 13 / 26 doubles the depth; 139 degrees turn by 139 x 13 / 360
      // = 5.02, 5 columns.
      {-10, 26, 139, {90, 75, 80, 95, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
      // A full turn is no turn.
      {0, 13, 360, {0, 20, 30, 40, 40, 50, 60, 70, 80, 90, 100, 110, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    kp::PreviewBuffer out = h;
    kp::RenderRollHPreview(h, out, {c.side, c.f, c.angle});
    EXPECT_EQ(GreyRow(out, 1), c.want);
  }
  // The vertical roll is the same down the rows.
  const kp::PreviewBuffer v = kptest::MakeBuffer(2, 13, [](int, int y) { return Grey(10 * y); });
  kp::PreviewBuffer out = v;
  kp::RenderRollVPreview(v, out, {13, -10, 0});
  EXPECT_EQ(GreyColumn(out, 0), cases[1].want);
  // Narrower than 2 pi, or no picture side: nothing drawn.
  const kp::PreviewBuffer thin = kptest::BusyBuffer(6, 6);
  out = thin;
  kp::RenderRollHPreview(thin, out, {6, -10, 3});
  kp::RenderRollVPreview(thin, out, {6, -10, 3});
  EXPECT_EQ(out.bytes, thin.bytes);
  const kp::PreviewBuffer wide = kptest::BusyBuffer(40, 40);
  out = wide;
  kp::RenderRollHPreview(wide, out, {0, -10, 3});
  kp::RenderRollVPreview(wide, out, {-4, -10, 3});
  EXPECT_EQ(out.bytes, wide.bytes);
}

// Every column of the thumbnail its own grey level pair: (x % 256, x / 256).
TEST(RollPreviews, TheAngleTurnsByItsShareOfTheThumbnailsOwnSide) {
  for (const int n : {7, 13, 150, 223, 297, 298, 301}) {
    SCOPED_TRACE(n);
    const kp::PreviewBuffer h = kptest::MakeBuffer(n, 1, [](int x, int) { return Rgb{BYTE(x % 256), BYTE(x / 256), 0}; });
    const kp::PreviewBuffer v = kptest::MakeBuffer(1, n, [](int, int y) { return Rgb{BYTE(y % 256), BYTE(y / 256), 0}; });
    const auto sources = [&](int angle) {
      kp::PreviewBuffer oh = h, ov = v;
      kp::RenderRollHPreview(h, oh, {3 * n + 1, 0, angle});
      kp::RenderRollVPreview(v, ov, {5 * n, 0, angle});
      std::vector<int> cols, rows;
      for (int k = 0; k < 2 * static_cast<int>(n / (2 * 3.14159265358979)); ++k) {
        cols.push_back(At(oh, k, 0).r + 256 * At(oh, k, 0).g);
        rows.push_back(At(ov, 0, k).r + 256 * At(ov, 0, k).g);
      }
      EXPECT_EQ(cols, rows);
      return cols;
    };
    const std::vector<int> still = sources(0);
    for (int angle = 1; angle <= 360; ++angle) {
      std::vector<int> want;
      for (int c : still) want.push_back((c + angle * n / 360) % n);
      ASSERT_EQ(sources(angle), want) << angle;
    }
  }
}

TEST(RollPreviews, RotationForeshortensBetweenMarginsOfTheColour) {
  const kp::PreviewBuffer h = kptest::MakeBuffer(8, 3, [](int x, int) { return Grey(100 + x); });
  struct Case {
    int shade, angle;
    std::vector<int> want;  // 7 marks the margin colour (grey 7)
  } cases[] = {
      {80, 0, {100, 101, 102, 103, 104, 105, 106, 107}},
      // 60 degrees: margins of 2, sources 0, 2, centre, 5.
      {0, 60, {7, 7, 100, 102, 104, 105, 7, 7}},
      // Shade 80 over width 8: the left half lightens, the right darkens.
      {80, 60, {7, 7, 134, 119, 104, 96, 7, 7}},
      {80, -60, {7, 7, 65, 84, 104, 113, 7, 7}},
      // 89 degrees: m = half, the right margin covers the centre.
      {0, 89, {7, 7, 7, 7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    kp::PreviewBuffer out = h;
    kp::RenderRotateHPreview(h, out, {c.shade, c.angle, 7, 7, 7});
    EXPECT_EQ(GreyRow(out, 2), c.want);
    const kp::PreviewBuffer v = kptest::MakeBuffer(3, 8, [](int, int y) { return Grey(100 + y); });
    kp::PreviewBuffer vout = v;
    kp::RenderRotateVPreview(v, vout, {c.shade, c.angle, 7, 7, 7});
    EXPECT_EQ(GreyColumn(vout, 1), c.want);
  }
}

TEST(NoisePreviews, GridAndRandomDots) {
  const kp::PreviewBuffer crop = kptest::MakeBuffer(5, 3, [](int, int) { return Grey(0); });
  kp::PreviewBuffer out = crop;
  kp::RenderNoisePreview(crop, out, {true, 2, 3, 9, 9, 9});
  // Dots at (0, 0) and (3, 0), 2 x 2, the second clipped at the right edge.
  EXPECT_EQ(GreyRow(out, 0), (std::vector<int>{9, 9, 0, 9, 9}));
  EXPECT_EQ(GreyRow(out, 1), (std::vector<int>{9, 9, 0, 9, 9}));
  EXPECT_EQ(GreyRow(out, 2), (std::vector<int>{0, 0, 0, 0, 0}));

  // 粗さ 10 with 大きさ 10 covers the crop.
  const kp::PreviewBuffer big = kptest::BusyBuffer(24, 16);
  out = big;
  kp::RenderNoisePreview(big, out, {true, 10, 10, 1, 2, 3});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(At(out, x, y), (Rgb{1, 2, 3}));

  // Random: the same dots at every render, some but not all pixels.
  kp::PreviewBuffer a = crop, b = crop;
  const kp::PreviewBuffer wide = kptest::MakeBuffer(24, 16, [](int, int) { return Grey(0); });
  a = wide, b = wide;
  kp::RenderNoisePreview(wide, a, {false, 1, 10, 255, 255, 255});
  kp::RenderNoisePreview(wide, b, {false, 1, 10, 255, 255, 255});
  EXPECT_EQ(a.bytes, b.bytes);
  EXPECT_NE(a.bytes, wide.bytes);
  kp::RenderNoisePreview(wide, b, {false, 1, 1, 255, 255, 255});  // one in one: every pixel
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(At(b, x, y), (Rgb{255, 255, 255}));
}

TEST(RollNoisePreviews, SweepOfSizesAndExtremes) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    kp::PreviewBuffer out = crop;
    for (int side : {-1, 0, 1, w * 100})
      for (int angle : {-100000, 0, 7, 360, 100000}) {
        kp::RenderRollHPreview(crop, out, {side, -3000, angle});
        kp::RenderRollVPreview(crop, out, {side, 3000, angle});
      }
    for (int angle : {-89, -45, 0, 1, 45, 89})
      for (int shade : {-1000, 0, 1000}) {
        kp::RenderRotateHPreview(crop, out, {shade, angle});
        kp::RenderRotateVPreview(crop, out, {shade, angle});
      }
    for (int size : {-1, 0, 1, 10})
      for (int r : {-1, 0, 1, 10, 10000}) {
        kp::RenderNoisePreview(crop, out, {true, size, r});
        kp::RenderNoisePreview(crop, out, {false, size, r});
      }
    ASSERT_EQ(out.bytes.size(), crop.bytes.size());
  }
}
