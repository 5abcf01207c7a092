// Light-diffusion previews: the light spread on a top-down crop.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>
#include <string>
#include <utility>

#include "effects/previews/light_previews.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/preview_pictures.h"
#include "support/source_pictures.h"

using kptest::At;
using kptest::Rgb;

namespace {

// Counts the renderer's row callbacks; the tests expect one per crop row.
class CountingProgress : public kp::PreviewProgress {
 public:
  void StepRow() override { ++rows; }
  int rows = 0;
};

// Offsets from (cx, cy) of the pixels that differ from a black background.
std::set<std::pair<int, int>> Lit(const kp::PreviewBuffer& b, int cx, int cy) {
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (!(At(b, x, y) == Rgb{0, 0, 0})) lit.insert({x - cx, y - cy});
  return lit;
}

kp::PreviewBuffer OneWhiteDot(int w, int h, int x0, int y0) {
  // Only (x0, y0) is white, so the lit set is exactly the footprint of its light.
  return kptest::MakeBuffer(w, h, [&](int x, int y) { return x == x0 && y == y0 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
}

// The light spread written plainly as the dialogs describe it: every
// offset of the square tested per source, the streak test with a tangent
// per offset. Angles in degrees as the renderer receives them; none: cloud.
kp::PreviewBuffer ReferenceSpread(const kp::PreviewBuffer& s, int r, int t, const std::vector<int>& angles) {
  // Starts as a copy of the crop; each candidate below can only raise a byte, never lower it.
  kp::PreviewBuffer d = s;
  const double pi = 3.14159265358979;
  // An offset is on a streak when it sits on a line through the source. Up to 45 degrees the line
  // is stepped along columns with dy = trunc(dx tan theta), and steeper ones along rows with dx =
  // trunc(dy cot theta). -45 degrees lands in the first branch with a tangent just above -1, so dx
  // = 2 gives dy = -1. The 1e9 bound keeps the int conversion in range.
  const auto allowed = [&](int dx, int dy) {
    if (angles.empty()) return true;
    for (int a : angles) {
      const double theta = a * pi * (1.0 / 180);
      if (std::fabs(theta) <= pi * 0.25) {
        const double v = dx * std::tan(theta);
        if (std::fabs(v) < 1e9 && static_cast<int>(v) == dy) return true;
      } else {
        const double v = dy * std::tan(pi * 0.5 - theta);
        if (std::fabs(v) < 1e9 && static_cast<int>(v) == dx) return true;
      }
    }
    return false;
  };
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const BYTE* p = s.Pixel(x, y);
      // A source is any pixel with at least one channel at or above the threshold; its three
      // channels then spread independently.
      if (!(p[0] >= t || p[1] >= t || p[2] >= t)) continue;
      for (int c = 0; c < 3; ++c)
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const int tx = x + dx, ty = y + dy;
            // d squared must be below r squared, so a pixel at distance r or more is never lit.
            if (tx < 0 || ty < 0 || tx >= s.width || ty >= s.height || dx * dx + dy * dy >= r * r) continue;
            if (!allowed(dx, dy)) continue;
            const double dist = std::sqrt(dx * dx + dy * dy);
            // Blends the source value P toward the target's value N by distance, reading N from
            // the unchanged crop so several sources never compound; only the largest candidate
            // stays.
            int v = static_cast<int>((r - dist) * (p[c] / static_cast<double>(r)) +
                                     dist * (s.Pixel(tx, ty)[c] / static_cast<double>(r)));
            v = v < 0 ? 0 : v > 255 ? 255 : v;
            BYTE& out = d.Pixel(tx, ty)[c];
            if (v > out) out = static_cast<BYTE>(v);
          }
    }
  return d;
}

}  // namespace

TEST(LightPreviews, CloudRaisesNeighboursTowardTheSourceAndKeepsBrighterOnes) {
  // Background (r 90, g 120, b 100); the source (240, 200, 250) is bright by
  // its blue (threshold 230); its right neighbour's green 210 is brighter
  // than the source's. Each channel: trunc((r - d) P / r + d N / r), the larger.
  const kp::PreviewBuffer crop = kptest::MakeBuffer(11, 9, [](int x, int y) {
    if (x == 5 && y == 4) return Rgb{240, 200, 250};
    if (x == 6 && y == 4) return Rgb{90, 210, 100};
    return Rgb{90, 120, 100};
  });
  kp::PreviewBuffer out = crop;
  CountingProgress progress;
  kp::CloudPreviewParams p;
  p.radius = 4;
  p.threshold = 230;
  kp::RenderCloudPreview(crop, out, p, &progress);
  EXPECT_EQ(progress.rows, 9);
  const struct {
    int dx, dy;
    Rgb want;
  } cases[] = {
      {0, 0, {240, 200, 250}},  {1, 0, {202, 210, 212}},  {-1, 0, {202, 180, 212}},
      {0, -2, {165, 160, 175}}, {2, 2, {133, 143, 143}},  {-3, 2, {104, 127, 114}},
      {0, 3, {127, 140, 137}},  {0, 4, {90, 120, 100}},   {3, 3, {90, 120, 100}},  // d = r and beyond: unlit
  };
  // Traced at (1, 0), d = 1: red 3/4 x 240 + 90/4 = 202.5 gives 202; green 202.5 is below the
  // neighbour's own 210, which stays; blue 212.5 gives 212.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    EXPECT_EQ(At(out, 5 + c.dx, 4 + c.dy), c.want);
  }
}

TEST(LightPreviews, ThresholdChoosesTheSources) {
  const kp::PreviewBuffer crop =
      kptest::MakeBuffer(8, 8, [](int x, int y) { return Rgb{BYTE(20 * x), BYTE(250 - 10 * y), BYTE(x + y)}; });
  kp::CloudPreviewParams p;
  p.radius = 3;
  // 255: no channel reaches it, nothing changes.
  p.threshold = 255;
  kp::PreviewBuffer out = crop;
  kp::RenderCloudPreview(crop, out, p);
  // The channels reach at most 140, 250 and 14, none of them 255.
  EXPECT_EQ(out.bytes, crop.bytes);
  // 0: every pixel is a source; on a two-pixel row each takes the larger
  // candidate: from 200 at d = 1, r = 2: 100 + 50 / 2.
  const kp::PreviewBuffer pair =
      kptest::MakeBuffer(2, 1, [](int x, int) { return x == 0 ? Rgb{200, 0, 50} : Rgb{50, 100, 150}; });
  kp::PreviewBuffer lit = pair;
  p.radius = 2;
  p.threshold = 0;
  kp::RenderCloudPreview(pair, lit, p);
  // Pixel 0 from pixel 1: green 0 + 100/2 = 50 and blue 25 + 150/2 = 100 beat its own values,
  // while red 25 + 100 = 125 does not.
  EXPECT_EQ(At(lit, 0, 0), (Rgb{200, 50, 100}));
  EXPECT_EQ(At(lit, 1, 0), (Rgb{125, 100, 150}));
}

TEST(LightPreviews, StreakShapesOnTopDownRows) {
  // The dialogs pass the angles negated; rows run downward here.
  const struct {
    const char* name;
    void (*run)(const kp::PreviewBuffer&, kp::PreviewBuffer&);
    // Offsets from the dot that end up non-black.
    std::set<std::pair<int, int>> lit;
  } cases[] = {
      {"line 0",
       [](const kp::PreviewBuffer& c, kp::PreviewBuffer& o) {
         // With radius 4 only offsets with d below 4 light, so the line reaches three pixels each
         // way.
         kp::LinePreviewParams p;
         p.radius = 4;
         kp::RenderLinePreview(c, o, p);
       },
       {{-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"line 90 and -90",
       [](const kp::PreviewBuffer& c, kp::PreviewBuffer& o) {
         kp::CrossPreviewParams p;
         p.radius = 4;
         // Steep angles use the row-stepped branch; tan(0) and tan(pi) both truncate to dx 0, so
         // 90 and -90 give the same vertical line.
         p.angle1 = 90;
         p.angle2 = -90;
         kp::RenderCrossPreview(c, o, p);
       },
       {{0, -3}, {0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      // The dialog's 45 arrives as -45: flat, tan just above -1, one pixel off
      // the diagonal, climbing to the right.
      {"line 45",
       [](const kp::PreviewBuffer& c, kp::PreviewBuffer& o) {
         kp::LinePreviewParams p;
         p.radius = 5;
         p.angle = -45;
         kp::RenderLinePreview(c, o, p);
       },
       {{-3, 2}, {-2, 1}, {-1, 0}, {0, 0}, {1, 0}, {2, -1}, {3, -2}}},
      {"cross at its start (45, -45)",
       [](const kp::PreviewBuffer& c, kp::PreviewBuffer& o) {
         kp::CrossPreviewParams p;
         p.radius = 4;
         p.angle1 = -45;
         p.angle2 = 45;
         kp::RenderCrossPreview(c, o, p);
       },
       {{-3, -2}, {-3, 2}, {-2, -1}, {-2, 1}, {-1, 0}, {0, 0}, {1, 0}, {2, -1}, {2, 1}, {3, -2}, {3, 2}}},
      {"snow at its start (-30, 30, 90)",
       [](const kp::PreviewBuffer& c, kp::PreviewBuffer& o) {
         kp::SnowPreviewParams p;
         p.radius = 4;
         // tan 30 degrees is about 0.577: dx 1 gives dy 0, and dx 2 and 3 give 1, matching the
         // listed offsets.
         p.angle1 = 30;
         p.angle2 = -30;
         p.angle3 = -90;
         kp::RenderSnowPreview(c, o, p);
       },
       {{-3, -1}, {-3, 1}, {-2, -1}, {-2, 1}, {-1, 0}, {0, -3}, {0, -2}, {0, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3},
        {1, 0}, {2, -1}, {2, 1}, {3, -1}, {3, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh crop per case with the dot at its centre, so every footprint stays inside the 13 x
    // 13 picture.
    const kp::PreviewBuffer crop = OneWhiteDot(13, 13, 6, 6);
    kp::PreviewBuffer out = crop;
    c.run(crop, out);
    EXPECT_EQ(Lit(out, 6, 6), c.lit);
  }
}

TEST(LightPreviews, EqualAnglesGiveTheLineAndRadiusOneTheCrop) {
  const kp::PreviewBuffer crop = kptest::BusyBuffer(17, 13);
  kp::LinePreviewParams line;
  line.radius = 6;
  line.angle = -30;
  line.threshold = 180;
  kp::PreviewBuffer byLine = crop;
  kp::RenderLinePreview(crop, byLine, line);
  kp::SnowPreviewParams snow;
  snow.radius = 6;
  // Three equal angles light the same offsets as one, so snow matches the line byte for byte.
  snow.angle1 = snow.angle2 = snow.angle3 = -30;
  snow.threshold = 180;
  kp::PreviewBuffer bySnow = crop;
  kp::RenderSnowPreview(crop, bySnow, snow);
  EXPECT_EQ(bySnow.bytes, byLine.bytes);
  // Makes sure the line lit something, so the equality above is not trivially true.
  EXPECT_NE(byLine.bytes, crop.bytes);

  kp::CloudPreviewParams cloud;
  // Radius 1 admits only d = 0, where the blend gives back the source byte itself, never a larger
  // one.
  cloud.radius = 1;
  cloud.threshold = 0;
  kp::PreviewBuffer out = crop;
  kp::RenderCloudPreview(crop, out, cloud);
  EXPECT_EQ(out.bytes, crop.bytes);
}

TEST(LightPreviews, MatchesTheKernelWhereNoLightComesFromOutside) {
  // A picture whose every bright pixel lies inside the crop: the crop's
  // preview (angle negated, rows top-down) equals the kernel's result there.
  auto img = kptest::WithSource(20, 16, [](int x, int row) {
    // Only these two pixels reach the threshold 245; the rest stay at 190 or below.
    const bool bright = (x == 9 && row == 7) || (x == 12 && row == 5);
    return bright ? Rgb{250, 240, 90} : Rgb{BYTE(10 * x), BYTE(8 * row), 60};
  });
  kptest::FakeHost host;
  // The kernel takes the angle in radians and positive; the preview takes degrees, negated.
  img->LightLine(5, 30 * kp::kPi * (1.0 / 180), 245);
  const kp::PreviewBuffer crop = kptest::CropOf(*img, img->srcPixels, 3, 1, 15, 13);
  kp::PreviewBuffer out = crop;
  kp::LinePreviewParams p;
  p.radius = 5;
  p.angle = -30;
  p.threshold = 245;
  kp::RenderLinePreview(crop, out, p);
  EXPECT_EQ(out.bytes, kptest::CropOf(*img, img->pixels, 3, 1, 15, 13).bytes);
}

TEST(LightPreviews, MatchThePlainSpreadByteForByte) {
  const struct {
    int w, h, radius, threshold;
    std::vector<int> angles;
  } cases[] = {
      {24, 16, 7, 0, {}},          {13, 11, 20, 120, {}},     {17, 9, 6, 0, {-45}},
      {24, 16, 9, 100, {30, -30, -90}}, {11, 13, 5, 0, {-45, 45}}, {7, 3, 150, 0, {90, -90, 0}},
  };
  // Radius 20 on 13 x 11 and 150 on 7 x 3 exceed the crop, so every reach is cut off at the edges.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r" + std::to_string(c.radius));
    const kp::PreviewBuffer crop = kptest::BusyBuffer(c.w, c.h);
    kp::PreviewBuffer out = crop;
    kp::LightPreviewCommon common;
    common.radius = c.radius;
    common.threshold = c.threshold;
    // The number of angles picks the renderer; each parameter struct is built from the shared part
    // followed by its angles in order.
    switch (c.angles.size()) {
      case 0:
        kp::RenderCloudPreview(crop, out, {common});
        break;
      case 1:
        kp::RenderLinePreview(crop, out, {common, c.angles[0]});
        break;
      case 2:
        kp::RenderCrossPreview(crop, out, {common, c.angles[0], c.angles[1]});
        break;
      default:
        kp::RenderSnowPreview(crop, out, {common, c.angles[0], c.angles[1], c.angles[2]});
    }
    EXPECT_EQ(out.bytes, ReferenceSpread(crop, c.radius, c.threshold, c.angles).bytes);
  }
}

TEST(LightPreviews, SweepOfSizesAndExtremes) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    for (int radius : {0, 1, 2, 20, 150}) {
      // Threshold -1 makes every pixel a source and 256 none; radius 0 lights nothing, since no
      // squared distance is below 0.
      for (int threshold : {-1, 0, 128, 255, 256}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " r" + std::to_string(radius) + " t" +
                     std::to_string(threshold));
        const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
        CountingProgress progress;
        kp::SnowPreviewParams snow;
        snow.radius = radius;
        snow.threshold = threshold;
        snow.angle1 = -90;
        snow.angle2 = 45;
        snow.angle3 = 90;
        kp::PreviewBuffer out = crop;
        kp::RenderSnowPreview(crop, out, snow, &progress);
        // Progress still steps once per row, whatever the radius or threshold.
        EXPECT_EQ(progress.rows, h);
        kp::CloudPreviewParams cloud;
        cloud.radius = radius;
        cloud.threshold = threshold;
        kp::PreviewBuffer lit = crop;
        kp::RenderCloudPreview(crop, lit, cloud);
        // Light only ever rises.
        for (std::size_t i = 0; i < crop.bytes.size(); ++i) {
          ASSERT_GE(out.bytes[i], crop.bytes[i]);
          ASSERT_GE(lit.bytes[i], crop.bytes[i]);
        }
      }
    }
  }
  // An empty crop, and an output of another size, are handled.
  kp::PreviewBuffer empty, out(3, 3);
  kp::RenderCloudPreview(empty, out, kp::CloudPreviewParams{});
  // The output ends empty, so the renderer gives it the crop's size instead of keeping its 3 x 3.
  EXPECT_TRUE(out.Empty());
}
