/*
 * Exercises colour and size operations on CKpImage: average colour, box-averaging shrink, bilinear
 * resize, shifting toward a colour, and per-channel levels. Each test builds a small picture
 * through the kptest helpers, runs one operation and reads pixels back with GetPixel, passing the
 * picture's current width. Where a FakeHost is installed, its pump and position counters are
 * checked too. Refused sizes must leave the width unchanged and take no source copy.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "image/KpImage.h"
#include "platform/types.h"
#include "support/fake_host.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

// One black and one white pixel average to 127.5 in every channel, and the host must see exactly
// one pump.
TEST(TileOps, AverageColour) {
  auto img = kptest::MakeImage(2, 1, [](int x, int) { return x ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
  kptest::FakeHost host;
  img->CalcAverageColor();
  EXPECT_DOUBLE_EQ(img->averageRed, 127.5);
  EXPECT_DOUBLE_EQ(img->averageGreen, 127.5);
  EXPECT_DOUBLE_EQ(img->averageBlue, 127.5);
  EXPECT_EQ(host.pumps, 1);
}

TEST(TileOps, ShrinkAverageBoxes) {
  auto img = kptest::MakeImage(5, 5, [](int x, int row) { return Rgb{BYTE(x * 10 + row), BYTE(x), BYTE(row)}; });
  kptest::FakeHost host;
  img->ShrinkAverage(2, 2);
  ASSERT_EQ(img->width, 2);
  ASSERT_EQ(img->height, 2);
  EXPECT_EQ(host.pos, 2);
  // Boxes of 2 x 2 at columns and rows 0 and 2.
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), (Rgb{(0 + 1 + 10 + 11) / 4, 0, 0}));
  // Red is x * 10 + row, so the box at columns and rows 2 and 3 holds 22, 23, 32 and 33: 110 / 4 =
  // 27.5 truncates to 27. Green, the column, gives 2.5, which truncates to 2.
  EXPECT_EQ(GetPixel(img->pixels, 2, 1, 1), (Rgb{(22 + 23 + 32 + 33) / 4, 2, 2}));
  EXPECT_EQ(img->srcPixels != nullptr, true);
  EXPECT_EQ(GetPixel(img->srcPixels, 5, 4, 4), (Rgb{44, 4, 4})) << "the source keeps the old picture";
}

// Rows 0 to 91 are red 0 and rows 92 and 93 are red 250, so a result of 0 shows that the one
// output row averaged only the first 92 rows.
TEST(TileOps, ShrinkAverageFollowsTheFloatingPointBox) {
  // H = 94 to one row: 1 / (1 / 93) truncates to 92 rows, not 93.
  auto img = kptest::MakeImage(2, 94, [](int, int row) { return Rgb{BYTE(row < 92 ? 0 : 250), 0, 0}; });
  img->ShrinkAverage(1, 1);
  EXPECT_EQ(GetPixel(img->pixels, 1, 0, 0).r, 0);
}

TEST(TileOps, ShrinkAndResizeRefuseImpossibleSizes) {
  // Each entry is old width and height, then new width and height. The first two keep the width
  // unchanged, and the last two ask for zero or a negative size.
  for (auto [w, h, nw, nh] : {std::array{1, 5, 1, 2}, {5, 5, 5, 2}, {5, 5, 0, 2}, {5, 5, 2, -1}}) {
    auto img = kptest::MakePattern(w, h);
    img->ShrinkAverage(nw, nh);
    EXPECT_EQ(img->width, w);
    // A refused shrink takes no snapshot of the old picture.
    EXPECT_EQ(img->srcPixels, nullptr);
  }
  auto one = kptest::MakePattern(1, 1);
  one->ResizeBilinear(4, 4);
  EXPECT_EQ(one->width, 1);
}

TEST(TileOps, ResizeBilinear) {
  auto img = kptest::MakeImage(2, 2, [](int x, int row) { return Rgb{BYTE(x * 200), BYTE(row * 100), 7}; });
  img->ResizeBilinear(4, 3);
  ASSERT_EQ(img->width, 4);
  ASSERT_EQ(img->height, 3);
  // sx = 4, sy = 3: fx = j / 4, fy = i / 3.
  EXPECT_EQ(GetPixel(img->pixels, 4, 0, 0), (Rgb{0, 0, 7}));
  // The source column is j * (old width - 1) / new width, so column 2 samples halfway between red
  // 0 and 200, giving 100.
  EXPECT_EQ(GetPixel(img->pixels, 4, 2, 0), (Rgb{100, 0, 7}));
  // Row 2 samples 2 / 3 of the way from green 0 to 100: 66.67 truncates to 66.
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 2).g, 66);

  // The same size still resamples between source pixels.
  auto same = kptest::MakeImage(3, 1 + 1, [](int x, int) { return Rgb{BYTE(x * 100), 0, 0}; });
  same->ResizeBilinear(3, 2);
  // Column 1 maps to 1 * 2 / 3 of the way from 0 to 100, so even an unchanged size yields 66
  // rather than the source's 100.
  EXPECT_EQ(GetPixel(same->pixels, 3, 1, 0).r, 66);
}

TEST(TileOps, ShiftToColor) {
  auto img = kptest::MakeImage(2, 2, [](int x, int row) { return Rgb{BYTE(40 + x * 20), BYTE(row * 30), 200}; });
  const std::vector<BYTE> before(img->pixels, img->pixels + img->LayerBytes());
  // The target is exactly the picture's mean colour: red (40 + 60) / 2, green (0 + 30) / 2 and
  // blue 200. No channel moves.
  img->ShiftToColor(RGB(50, 15, 200), 100);
  EXPECT_EQ(std::vector<BYTE>(img->pixels, img->pixels + img->LayerBytes()), before);
  img->ShiftToColor(RGB(255, 0, 0), 0);
  EXPECT_EQ(std::vector<BYTE>(img->pixels, img->pixels + img->LayerBytes()), before);
  img->ShiftToColor(RGB(150, 15, 0), 50);
  // red mean 50 -> d = 100; (50 * (100 + 40) + 50 * 40) * 0.01 = 90.
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), (Rgb{90, 0, 100}));
}

TEST(TileOps, LevelChannel) {
  auto img = kptest::MakeImage(256, 1, [](int x, int) { return Rgb{BYTE(x), BYTE(255 - x), 9}; });
  const std::vector<BYTE> before(img->pixels, img->pixels + img->LayerBytes());
  img->LevelChannel(0, 255, 0, 255, 1, 100);
  EXPECT_EQ(std::vector<BYTE>(img->pixels, img->pixels + img->LayerBytes()), before);
  // The identity mapping leaves pixels alone for channel 4 as well as channel 1, yet a source copy
  // is still taken.
  img->LevelChannel(0, 255, 0, 255, 4, 100);
  EXPECT_EQ(std::vector<BYTE>(img->pixels, img->pixels + img->LayerBytes()), before);
  ASSERT_NE(img->srcPixels, nullptr);

  // inLow = inHigh = 255 maps 254..255 onto the output range.
  img->LevelChannel(0, 200, 255, 255, 1, 100);
  EXPECT_EQ(GetPixel(img->pixels, 256, 255, 0).r, 200);
  EXPECT_EQ(GetPixel(img->pixels, 256, 254, 0).r, 0);
  EXPECT_EQ(GetPixel(img->pixels, 256, 100, 0).r, 0);
  EXPECT_EQ(GetPixel(img->pixels, 256, 100, 0).g, 155) << "other channels keep their values";

  // Half the mapping mixed with the unchanged value.
  img->LevelChannel(255, 0, 0, 255, 3, 50);
  // Blue 9 maps to 255 - 9 = 246, and half strength gives (246 + 9) / 2 = 127.5, which truncates
  // to 127.
  EXPECT_EQ(GetPixel(img->pixels, 256, 10, 0).b, 127);
}
