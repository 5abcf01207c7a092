// Metal and illustration kernels (the spray is covered with the shared blocks).
#include <gtest/gtest.h>

#include <cstring>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// 256 x 1 with every channel of pixel x equal to x.
std::unique_ptr<CKpImage> Ramp() {
  return kptest::WithSource(256, 1, [](int x, int) { return kptest::Grey(x); });
}

BYTE MetalAt(int gloss, int level) {
  auto img = Ramp();
  img->MetalColor(gloss);
  return GetPixel(img->pixels, 256, level, 0).g;
}

}  // namespace

TEST(Metal, TableScaledByGlossWrapsInsteadOfClamping) {
  struct Case {
    int gloss, level, want;
  } cases[] = {
      // gloss 10 is the curve itself: up 219..255, down again, period 73.
      {10, 0, 219},
      {10, 36, 255},
      {10, 37, 254},
      {10, 72, 219},
      {10, 73, 219},
      {10, 219, 219},
      {10, 255, 255},
      {0, 0, 255},
      {0, 200, 255},
      {50, 0, 75},
      // gloss 80: levels 0..3 rise by 8, level 4 reaches 255, level 5 wraps.
      {80, 0, 223},
      {80, 1, 231},
      {80, 2, 239},
      {80, 3, 247},
      {80, 4, 255},
      {80, 5, 7},
      // A negative gloss turns the curve over.
      {-10, 0, 35},
      {-10, 35, 0},
      {-10, 36, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(MetalAt(c.gloss, c.level), c.want) << c.gloss << " at " << c.level;
}

TEST(Metal, GreyTurnsTheSourceGreyAndColourMapsEachChannel) {
  // Y = 0.11 x 200 + 0.59 x 50 + 0.3 x 100 = 81.5 -> 81 -> Z(81) = 227.
  auto grey = kptest::SolidWithSource(3, 2, {100, 50, 200});
  kptest::FakeHost host;
  grey->MetalGray(10);
  EXPECT_EQ(host.pos, 4);  // two passes
  EXPECT_EQ(GetPixel(grey->srcPixels, 3, 2, 1), (Rgb{81, 81, 81}));
  EXPECT_EQ(GetPixel(grey->pixels, 3, 2, 1), (Rgb{227, 227, 227}));

  auto colour = kptest::SolidWithSource(3, 2, {100, 50, 200});
  colour->MetalColor(10);
  EXPECT_EQ(host.pos, 6);
  EXPECT_EQ(GetPixel(colour->srcPixels, 3, 2, 1), (Rgb{100, 50, 200}));
  EXPECT_EQ(GetPixel(colour->pixels, 3, 2, 1), (Rgb{246, 241, 237}));

  for (Rgb c : {Rgb{0, 0, 0}, Rgb{255, 255, 255}}) {
    auto img = kptest::SolidWithSource(2, 2, c);
    img->MetalGray(0);
    EXPECT_EQ(GetPixel(img->pixels, 2, 1, 1), (Rgb{255, 255, 255}));
  }
}

TEST(Illustration, BlendsTheMetalGreyWithTheSource) {
  struct Case {
    int gloss, blend;
    Rgb source, want;
  } cases[] = {
      {10, 0, {100, 50, 200}, {100, 50, 200}},
      {10, 255, {100, 50, 200}, {227, 227, 227}},
      {0, 255, {100, 50, 200}, {255, 255, 255}},
      // (128 x 227 + 127 x c) / 255
      {10, 128, {100, 50, 200}, {163, 138, 213}},
      // Outside 0..255 the result is clamped, not wrapped.
      {10, 300, {0, 0, 0}, {255, 255, 255}},
      {10, -100, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gloss) + "/" + std::to_string(c.blend));
    auto img = kptest::SolidWithSource(4, 3, c.source);
    kptest::FakeHost host;
    img->Illustration(c.gloss, c.blend);
    EXPECT_EQ(host.pos, 6);
    EXPECT_EQ(GetPixel(img->pixels, 4, 3, 2), c.want);
    EXPECT_EQ(GetPixel(img->srcPixels, 4, 3, 2), c.source);
  }
}

TEST(Spray, MirrorsOnlyTheAxisThatLeavesThePicture) {
  // With size 3 every offset is -1, 0 or 1, so a mirrored source is always
  // inside; each pixel names its own position.
  auto img = kptest::WithSource(5, 4, [](int x, int row) { return Rgb{BYTE(10 * x + row), 0, 0}; });
  img->Spray(3);
  // Replays the draws: dy first, then dx; the mirrored axis is the one outside.
  kp::srand(0);
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 5; ++x) {
      const int dy = kp::rand() % 3 - 1;
      const int dx = kp::rand() % 3 - 1;
      const int sx = (x + dx >= 0 && x + dx < 5) ? x + dx : x - dx;
      const int sy = (row + dy >= 0 && row + dy < 4) ? row + dy : row - dy;
      EXPECT_EQ(GetPixel(img->pixels, 5, x, row).r, 10 * sx + sy) << x << "," << row;
    }
}

TEST(KernelSweep, SprayMetal) {
  kptest::RunKernelSweep({
      {"MetalGray 10", [](CKpImage& i) { i.MetalGray(10); }, {}},
      {"MetalGray 80", [](CKpImage& i) { i.MetalGray(80); }, {}},
      {"MetalGray huge", [](CKpImage& i) { i.MetalGray(2147483647); }, {}},
      {"MetalColor -10", [](CKpImage& i) { i.MetalColor(-10); }, {}},
      {"MetalColor 70", [](CKpImage& i) { i.MetalColor(70); }, {}},
      {"MetalColor tiny", [](CKpImage& i) { i.MetalColor(-2147483647 - 1); }, {}},
      {"Illustration 10/31", [](CKpImage& i) { i.Illustration(10, 31); }, {}},
      {"Illustration 70/150", [](CKpImage& i) { i.Illustration(70, 150); }, {}},
      {"Illustration odd", [](CKpImage& i) { i.Illustration(2147483647, -2147483647 - 1); }, {}},
  });
}
