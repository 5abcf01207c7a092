// The pile previews: the tile walk (seed 0) in four directions with exact
// bytes on small grey crops, settings that keep the crop as it stands,
// random tiles, and the sweep.
#include <gtest/gtest.h>

#include <vector>

#include "effects/previews/pile_previews.h"
#include "support/preview_buffers.h"
#include "support/preview_pictures.h"

namespace {

using kp::PileRamp;

std::vector<int> Channel(const kp::PreviewBuffer& b) {
  std::vector<int> v;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) v.push_back(b.Pixel(x, y)[0]);
  return v;
}

int Ramp10(int x, int y) { return 5 * x + 20 * y; }

// Grey 5x + 20y. Draws 38, 7719, 21238, 2437, ...: on row 0 of an 8-wide crop
// with lengths below 5 the first tile has length 3 and k0 1 (colour 5 of
// column 1, k 1..3: 15, 25, 35), then tiles of 3 and 2 at columns 3 and 6.
TEST(PilePreview, TileWalkGivesTheWorkedBytes) {
  struct Case {
    int w, h;
    kp::PileParams params;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {8, 3, {PileRamp::Right, false, 5, 10.0, 1, 1},
       {15, 25, 35, 15, 25, 35, 30, 40, 20, 30, 40, 35, 45, 45, 50, 60, 40, 45, 55, 55, 60, 65, 70, 80}},
      {8, 3, {PileRamp::Left, false, 5, 10.0, 1, 1},
       {35, 25, 15, 35, 25, 15, 40, 30, 40, 30, 20, 45, 35, 45, 60, 50, 40, 55, 45, 55, 60, 65, 80, 70}},
      {8, 3, {PileRamp::Down, false, 5, 10.0, 1, 1},
       {30, 35, 10, 45, 20, 25, 60, 35, 40, 45, 20, 55, 40, 45, 70, 45, 50, 55, 30, 55, 50, 65, 80, 55}},
      {8, 3, {PileRamp::Up, false, 5, 10.0, 1, 1},
       {50, 55, 30, 55, 20, 25, 80, 55, 40, 45, 20, 45, 50, 45, 70, 45, 30, 35, 10, 65, 40, 75, 60, 35}},
      // Brightness pile, darkening: each pixel's own colour minus k x step, 0 at the floor.
      {8, 3, {PileRamp::Left, true, 5, 10.0, 1, 0},
       {0, 0, 0, 0, 10, 25, 20, 35, 0, 15, 30, 25, 40, 45, 40, 55, 40, 35, 50, 55, 60, 65, 60, 75}},
      // Random tiles: columns in bands of 3, the last band 2 wide.
      {5, 7, {PileRamp::Down, false, 4, 20.0, 3, 1},
       {40, 40, 40, 15, 15, 60, 60, 60, 35, 35, 40, 40, 40, 55, 55, 60, 60, 60, 75, 75,
        80, 80, 80, 95, 95, 100, 100, 100, 115, 115, 120, 120, 120, 135, 135}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.params.ramp) * 10 + c.params.brightness);
    const kp::PreviewBuffer crop = kptest::Grey(c.w, c.h, Ramp10);
    kp::PreviewBuffer out = crop;
    kp::RenderPilePreview(crop, out, c.params);
    EXPECT_EQ(Channel(out), c.expected);
  }
}

TEST(PilePreview, StepZeroAndLengthTwoKeepThePicture) {
  const kp::PreviewBuffer busy = kptest::BusyBuffer(13, 11);
  for (const PileRamp ramp : {PileRamp::Right, PileRamp::Left, PileRamp::Down, PileRamp::Up}) {
    for (const int lighten : {0, 1}) {
      kp::PreviewBuffer out = busy;
      // Brightness pile with step 0: unchanged.
      kp::RenderPilePreview(busy, out, {ramp, true, 37, 0.0, 1, lighten});
      EXPECT_EQ(out.bytes, busy.bytes);
      // Length 2: every tile one pixel long with k 0, its own colour.
      for (const bool brightness : {false, true}) {
        kp::RenderPilePreview(busy, out, {ramp, brightness, 2, 25.5, 1, lighten});
        EXPECT_EQ(out.bytes, busy.bytes);
      }
    }
  }
}

TEST(PilePreview, RandomTilesOfLengthTwoTakeTheBandsFirstRow) {
  const kp::PreviewBuffer crop = kptest::Grey(9, 10, Ramp10);
  kp::PreviewBuffer out = crop;
  kp::RenderPilePreview(crop, out, {PileRamp::Right, false, 2, 25.5, 4, 1});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(out.Pixel(x, y)[0], Ramp10(x, y - y % 4)) << x << "," << y;
  // A band larger than the crop covers it whole.
  kp::RenderPilePreview(crop, out, {PileRamp::Right, false, 2, 25.5, 100, 1});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(out.Pixel(x, y)[0], Ramp10(x, 0));
}

TEST(PilePreview, SettingsThatNeverEndTheWalkLeaveTheCrop) {
  const kp::PreviewBuffer busy = kptest::BusyBuffer(7, 5);
  for (const kp::PileParams& p : {kp::PileParams{PileRamp::Right, false, 1, 10.0, 1, 1},
                                  kp::PileParams{PileRamp::Up, false, 0, 10.0, 1, 1},
                                  kp::PileParams{PileRamp::Down, true, 10, 10.0, 0, 1}}) {
    kp::PreviewBuffer out = busy;
    kp::RenderPilePreview(busy, out, p);
    EXPECT_EQ(out.bytes, busy.bytes);
  }
}

TEST(PilePreview, SweepKeepsTheCropSize) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    for (const PileRamp ramp : {PileRamp::Right, PileRamp::Left, PileRamp::Down, PileRamp::Up})
      for (const bool brightness : {false, true})
        for (const int length : {2, 10, 100})
          for (const int band : {1, 10, 100}) {
            kp::PreviewBuffer out = crop;
            kp::RenderPilePreview(crop, out, {ramp, brightness, length, 25.5, band, length % 2});
            ASSERT_EQ(out.bytes.size(), crop.bytes.size());
          }
  }
}

}  // namespace
