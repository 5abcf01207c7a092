// The weave and cylinder previews on small grey buffers with exact bytes, and
// the sweep over tiny and odd sizes at the extreme parameters.
#include <gtest/gtest.h>

#include <vector>

#include "effects/previews/cell_relief_previews.h"
#include "support/preview_buffers.h"

namespace {

using kp::PreviewBuffer;
using kptest::Grey;

std::vector<int> Row(const PreviewBuffer& b, int y) {
  std::vector<int> v;
  for (int x = 0; x < b.width; ++x) v.push_back(b.Pixel(x, y)[0]);
  return v;
}
std::vector<int> Column(const PreviewBuffer& b, int x) {
  std::vector<int> v;
  for (int y = 0; y < b.height; ++y) v.push_back(b.Pixel(x, y)[0]);
  return v;
}

TEST(WeavePreview, SquareCellsSharedBordersAndProfiles) {
  const PreviewBuffer flat = Grey(8, 8, [](int, int) { return 50; });
  PreviewBuffer out;
  // 右から at radius 3: centres at x = 1 and 7; x = 4 belongs to the later cell.
  kp::RenderWeavePreview(flat, out, {0, 3, 100, 10, 0});
  EXPECT_EQ(Row(out, 5), (std::vector<int>{140, 150, 160, 170, 120, 130, 140, 150}));
  // No light and no shading: the flat mean.
  kp::RenderWeavePreview(flat, out, {0, 3, 0, 0, 0});
  EXPECT_EQ(out.bytes, flat.bytes);
  // 編目１ alternates its saddle like a chessboard.
  const PreviewBuffer hundred = Grey(8, 8, [](int, int) { return 100; });
  kp::RenderWeavePreview(hundred, out, {0, 3, 0, 1, 8});
  EXPECT_EQ(out.Pixel(3, 1)[0], 97);
  EXPECT_EQ(out.Pixel(5, 1)[0], 103);
  EXPECT_EQ(out.Pixel(6, 4)[0], 103);
  // A cell cut by the crop's edge takes the mean of the pixels inside.
  const PreviewBuffer two = Grey(2, 3, [](int x, int) { return x == 0 ? 0 : 90; });
  kp::RenderWeavePreview(two, out, {0, 3, 0, 0, 0});
  for (std::uint8_t v : out.bytes) EXPECT_EQ(v, 45);
}

TEST(WeavePreview, DiamondCellsAndUnknownModes) {
  const PreviewBuffer flat = Grey(8, 8, [](int, int) { return 50; });
  PreviewBuffer out;
  kp::RenderWeavePreview(flat, out, {1, 3, 0, 10, 11});  // 四角錘
  EXPECT_EQ(out.Pixel(0, 0)[0], 50);
  EXPECT_EQ(out.Pixel(1, 1)[0], 30);
  EXPECT_EQ(out.Pixel(2, 2)[0], 30);
  EXPECT_EQ(out.Pixel(3, 3)[0], 50);
  EXPECT_EQ(out.Pixel(3, 0)[0], 20);
  for (int mode : {2, -1}) {
    kp::RenderWeavePreview(flat, out, {mode, 3, 100, 10, 0});
    EXPECT_EQ(out.bytes, flat.bytes) << mode;
  }
  kp::RenderWeavePreview(flat, out, {0, 3, 100, 10, -1});  // no button checked
  EXPECT_EQ(out.bytes, flat.bytes);
}

TEST(CrystalPreview, StylesLayTheirLatticesInOrder) {
  const PreviewBuffer flat = Grey(8, 8, [](int, int) { return 50; });
  PreviewBuffer out;
  using S = kp::CrystalStyle;
  struct Case {
    S style;
    int x, y, expected;
  };
  // Radius 3, light 100, shade 10: a cell is 150 at its centre, 120 at its tips.
  const Case cases[] = {
      {S::Upward, 0, 0, 120},    // the row below (Y = 3) is painted last
      {S::Downward, 0, 0, 140},  // second pass from Y = 11 up to Y = -1: the cell at Y = -1 wins
      {S::Type1, 0, 0, 150},
      {S::Type4, 0, 0, 140},
      {S::Type4, 4, 3, 90},  // squares: the corners reach distance 6
  };
  for (const Case& c : cases) {
    kp::RenderCrystalPreview(flat, out, {c.style, 3, 100, 10});
    EXPECT_EQ(out.Pixel(c.x, c.y)[0], c.expected) << int(c.style);
  }
  // Light 255 and no shading: white; light 0 and no shading: the flat means.
  kp::RenderCrystalPreview(flat, out, {S::Upward, 10, 255, 0});
  for (std::uint8_t v : out.bytes) EXPECT_EQ(v, 255);
  kp::RenderCrystalPreview(flat, out, {S::Downward, 10, 0, 0});
  EXPECT_EQ(out.bytes, flat.bytes);
}

TEST(CylinderPreview, RowAndColumnFeedWithBothRoundings) {
  const PreviewBuffer flat = Grey(6, 4, [](int, int) { return 40; });
  PreviewBuffer out;
  kp::CylinderPreviewParams p{4, 2, 10, 5, false, true, 1};
  kp::RenderCylinderPreview(flat, out, p);  // 縦: brightest on the tile's centre row
  EXPECT_EQ(Column(out, 3), (std::vector<int>{45, 50, 45, 50}));
  p.across = true;
  p.fraction = 2;  // the second row shifted by half a tile
  kp::RenderCylinderPreview(flat, out, p);
  EXPECT_EQ(Row(out, 0), (std::vector<int>{40, 45, 50, 45, 40, 45}));
  EXPECT_EQ(Row(out, 3), (std::vector<int>{50, 45, 40, 45, 50, 45}));
  // Column feed: L / n truncated first, column 1 starts at y = 1 - 4.
  const PreviewBuffer tall = Grey(6, 6, [](int, int) { return 40; });
  kp::RenderCylinderPreview(tall, out, {3, 4, 10, 5, false, false, 3});
  EXPECT_EQ(Column(out, 0), (std::vector<int>{40, 45, 50, 45, 40, 45}));
  EXPECT_EQ(Column(out, 4), (std::vector<int>{45, 40, 45, 50, 45, 40}));
}

TEST(CellReliefPreviews, SweepTinyAndOddSizes) {
  for (int w : {1, 2, 7, 13, 24})
    for (int h : {1, 3, 16}) {
      const PreviewBuffer crop = Grey(w, h, [](int x, int y) { return (x * 37 + y * 11) % 256; });
      PreviewBuffer out;
      for (int mode : {0, 1})
        for (int radius : {0, 3, 10, 100})
          for (int pattern = 0; pattern < 12; ++pattern) {
            kp::RenderWeavePreview(crop, out, {mode, radius, 255, 255, pattern});
            ASSERT_EQ(out.bytes.size(), crop.bytes.size());
          }
      for (int style = 0; style < 4; ++style)
        for (int radius : {0, 1, 3, 10, 100}) {
          kp::RenderCrystalPreview(crop, out, {kp::CrystalStyle(style), radius, 255, 25.5});
          ASSERT_EQ(out.bytes.size(), crop.bytes.size());
        }
      for (int size : {0, 1, 5, 300})
        for (int n : {0, 1, 3, 10})
          for (bool rows : {false, true}) {
            kp::RenderCylinderPreview(crop, out, {size, 301 - size, 255, 25.5, rows, !rows, n});
            ASSERT_EQ(out.bytes.size(), crop.bytes.size());
          }
    }
}

}  // namespace
