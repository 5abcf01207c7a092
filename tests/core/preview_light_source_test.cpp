// The light source dialog's previews: sphere and cross-laser lights and the
// frame, with exact bytes, a light far outside, and the sweep.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "effects/previews/light_source_previews.h"
#include "support/preview_buffers.h"

namespace {

using kp::LightSourceParams;
using kp::PreviewBuffer;

PreviewBuffer Black(int w, int h) { return kptest::Grey(w, h, [](int, int) { return 0; }); }

TEST(LightSourcePreview, SphereFadesFromTheCoreToTheSpread) {
  // 24 x 16, centre column 10, row 5 from the bottom (y 10), white light on black.
  PreviewBuffer out;
  kp::RenderLightSpherePreview(Black(24, 16), out, LightSourceParams{10, 5, 10, 0, 255, 255, 255});
  EXPECT_EQ(out.Pixel(10, 10)[0], 255);  // core 0: the centre is the fade's full light
  EXPECT_EQ(out.Pixel(15, 10)[0], 127);  // u 5: 5 * 255 / 10 = 127.5
  EXPECT_EQ(out.Pixel(10, 2)[1], 51);    // u 8 (row 13 above): 2 * 255 / 10
  EXPECT_EQ(out.Pixel(20, 10)[2], 0);    // u 10: the picture
  // Spread not larger than the core: a solid disc, no fade.
  kp::RenderLightSpherePreview(Black(24, 16), out, LightSourceParams{10, 5, 3, 4, 200, 100, 50});
  EXPECT_EQ(out.Pixel(13, 10)[0], 50);
  EXPECT_EQ(out.Pixel(13, 10)[2], 200);
  EXPECT_EQ(out.Pixel(14, 10)[0], 0);
}

TEST(LightSourcePreview, CrossLaserNarrowsAwayFromTheCentre) {
  // Core 10, centre (60, 0): on the centre's row 9 columns each side; 50 rows
  // above only the columns 49 and 50 away (dx^2 in 2401..2599).
  PreviewBuffer out;
  kp::RenderCrossLaserPreview(Black(121, 51), out, LightSourceParams{60, 0, 0, 10, 255, 255, 255});
  std::string bottom, top;
  for (int x = 0; x < 121; ++x) {
    bottom += out.Pixel(x, 50)[0] == 255 ? '#' : '.';
    top += out.Pixel(x, 0)[0] == 255 ? '#' : '.';
  }
  EXPECT_EQ(bottom, std::string(51, '.') + std::string(19, '#') + std::string(51, '.'));
  EXPECT_EQ(top, std::string(10, '.') + "##" + std::string(97, '.') + "##" + std::string(10, '.'));
}

TEST(LightSourcePreview, FrameBandsAndAFarLight) {
  PreviewBuffer out;
  kp::RenderFramePreview(Black(5, 3), out, kp::FrameParams{0, 9, 9, 9});
  EXPECT_EQ(out.bytes, Black(5, 3).bytes);
  kp::RenderFramePreview(Black(5, 3), out, kp::FrameParams{1, 9, 9, 9});
  std::vector<std::string> rows;
  for (int y = 0; y < 3; ++y) {
    std::string r;
    for (int x = 0; x < 5; ++x) r += out.Pixel(x, y)[0] == 9 ? '#' : '.';
    rows.push_back(r);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"#....", "#....", "#####"}));
  // A light far outside the picture reaches nothing and stays safe.
  for (const int c : {INT_MIN, -100000, 100000, INT_MAX}) {
    kp::RenderLightSpherePreview(Black(8, 8), out, LightSourceParams{c, c, INT_MAX, INT_MAX / 2, 1, 2, 3});
    kp::RenderCrossLaserPreview(Black(8, 8), out, LightSourceParams{c, c / -2, 100, 50, 1, 2, 3});
    EXPECT_EQ(out.bytes.size(), Black(8, 8).bytes.size());
  }
}

TEST(LightSourcePreview, SweepTinyAndOddSizes) {
  const int sizes[][2] = {{0, 0}, {1, 1}, {1, 7}, {7, 1}, {13, 9}};
  for (const auto& s : sizes)
    for (const int v : {0, 1, 7, 1000}) {
      const PreviewBuffer crop = kptest::Grey(s[0], s[1], [](int x, int y) { return x * 13 + y; });
      PreviewBuffer out;
      kp::RenderLightSpherePreview(crop, out, LightSourceParams{s[0] / 2, s[1] / 2, v, v / 2, 1, 2, 3});
      kp::RenderCrossLaserPreview(crop, out, LightSourceParams{s[0] / 2, s[1] / 2, v, v / 2, 1, 2, 3});
      kp::RenderFramePreview(crop, out, kp::FrameParams{v, 1, 2, 3});
      EXPECT_EQ(out.bytes.size(), crop.bytes.size());
    }
}

}  // namespace
