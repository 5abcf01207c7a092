// The spray dialog's previews on small buffers with bytes worked out by hand
// from the generator's first draws (38, 7719, 21238, 2437, 8855, 11797, ...),
// the looks' edge cases, and the sweep.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/previews/spray_previews.h"
#include "platform/msrand.h"
#include "platform/types.h"
#include "support/preview_pictures.h"

namespace {

using kp::PreviewBuffer;
using kp::SprayPreviewParams;
using Grid = std::vector<std::vector<int>>;

PreviewBuffer Grey(int w, int h, const std::function<int(int, int)>& f) {
  return kptest::MakeBuffer(w, h, [&](int x, int y) {
    const BYTE v = static_cast<BYTE>(f(x, y));
    return kptest::Rgb{v, v, v};
  });
}
PreviewBuffer FromGrid(const Grid& g) {
  return Grey(static_cast<int>(g[0].size()), static_cast<int>(g.size()), [&](int x, int y) { return g[y][x]; });
}
PreviewBuffer Flat(int w, int h, BYTE b, BYTE g, BYTE r) {
  return kptest::MakeBuffer(w, h, [&](int, int) { return kptest::Rgb{r, g, b}; });
}
// Channel ch of every pixel, rows from the top.
Grid Channel(const PreviewBuffer& b, int ch = 0) {
  Grid g(b.height, std::vector<int>(b.width));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) g[y][x] = b.Pixel(x, y)[ch];
  return g;
}
bool AllOf(const PreviewBuffer& b, BYTE v) {
  for (BYTE c : b.bytes)
    if (c != v) return false;
  return true;
}
PreviewBuffer Render(kp::SprayPreviewRenderer r, const PreviewBuffer& crop, SprayPreviewParams p) {
  PreviewBuffer out(2, 2);  // anything on entry
  r(crop, out, p);
  return out;
}

// (x * 40 + y * 7) mod 256, 6 x 4: the crop of the worked tables below.
const PreviewBuffer kRamp = Grey(6, 4, [](int x, int y) { return (x * 40 + y * 7) % 256; });

TEST(SprayPreviews, RandomLooksWorkedByHand) {
  struct Case {
    const char* name;
    kp::SprayPreviewRenderer render;
    PreviewBuffer crop;
    SprayPreviewParams params;
    int channel;
    Grid expected;
  };
  const Grid sand = {{10, 50, 20}, {150, 60, 90}};
  const std::uint32_t red = 0x0000FF;
  const Case cases[] = {
      {"spray h", kp::RenderSprayHPreview, FromGrid({{10, 20, 30, 40, 50}}), {3}, 0, {{20, 10, 30, 40, 40}}},
      {"spray v", kp::RenderSprayVPreview, FromGrid({{10}, {20}, {30}, {40}, {50}}), {3}, 0,
       {{20}, {10}, {30}, {40}, {40}}},
      {"sand", kp::RenderSandPaintingPreview, FromGrid(sand), {3}, 0, {{60, 255, 90}, {255, 150, 255}}},
      // Blue of the red drawing colour is 0, red 255.
      {"sand white base", kp::RenderSandPaintingWhiteBasePreview, FromGrid(sand), {3, 0, red}, 0,
       {{0, 255, 0}, {255, 0, 255}}},
      {"sand black base", kp::RenderSandPaintingBlackBasePreview, FromGrid(sand), {3, 0, red}, 2,
       {{0, 255, 0}, {255, 0, 255}}},
      {"outline p2 0", kp::RenderSprayOutlinePreview, FromGrid(sand), {3, 0}, 0, {{255, 255, 255}, {60, 255, 255}}},
      {"outline p2 89", kp::RenderSprayOutlinePreview, FromGrid(sand), {3, 89}, 0, {{255, 255, 255}, {60, 255, 255}}},
      {"outline p2 90", kp::RenderSprayOutlinePreview, FromGrid(sand), {3, 90}, 0,
       {{255, 255, 255}, {255, 255, 255}}},
      {"spray white", kp::RenderSprayWhitePreview, kRamp, {3}, 0,
       {{255, 80, 255, 255, 207, 167}, {255, 255, 47, 255, 255, 174}, {255, 255, 101, 174, 207, 174},
        {61, 255, 255, 255, 255, 181}}},
      {"lines h", kp::RenderLinesHPreview, kRamp, {4}, 0,
       {{0, 0, 80, 80, 160, 200}, {47, 47, 87, 87, 167, 207}, {54, 54, 94, 134, 174, 214},
        {101, 101, 101, 141, 181, 181}}},
      {"random v", kp::RenderRandomVPreview, kRamp, {3, 2}, 0,
       {{0, 0, 80, 80, 160, 160}, {0, 0, 87, 87, 160, 160}, {54, 54, 87, 87, 174, 174},
        {61, 61, 101, 101, 174, 174}}},
      {"block glass", kp::RenderGlassBlockPreview, kRamp, {3}, 0,
       {{40, 80, 87, 167, 160, 207}, {54, 54, 94, 127, 207, 214}, {54, 94, 94, 134, 214, 214},
        {54, 61, 94, 174, 214, 221}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Channel(Render(c.render, c.crop, c.params), c.channel), c.expected);
  }
}

TEST(SprayPreviews, NoiseCarriesItsSignedAmount) {
  PreviewBuffer crop(2, 1);
  crop.bytes = {0, 128, 253, 255, 10, 3};
  EXPECT_EQ(Render(kp::RenderNoiseFullColorPreview, crop, {5}).bytes, (std::vector<BYTE>{0, 123, 255, 255, 15, 8}));
  EXPECT_EQ(Render(kp::RenderNoiseFullGrayPreview, crop, {5}).bytes, (std::vector<BYTE>{0, 123, 248, 250, 5, 0}));
  // rand() % 1 is 0: the sign never flips, every channel grows by one.
  const PreviewBuffer ramp = Grey(7, 3, [](int x, int y) { return 250 + x - y; });
  for (auto render : {kp::RenderNoiseFullColorPreview, kp::RenderNoiseFullGrayPreview}) {
    const PreviewBuffer out = Render(render, ramp, {1});
    for (std::size_t i = 0; i < out.bytes.size(); ++i) EXPECT_EQ(out.bytes[i], std::min(255, ramp.bytes[i] + 1));
  }
}

TEST(SprayPreviews, RepeatableAndTheSharedSequenceUntouched) {
  const kp::SprayPreviewRenderer randomLooks[] = {
      kp::RenderGlassBlockPreview,   kp::RenderSandPaintingPreview,   kp::RenderSprayHPreview,
      kp::RenderSprayVPreview,       kp::RenderSprayRisingRightPreview, kp::RenderSprayRisingLeftPreview,
      kp::RenderSprayAnglePreview,   kp::RenderLinesHPreview,         kp::RenderLinesVPreview,
      kp::RenderRandomHPreview,      kp::RenderRandomVPreview,        kp::RenderNoiseFullColorPreview,
      kp::RenderNoiseFullGrayPreview, kp::RenderSprayOutlinePreview,  kp::RenderSprayWhitePreview,
      kp::RenderPearlPreview,        kp::RenderSprayModePreview};
  const PreviewBuffer crop = Grey(17, 13, [](int x, int y) { return (x * 29 + y * 53) & 255; });
  kp::srand(7);
  const int expected = [] {
    kp::srand(7);
    kp::rand();
    return kp::rand();
  }();
  kp::srand(7);
  kp::rand();
  for (auto render : randomLooks) EXPECT_EQ(Render(render, crop, {9, 5}).bytes, Render(render, crop, {9, 5}).bytes);
  EXPECT_EQ(kp::rand(), expected);
}

TEST(SprayPreviews, SmallestSizeMovesAtMostOnePixel) {
  const PreviewBuffer crop = Grey(9, 7, [](int x, int y) { return x * 20 + y; });
  for (auto render : {kp::RenderSprayHPreview, kp::RenderSprayVPreview, kp::RenderSprayRisingRightPreview,
                      kp::RenderSprayRisingLeftPreview, kp::RenderSprayAnglePreview}) {
    const PreviewBuffer out = Render(render, crop, {2, 30});
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        const int v = out.Pixel(x, y)[0];
        EXPECT_LE(std::abs(v / 20 - x), 1);
        EXPECT_LE(std::abs(v % 20 - y), 1);
      }
  }
  // Angle 0 moves along rows only, +-90 along columns only.
  for (int angle : {0, 90, -90}) {
    const PreviewBuffer out = Render(kp::RenderSprayAnglePreview, crop, {9, angle});
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x) {
        const int v = out.Pixel(x, y)[0];
        if (angle == 0)
          EXPECT_EQ(v % 20, y);
        else
          EXPECT_EQ(v / 20, x);
      }
  }
  // About half of the pixels turn white.
  const PreviewBuffer white = Render(kp::RenderSprayWhitePreview, Flat(24, 16, 0, 0, 0), {10});
  int whites = 0;
  for (std::size_t i = 0; i < white.bytes.size(); i += 3) whites += white.bytes[i] == 255;
  EXPECT_GT(whites, 24 * 16 * 4 / 10);
  EXPECT_LT(whites, 24 * 16 * 6 / 10);
}

TEST(SprayPreviews, LongestRunBeyondTheAreaLeavesThoseRuns) {
  // Runs up to 300 on 5 columns: each row's first run (lengths 38, 238,
  // 155, 265) takes its colour from column 36, 47, 97, 99, beyond the area,
  // so every run stays as it was.
  const PreviewBuffer crop = Grey(5, 4, [](int x, int y) { return x * 30 + y; });
  EXPECT_EQ(Render(kp::RenderLinesHPreview, crop, {300}).bytes, crop.bytes);
}

TEST(SprayPreviews, CutGlassFollowsTheSineOfTheCropPosition) {
  // (int)(2 sin n) for n = 0..5: 0, 1, 1, 0, -1, -1.
  const PreviewBuffer crop = Grey(6, 6, [](int x, int y) { return x * 10 + y; });
  const Grid h = Channel(Render(kp::RenderCutGlassHPreview, crop, {2}));
  const Grid v = Channel(Render(kp::RenderCutGlassVPreview, crop, {2}));
  const Grid grid = Channel(Render(kp::RenderGlassCutGridPreview, crop, {2}));
  const int shiftedRow[6] = {0, 2, 3, 3, 3, 4};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(h[y][x], x * 10 + shiftedRow[y]);
      EXPECT_EQ(v[y][x], shiftedRow[x] * 10 + y);
      EXPECT_EQ(grid[y][x], shiftedRow[x] * 10 + shiftedRow[y]);
    }
  // An amplitude beyond the area: rows whose both tries fall outside stay.
  const Grid far = Channel(Render(kp::RenderCutGlassHPreview, crop, {300}));
  EXPECT_EQ(far[1], Channel(crop)[1]);  // 252 rows down or up: outside
  EXPECT_EQ(far[0], Channel(crop)[0]);  // sin 0 = 0: itself
}

TEST(SprayPreviews, EdgesAgainstTheLowerRightNeighbour) {
  // A 3 x 3 crop whose lower-right neighbour of (0, 0) is brighter by 100.
  const Grid g = {{50, 50, 50}, {50, 150, 50}, {50, 50, 50}};
  const PreviewBuffer crop = FromGrid(g);
  struct Case {
    kp::SprayPreviewRenderer render;
    SprayPreviewParams params;
    int channel;
    Grid expected;
  };
  const Case cases[] = {
      {kp::RenderEdgeShadedPreview, {1, -255}, 0, {{0, 50, 50}, {50, 0, 50}, {50, 50, 50}}},
      {kp::RenderEdgeShadedPreview, {1, 255}, 0, {{255, 50, 50}, {50, 255, 50}, {50, 50, 50}}},
      {kp::RenderEdgeShadedPreview, {1, 0}, 0, {{50, 50, 50}, {50, 50, 50}, {50, 50, 50}}},
      {kp::RenderEdgeShadedPreview, {1, -50}, 0, {{0, 50, 50}, {50, 0, 50}, {50, 50, 50}}},
      // Ye weighs red 0.33: grey 100 apart is exactly 103 apart, so 103 is
      // the last threshold that still draws.
      {kp::RenderEdgeShadedPreview, {103, 10}, 0, {{60, 50, 50}, {50, 60, 50}, {50, 50, 50}}},
      {kp::RenderEdgeShadedPreview, {104, 10}, 0, g},
      {kp::RenderEdgeGivenColorPreview, {1, 0, 0x123456}, 2, {{0x56, 50, 50}, {50, 0x56, 50}, {50, 50, 50}}},
      // XOR below 1 only where equal: the flat pairs turn white.
      {kp::RenderEdgeColorPreview, {1}, 0, {{50, 255, 50}, {255, 150, 50}, {50, 50, 50}}},
      {kp::RenderEdgeColorPreview, {255}, 0, {{255, 255, 50}, {255, 255, 50}, {50, 50, 50}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Channel(Render(c.render, crop, c.params), c.channel), c.expected);
  // 50 ^ 205 = 255 on every channel: the pixel keeps its colour even at 255.
  EXPECT_EQ(Channel(Render(kp::RenderEdgeColorPreview, FromGrid({{50, 0}, {0, 205}}), {255}))[0][0], 50);
  for (const PreviewBuffer& thin : {Grey(1, 6, [](int, int y) { return y * 40; }), Grey(6, 1, [](int x, int) {
                                      return x * 40;
                                    })})
    for (auto render : {kp::RenderEdgeShadedPreview, kp::RenderEdgeGivenColorPreview, kp::RenderEdgeColorPreview})
      EXPECT_EQ(Render(render, thin, {1, -50, 0}).bytes, thin.bytes);
}

TEST(SprayPreviews, OilPaintingTakesTheFirstEntryOfTheCommonestClass) {
  // All nine classes of the centre's window differ: it keeps its colour.
  const PreviewBuffer distinct = Grey(3, 3, [](int x, int y) { return (y * 3 + x) * 20; });
  EXPECT_EQ(Channel(Render(kp::RenderOilPaintingPreview, distinct, {1, 1}))[1][1], 80);
  // Coarseness 50 (grey 0..160 by 20s): classes 0 0 0 / 1 1 2 / 2 2 3;
  // classes 0 and 2 tie at three, the first entry (0, 0) wins.
  EXPECT_EQ(Channel(Render(kp::RenderOilPaintingPreview, distinct, {1, 50}))[1][1], 0);
  // A run of one class whose first entry comes later still wins by count.
  const PreviewBuffer later = FromGrid({{10, 20, 30}, {200, 200, 40}, {200, 50, 60}});
  EXPECT_EQ(Channel(Render(kp::RenderOilPaintingPreview, later, {1, 1}))[1][1], 200);
  // Top-left pixel: the window's upper-left entry is reflected to (1, 1).
  const PreviewBuffer corner = FromGrid({{10, 100, 200}, {200, 30, 150}, {90, 250, 60}});
  // Window rows (reflected): (1,1)(0,1)(1,1) / (1,0)(0,0)(1,0) / (1,1)(0,1)(1,1):
  // 30 200 30 / 100 10 100 / 30 200 30 with c = 1: 30 occurs four times.
  EXPECT_EQ(Channel(Render(kp::RenderOilPaintingPreview, corner, {1, 1}))[0][0], 30);
  // A crop narrower than the window stays inside (every size, r = 5).
  for (int w : {1, 2, 3, 10})
    EXPECT_EQ(Render(kp::RenderOilPaintingPreview, Grey(w, 4, [](int x, int y) { return x * 3 + y; }), {5, 1}).width,
              w);
}

TEST(SprayPreviews, SoftFocusOnFlatAndSmallAreas) {
  struct Case {
    kp::SprayPreviewRenderer render;
    int flat;  // -1: the source
  };
  const Case cases[] = {{kp::RenderPearlPreview, 255},
                        {kp::RenderHazePreview, -1},
                        {kp::RenderDullPreview, -1},
                        {kp::RenderSoftGlowPreview, 0}};
  const PreviewBuffer flat = Flat(16, 12, 40, 90, 200);
  // Ten pixels or fewer across are not blurred: the same four results.
  const PreviewBuffer small = Grey(10, 14, [](int x, int y) { return x * 20 + y; });
  for (const Case& c : cases) {
    const PreviewBuffer out = Render(c.render, flat, {10});
    if (c.flat < 0)
      EXPECT_EQ(out.bytes, flat.bytes);
    else
      EXPECT_TRUE(AllOf(out, static_cast<BYTE>(c.flat)));
    // Spray size 2 on the 10-wide crop still moves pixels, but unblurred the
    // combination of a picture with itself gives the flat result.
    const PreviewBuffer s = Render(c.render, small, {2});
    if (c.flat < 0)
      EXPECT_EQ(s.bytes, small.bytes);
    else
      EXPECT_TRUE(AllOf(s, static_cast<BYTE>(c.flat)));
  }
  // The five-pixel border is never blurred: white in pearl, black in glow.
  const PreviewBuffer ramp = Grey(20, 16, [](int x, int y) { return (x * 23 + y * 41) & 255; });
  const PreviewBuffer pearl = Render(kp::RenderPearlPreview, ramp, {6});
  const PreviewBuffer glow = Render(kp::RenderSoftGlowPreview, ramp, {6});
  bool interiorChanged = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool border = x < 5 || y < 5 || x > 14 || y > 10;
      if (border) {
        EXPECT_EQ(pearl.Pixel(x, y)[1], 255);
        EXPECT_EQ(glow.Pixel(x, y)[1], 0);
      } else {
        interiorChanged |= glow.Pixel(x, y)[1] != 0;
      }
    }
  EXPECT_TRUE(interiorChanged);
}

TEST(SprayPreviews, SweepTinyAndOddSizesAtTheExtremeParameters) {
  struct Look {
    const char* name;
    kp::SprayPreviewRenderer render;
    std::vector<SprayPreviewParams> params;
  };
  const std::vector<SprayPreviewParams> size{{2}, {10}, {300}};
  const std::vector<Look> looks = {
      {"spray", kp::RenderSprayModePreview, size},
      {"glass grid", kp::RenderGlassCutGridPreview, size},
      {"block", kp::RenderGlassBlockPreview, size},
      {"sand", kp::RenderSandPaintingPreview, size},
      {"h", kp::RenderSprayHPreview, size},
      {"v", kp::RenderSprayVPreview, size},
      {"rising right", kp::RenderSprayRisingRightPreview, size},
      {"rising left", kp::RenderSprayRisingLeftPreview, size},
      {"angle", kp::RenderSprayAnglePreview, {{2, -90}, {10, 0}, {300, 90}, {300, 45}, {7, -45}}},
      {"lines h", kp::RenderLinesHPreview, size},
      {"lines v", kp::RenderLinesVPreview, size},
      {"oil", kp::RenderOilPaintingPreview, {{1, 1}, {1, 10}, {5, 50}, {5, 1}}},
      {"random h", kp::RenderRandomHPreview, {{2, 1}, {10, 10}, {300, 50}}},
      {"random v", kp::RenderRandomVPreview, {{2, 1}, {10, 10}, {300, 50}}},
      {"cut h", kp::RenderCutGlassHPreview, size},
      {"cut v", kp::RenderCutGlassVPreview, size},
      {"noise c", kp::RenderNoiseFullColorPreview, {{1}, {50}, {255}}},
      {"noise g", kp::RenderNoiseFullGrayPreview, {{1}, {50}, {255}}},
      {"edge shaded", kp::RenderEdgeShadedPreview, {{1, -255}, {1, -50}, {254, 255}}},
      {"edge given", kp::RenderEdgeGivenColorPreview, {{1, 0, 0xFF}, {254, 0, 0xFFFFFF}}},
      {"sand white", kp::RenderSandPaintingWhiteBasePreview, {{2, 0, 0xFF}, {300, 0, 0xFFFFFF}}},
      {"sand black", kp::RenderSandPaintingBlackBasePreview, {{2, 0, 0xFF}, {300, 0, 0xFFFFFF}}},
      {"pearl", kp::RenderPearlPreview, size},
      {"haze", kp::RenderHazePreview, size},
      {"dull", kp::RenderDullPreview, size},
      {"glow", kp::RenderSoftGlowPreview, size},
      {"outline", kp::RenderSprayOutlinePreview, {{2, 0}, {10, 10}, {300, 50}}},
      {"edge colour", kp::RenderEdgeColorPreview, {{1}, {10}, {255}}},
      {"white", kp::RenderSprayWhitePreview, size},
  };
  const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {1, 7}, {7, 1}, {2, 2}, {3, 3}, {5, 4},
                                       {11, 11}, {12, 13}, {24, 16}};
  for (const auto& [w, h] : sizes)
    for (const Look& look : looks)
      for (const SprayPreviewParams& p : look.params) {
        SCOPED_TRACE(std::string(look.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " p1 " +
                     std::to_string(p.p1));
        const PreviewBuffer crop = Grey(w, h, [](int x, int y) { return (x * 37 + y * 101) & 255; });
        const PreviewBuffer out = Render(look.render, crop, p);
        EXPECT_EQ(out.width, crop.width);
        EXPECT_EQ(out.height, crop.height);
        EXPECT_EQ(out.bytes.size(), crop.bytes.size());
      }
  // Parameters below the ranges (a divisor of 0 or a run that never ends)
  // leave the crop.
  const PreviewBuffer crop = Grey(9, 9, [](int x, int y) { return x * 9 + y; });
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    Render(look.render, crop, {0, 0});
    Render(look.render, crop, {1, 0});
  }
}

TEST(SprayMovePreview, OffsetsGrowAcrossThePicture) {
  // 4 x 1, r = 5, draws 38, 7719, 21238, 2437: t = 1, 2, 1, 0; D = 4; right
  // to left: dx = trunc(t (4 - x) / 4) = 1, 1, 0, 0.
  const PreviewBuffer row = FromGrid({{10, 20, 30, 40}});
  PreviewBuffer out;
  kp::RenderSprayMovePreview(row, out, {0, 0, 0, 5});
  EXPECT_EQ(Channel(out), (Grid{{20, 30, 30, 40}}));

  // The edge the offsets shrink toward stays: the right column (0), the left
  // column (1), the top row (2), the bottom row (3).
  const PreviewBuffer crop = Grey(13, 9, [](int x, int y) { return x * 19 + y; });
  for (int direction : {0, 1, 2, 3}) {
    kp::RenderSprayMovePreview(crop, out, {direction, 0, 0, 9});
    EXPECT_NE(out.bytes, crop.bytes);
    for (int i = 0; i < 13 || i < 9; ++i) {
      if (direction == 0 && i < 9) EXPECT_EQ(out.Pixel(12, i)[0], crop.Pixel(12, i)[0]);
      if (direction == 1 && i < 9) EXPECT_EQ(out.Pixel(0, i)[0], crop.Pixel(0, i)[0]);
      if (direction == 2 && i < 13) EXPECT_EQ(out.Pixel(i, 0)[0], crop.Pixel(i, 0)[0]);
      if (direction == 3 && i < 13) EXPECT_EQ(out.Pixel(i, 8)[0], crop.Pixel(i, 8)[0]);
    }
  }
  // From the centre (6, 4 from the bottom) and from a point: the point
  // itself never moves; horizontal moves keep the row.
  kp::RenderSprayMovePreview(crop, out, {4, 0, 0, 40});
  EXPECT_EQ(out.Pixel(6, 4)[0], crop.Pixel(6, 4)[0]);
  kp::RenderSprayMovePreview(crop, out, {5, 3, 2, 40});
  EXPECT_EQ(out.Pixel(3, 6)[0], crop.Pixel(3, 6)[0]);
  for (int x = 0; x < 13; ++x) EXPECT_EQ(out.Pixel(x, 6)[0] % 19, 6);  // the centre's row: along it

  // r below 1 counts as 1 (t = 0); a reference distance of 0 (one pixel from
  // its centre) and an unknown direction leave the picture; a centre far
  // outside still runs.
  const std::vector<kp::SprayMoveParams> still = {{0, 0, 0, 0}, {5, 3, 2, -4}, {9, 0, 0, 10}};
  for (const auto& p : still) {
    kp::RenderSprayMovePreview(crop, out, p);
    EXPECT_EQ(out.bytes, crop.bytes);
  }
  const PreviewBuffer one = Grey(1, 1, [](int, int) { return 7; });
  kp::RenderSprayMovePreview(one, out, {4, 0, 0, 300});
  EXPECT_EQ(out.bytes, one.bytes);
  for (const std::pair<int, int> size : {std::pair{1, 1}, {1, 5}, {6, 1}, {24, 16}})
    for (int direction = 0; direction < 6; ++direction)
      for (const auto& [cx, cy] : {std::pair{0, 0}, {-2000000000, 2000000000}, {3, 300}}) {
        const PreviewBuffer c = Grey(size.first, size.second, [](int x, int y) { return x + y; });
        kp::RenderSprayMovePreview(c, out, {direction, cx, cy, 300});
        EXPECT_EQ(out.bytes.size(), c.bytes.size());
      }
}

}  // namespace
