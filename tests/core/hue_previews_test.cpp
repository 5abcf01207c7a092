// Hue previews: the hue gradient on a crop (modes 0..5 and the hexagon
// cells) and the single-hue filter on a thumbnail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "effects/previews/hue_previews.h"
#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/preview_pictures.h"
#include "support/source_pictures.h"

using kptest::At;
using kptest::Rgb;

namespace {

kp::HueGradientPreviewParams Gradient(int mode, int step, int startHue, int px, int py, int w, int h) {
  kp::HueGradientPreviewParams p;
  p.mode = mode;
  p.step = step;
  p.startHue = startHue;
  p.previewX = px;
  p.previewY = py;
  p.imageWidth = w;
  p.imageHeight = h;
  return p;
}

// The colour the tables below recolour: red 200, green 90, blue 30.
constexpr Rgb kOrange{200, 90, 30};

}  // namespace

TEST(HuePreviews, LinearModesShowTheKernelsGradientAtTheCrop) {
  struct Case {
    int mode;
    void (CKpImage::*kernel)(int, int);
  } cases[] = {
      {0, &CKpImage::HueGradientH},
      {1, &CKpImage::HueGradientV},
      {2, &CKpImage::HueGradientLeftDiag},
      {5, &CKpImage::HueGradientRightDiag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto img = kptest::PatternWithSource(20, 16);
    kptest::FakeHost host;
    (img.get()->*c.kernel)(7, -40);
    // Crop at column 5, rows 3 .. 10 from the bottom.
    const kp::PreviewBuffer crop = kptest::CropOf(*img, img->srcPixels, 5, 3, 9, 8);
    kp::PreviewBuffer out = crop;
    kp::RenderHueGradientPreview(crop, out, Gradient(c.mode, 7, -40, 5, 3, 20, 16));
    EXPECT_EQ(out.bytes, kptest::CropOf(*img, img->pixels, 5, 3, 9, 8).bytes);
  }
}

TEST(HuePreviews, CentredModesTakeTheCentreBelowTheTop) {
  // 20 x 16: the preview's centre is column 10, row 8 from the top = row 7
  // from the bottom (the kernel's: row 8 from the bottom). A solid picture,
  // so each pixel's bytes depend on its hue alone.
  const struct {
    int mode, step, x, row;  // picture column and row from the bottom
    Rgb want;
  } cases[] = {
      {3, 10, 10, 7, {157, 74, 229}},  // the centre: the base hue 20
      {3, 10, 10, 8, {159, 73, 228}},  // one row up: hue 21
      {3, 10, 13, 3, {167, 70, 225}},  // distance 5: hue 25
      {3, 10, 4, 12, {170, 68, 223}},  // trunc(7.81) = 7: hue 27
      {4, 25, 10, 7, {157, 74, 229}},  // the centre: the base hue
      {4, 25, 10, 8, {75, 158, 3}},    // straight up: 2 x 180 x 2.5 + 20 = 920
      {4, 25, 13, 3, {83, 154, 0}},    // hue -164
      {4, 25, 4, 12, {22, 149, 192}},  // hue 669
  };
  auto img = kptest::SolidWithSource(20, 16, kOrange);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.x) + "," + std::to_string(c.row));
    // A 3 x 3 crop whose middle pixel is the one asked for.
    const kp::PreviewBuffer crop = kptest::CropOf(*img, img->srcPixels, c.x - 1, c.row - 1, 3, 3);
    kp::PreviewBuffer out = crop;
    kp::RenderHueGradientPreview(crop, out, Gradient(c.mode, c.step, 20, c.x - 1, c.row - 1, 20, 16));
    EXPECT_EQ(At(out, 1, 1), c.want);
  }
  // With an odd height both centres agree, and so do preview and kernel.
  for (int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    auto odd = kptest::PatternWithSource(20, 15);
    kptest::FakeHost host;
    mode == 3 ? odd->HueGradientConcentric(10, 5) : odd->HueGradientRotation(15, 5);
    const kp::PreviewBuffer crop = kptest::CropOf(*odd, odd->srcPixels, 4, 2, 12, 11);
    kp::PreviewBuffer out = crop;
    kp::RenderHueGradientPreview(crop, out, Gradient(mode, mode == 3 ? 10 : 15, 5, 4, 2, 20, 15));
    EXPECT_EQ(out.bytes, kptest::CropOf(*odd, odd->pixels, 4, 2, 12, 11).bytes);
  }
}

TEST(HuePreviews, GreyStaysGreyWithinOneUnit) {
  const kp::PreviewBuffer greys = kptest::MakeBuffer(16, 16, [](int x, int y) { return kptest::Grey(16 * y + x); });
  for (int mode = 0; mode <= 6; ++mode) {
    SCOPED_TRACE(mode);
    kp::PreviewBuffer out = greys;
    if (mode == 6) {
      kp::RenderHueGradientHexagonPreview(greys, out, {25, -90, 5});
    } else {
      kp::RenderHueGradientPreview(greys, out, Gradient(mode, 30, 77, 3, 4, 40, 30));
    }
    for (std::size_t i = 0; i < out.bytes.size(); ++i) ASSERT_LE(std::abs(out.bytes[i] - greys.bytes[i]), 1) << i;
  }
}

TEST(HuePreviews, HexagonCellsAreTheKernelsLaidFromTheCrop) {
  // The preview lays the kernel's cells from the crop's own bottom-left
  // corner and as far as the crop reaches: it is the kernel run on a picture
  // of the crop, wherever the crop lies. (Near the right edge the lattice may
  // leave a few pixels to no cell: they keep the source, in both.)
  auto img = kptest::PatternWithSource(24, 16);
  for (int side : {5, 7, 12}) {
    SCOPED_TRACE(side);
    const kp::PreviewBuffer crop = kptest::CropOf(*img, img->srcPixels, 6, 3, 15, 11);
    auto alone = kptest::WithSource(15, 11, [&](int x, int row) { return At(crop, x, 10 - row); });
    kptest::FakeHost host;
    alone->HueGradientHexagon(side, 5, 10);
    kp::PreviewBuffer out = crop;
    kp::RenderHueGradientHexagonPreview(crop, out, {5, 10, side});
    EXPECT_EQ(out.bytes, kptest::CropOf(*alone, alone->pixels, 0, 0, 15, 11).bytes);
  }
}

TEST(HuePreviews, HueAtPointTurnsTwiceAsFastAsTheAngle) {
  // Point (13, 5) from centre (10, 7): atan2(-3, 2) x 360 / pi = -112.6,
  // x step 5 x 0.1, + 30: hue -26. At the centre the base hue 30.
  EXPECT_EQ(kp::PreviewHueAtPoint(5, 30, 200, 90, 30, 10, 7, 13, 5), RGB(63, 123, 224));
  EXPECT_EQ(kp::PreviewHueAtPoint(5, 30, 200, 90, 30, 10, 7, 10, 7), RGB(176, 66, 220));
}

TEST(HuePreviews, SingleHueKeepsLuminanceAndChroma) {
  // Luminance 116.4, chroma 120.2: hue 0 adds the chroma to blue, 90 to red.
  const struct {
    int hue;
    Rgb want;
  } cases[] = {
      {0, {116, 93, 236}},
      {90, {236, 55, 116}},
      {-180, {116, 138, 0}},
      {137, {198, 91, 28}},
  };
  const kp::PreviewBuffer thumb = kptest::MakeBuffer(8, 8, [](int x, int y) {
    return (x + y) % 2 ? kOrange : kptest::Grey(x * 32 + y);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hue);
    kp::PreviewBuffer out = thumb;
    kp::RenderSingleHueFilterPreview(thumb, out, {c.hue});
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const Rgb got = At(out, x, y);
        if ((x + y) % 2) {
          EXPECT_EQ(got, c.want);
        } else {
          const int v = x * 32 + y;
          EXPECT_LE(std::abs(got.r - v) + std::abs(got.g - v) + std::abs(got.b - v), 3);
        }
      }
  }
}

TEST(HuePreviews, SweepOfSizesAndExtremes) {
  for (const auto& [w, h] : kptest::PreviewSweepSizes()) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const kp::PreviewBuffer crop = kptest::BusyBuffer(w, h);
    for (int mode : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) {
      for (int step : {1, 30, 150}) {
        for (int start : {-180, 0, 180}) {
          kp::PreviewBuffer out = crop;
          kp::RenderHueGradientPreview(crop, out, Gradient(mode, step, start, 0, 0, w, h));
          kp::RenderHueGradientPreview(crop, out, Gradient(mode, step, start, 2000000000, -2000000000, 0, 0));
          ASSERT_EQ(out.bytes.size(), crop.bytes.size());
        }
      }
    }
    for (int side : {-5, 0, 1, 2, 5, 100, 2000000000}) {
      kp::PreviewBuffer out = crop;
      kp::RenderHueGradientHexagonPreview(crop, out, {150, 180, side});
      ASSERT_EQ(out.bytes.size(), crop.bytes.size());
    }
    for (int hue : {-180, 0, 180, 100000}) {
      kp::PreviewBuffer out(1, 1);
      kp::RenderSingleHueFilterPreview(crop, out, {hue});
      ASSERT_EQ(out.bytes.size(), crop.bytes.size());
    }
  }
  kp::PreviewBuffer empty, out;
  kp::RenderHueGradientHexagonPreview(empty, out, {});
  kp::RenderHueGradientPreview(empty, out, {});
  EXPECT_TRUE(out.Empty());
}
