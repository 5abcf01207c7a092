// Sand painting in one colour on a white or black ground.
#include <gtest/gtest.h>

#include <string>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"

using kptest::GetPixel;
using kptest::Grey;
using kptest::Rgb;

namespace {

constexpr Rgb kGrain{200, 30, 60};
constexpr COLORREF kGrainRef = RGB(200, 30, 60);
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

bool AllAre(const CKpImage& img, Rgb c) {
  for (int row = 0; row < img.height; ++row)
    for (int x = 0; x < img.width; ++x)
      if (GetPixel(img.pixels, img.width, x, row) != c) return false;
  return true;
}

}  // namespace

TEST(SingleColourSand, SizeOneComparesEachPixelWithItself) {
  auto white = kptest::MakePattern(9, 7);
  white->CopyPixelsToSrc();
  white->SandPaintingWhiteBase(1, kGrainRef);
  EXPECT_TRUE(AllAre(*white, kWhite));
  auto black = kptest::MakePattern(9, 7);
  black->CopyPixelsToSrc();
  black->SandPaintingBlackBase(1, kGrainRef);
  EXPECT_TRUE(AllAre(*black, kGrain));
}

TEST(SingleColourSand, UniformPictureIgnoresTheSize) {
  // On 10 x 10 the mirror rule finds a neighbour inside for offsets up to 2.
  for (int size : {1, 2, 3, 5}) {
    SCOPED_TRACE(size);
    auto white = kptest::SolidWithSource(10, 10, {40, 90, 160});
    white->SandPaintingWhiteBase(size, kGrainRef);
    EXPECT_TRUE(AllAre(*white, kWhite));
    auto black = kptest::SolidWithSource(10, 10, {40, 90, 160});
    black->SandPaintingBlackBase(size, kGrainRef);
    EXPECT_TRUE(AllAre(*black, kGrain));
  }
}

TEST(SingleColourSand, OneRowTakesTheGroundWhereverTheRowOffsetIsNotZero) {
  const int width = 12;
  auto img = kptest::SolidWithSource(width, 1, {40, 90, 160});
  img->SandPaintingBlackBase(3, kGrainRef);
  kp::srand(0);
  int grounds = 0;
  for (int x = 0; x < width; ++x) {
    const int dr = kp::rand() % 3 - 1;
    kp::rand();  // the column offset: within -1..1 a neighbour is always found
    const Rgb want = dr != 0 ? kBlack : kGrain;
    grounds += dr != 0;
    EXPECT_EQ(GetPixel(img->pixels, width, x, 0), want) << x;
  }
  EXPECT_GT(grounds, 0);
  EXPECT_LT(grounds, width);
}

TEST(SingleColourSand, FirstPixelUsesTheFirstTwoDrawsRowOffsetFirst) {
  // After srand(0) the generator gives 38 and 7719: with size 10 the row
  // offset is 38 % 10 - 5 = 3 and the column offset 7719 % 10 - 5 = 4, so
  // the bottom-left pixel compares with (4, 3), not with (3, 4).
  kp::srand(0);
  ASSERT_EQ(kp::rand(), 38);
  ASSERT_EQ(kp::rand(), 7719);
  for (bool brighterNeighbour : {true, false}) {
    auto img = kptest::WithSource(8, 8, [&](int x, int row) {
      if (x == 4 && row == 3) return Grey(brighterNeighbour ? 200 : 10);
      if (x == 3 && row == 4) return Grey(brighterNeighbour ? 10 : 200);
      return Grey(100);
    });
    img->SandPaintingWhiteBase(10, kGrainRef);
    EXPECT_EQ(GetPixel(img->pixels, 8, 0, 0), brighterNeighbour ? kGrain : kWhite);
  }
}

TEST(SingleColourSand, RepeatableAndSteppedPerRow) {
  auto a = kptest::MakePattern(23, 17, 5);
  a->CopyPixelsToSrc();
  auto b = kptest::MakePattern(23, 17, 5);
  b->CopyPixelsToSrc();
  kptest::FakeHost host;
  a->SandPaintingBlackBase(7, kGrainRef);
  kp::rand();  // disturb the generator between runs
  b->SandPaintingBlackBase(7, kGrainRef);
  EXPECT_TRUE(kptest::SameLayer(*a, a->pixels, b->pixels));
  EXPECT_EQ(host.pos, 2 * 17);
}

TEST(SingleColourSand, OwnLuminanceComesFromTheCurrentLayer) {
  // A freshly made current layer is black, so every pixel is darker than
  // its grey neighbour.
  auto img = kptest::SolidWithSource(6, 6, Grey(128));
  CKpImage::FreeLayer(img->pixels);
  img->SandPaintingWhiteBase(2, kGrainRef);
  EXPECT_TRUE(AllAre(*img, kGrain));
}

TEST(SingleColourSand, SizeBelowOneDoesNothing) {
  kptest::FakeHost host;
  auto img = kptest::SolidWithSource(4, 3, Grey(128));
  img->SandPaintingWhiteBase(0, kGrainRef);
  img->SandPaintingBlackBase(-5, kGrainRef);
  EXPECT_TRUE(AllAre(*img, Grey(128)));
  EXPECT_EQ(host.pos, 0);
}

TEST(KernelSweep, SingleColourSand) {
  std::vector<kptest::SweepCase> cases;
  for (int size : {1, 2, 100, 300, 0}) {
    cases.push_back(
        {"white base " + std::to_string(size), [=](CKpImage& i) { i.SandPaintingWhiteBase(size, kGrainRef); }, {}});
    cases.push_back(
        {"black base " + std::to_string(size), [=](CKpImage& i) { i.SandPaintingBlackBase(size, kGrainRef); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
