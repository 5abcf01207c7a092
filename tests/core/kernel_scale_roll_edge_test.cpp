// Resizing, smooth reduction, rolls, full-picture noise and diagonal edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Grey;
using kptest::Rgb;
using kptest::SameLayer;
using kptest::SetPixel;

namespace {

// The scaling and roll kernels read from srcPixels, so the pattern is copied there before a run.
std::unique_ptr<CKpImage> Prepared(std::unique_ptr<CKpImage> img) {
  img->CopyPixelsToSrc();
  return img;
}

// Red and green name the pixel's own column and row.
std::unique_ptr<CKpImage> PositionCoded(int w, int h) {
  // Blue is a constant 7, so a wrong channel order or a mixed-in value shows in the checks.
  return kptest::WithSource(w, h, [](int x, int row) { return Rgb{BYTE(x), BYTE(row), 7}; });
}

// Pairs a resizing kernel with the size it is expected to produce from a 20 x 16 picture.
struct Resize {
  const char* name;
  std::function<void(CKpImage&)> run;
  // For the rolls, the new side is twice the truncated radius side / (2π): 20 / 6.28 = 3.18 gives
  // 6, and 16 / 6.28 = 2.55 gives 4.
  int newW, newH;  // for a 20 x 16 picture
};

const std::vector<Resize>& Resizes() {
  static const std::vector<Resize> r = {
      {"ScaleNearest", [](CKpImage& i) { i.ScaleNearest(31, 9); }, 31, 9},
      {"ScaleBilinear", [](CKpImage& i) { i.ScaleBilinear(7, 25); }, 7, 25},
      {"SmoothReduce", [](CKpImage& i) { i.SmoothReduce(9, 5, 0xFFFFFF); }, 9, 5},
      {"RollH", [](CKpImage& i) { i.RollH(0.5, 3); }, 6, 16},
      {"RollV", [](CKpImage& i) { i.RollV(-0.5, 3); }, 20, 4},
  };
  return r;
}

}  // namespace

// Scaling to the same size does not give the identity: the source columns for 0 .. 3 are 0, 1, 2,
// 2, so column 3 is never read and column 2 appears twice.
TEST(Scale, NearestToTheSameSizeDoublesTheLastButOne) {
  auto img = PositionCoded(4, 4);
  img->ScaleNearest(4, 4);
  const int src[4] = {0, 1, 2, 2};
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(img->pixels, 4, x, row), (Rgb{BYTE(src[x]), BYTE(src[row]), 7}));

  // A one-pixel-wide source maps every column to column 0.
  auto thin = PositionCoded(1, 3);
  thin->ScaleNearest(5, 3);
  ASSERT_EQ(thin->width, 5);
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(GetPixel(thin->pixels, 5, x, row).r, 0);
}

// Scaling two columns to three steps red by 30 per column (0, 30, 60), so the last destination
// column stays short of the source's 90.
TEST(Scale, BilinearKeepsTheFirstPixelAndTruncatesItsSum) {
  auto ramp = kptest::WithSource(2, 2, [](int x, int) { return Rgb{BYTE(x * 90), 0, 0}; });
  ramp->ScaleBilinear(3, 3);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(GetPixel(ramp->pixels, 3, j, 1).r, j * 30);

  // On a flat grey of 51 the four weights of some positions add up to just
  // below one: 50.99999999999999 is stored as 50.
  auto flat = kptest::SolidWithSource(3, 3, Grey(51));
  // The corners (0,0) and the middle (1,1) keep 51; positions whose weights sum to just below one
  // lose a unit when truncated.
  flat->ScaleBilinear(3, 3);
  EXPECT_EQ(GetPixel(flat->pixels, 3, 0, 0), Grey(51));
  EXPECT_EQ(GetPixel(flat->pixels, 3, 1, 2), Grey(50));
  EXPECT_EQ(GetPixel(flat->pixels, 3, 2, 2), Grey(50));
  EXPECT_EQ(GetPixel(flat->pixels, 3, 1, 1), Grey(51));
}

// The expected values follow x0 = (int)(j * 99 / 50): j = 2 gives 3.96, stored as 3, and j = 49
// gives 97.02, stored as 97.
TEST(Scale, SmoothReduceBoxesFollowTheOldSizeLessOne) {
  // 100 -> 50: boxes of one pixel at (int)(j / sx).
  auto even = PositionCoded(100, 100);
  even->SmoothReduce(50, 50, 0xFFFFFF);
  const int pick[5][2] = {{0, 0}, {1, 1}, {2, 3}, {25, 49}, {49, 97}};
  for (auto [j, x0] : pick) EXPECT_EQ(GetPixel(even->pixels, 50, j, j), (Rgb{BYTE(x0), BYTE(x0), 7})) << j;

  // 101 -> 50: 2 x 2 boxes at 2j, averaged with integer division.
  auto odd = PositionCoded(101, 101);
  odd->SmoothReduce(50, 50, 0xFFFFFF);
  // With a box of 2, columns 2j and 2j + 1 average to (4j + 1) / 2, which integer division makes
  // 2j; green on row 49 - j gives 98 - 2j in the same way.
  for (int j : {0, 1, 17, 49}) EXPECT_EQ(GetPixel(odd->pixels, 50, j, 49 - j), (Rgb{BYTE(2 * j), BYTE(98 - 2 * j), 7}));
}

TEST(Scale, SmoothReduceLeavesTheChosenColourOut) {
  // Each 2 x 2 box of a 5 x 5 picture reduced to 2 x 2.
  auto img = kptest::WithSource(5, 5, [](int x, int row) {
    if (x < 2 && row < 2) return x == 0 && row == 0 ? Rgb{10, 20, 30} : Rgb{1, 2, 3};  // one pixel kept
    if (x >= 2 && row < 2) return Rgb{1, 2, 3};                                        // all left out
    return Rgb{BYTE(x * 10 + row), 50, 60};
  });
  // Pixels equal to the given colour are left out of each average; a box with nothing left takes
  // the colour itself.
  img->SmoothReduce(2, 2, RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), (Rgb{10, 20, 30}));
  EXPECT_EQ(GetPixel(img->pixels, 2, 1, 0), (Rgb{1, 2, 3}));
  // (2,2),(3,2),(2,3),(3,3): red 22, 32, 23, 33 -> 110 / 4 = 27.
  EXPECT_EQ(GetPixel(img->pixels, 2, 1, 1), (Rgb{27, 50, 60}));

  // Enlarging gives empty boxes: every pixel takes the colour.
  auto grow = Prepared(kptest::MakePattern(4, 4));
  grow->SmoothReduce(9, 6, RGB(200, 100, 50));
  for (int row = 0; row < 6; ++row)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(GetPixel(grow->pixels, 9, x, row), (Rgb{200, 100, 50}));
}

// A side of 100 gives a radius of (int)(100 / 2π) = 15 and a new side of 30; from[] lists the
// source column behind each destination column, bunched toward the edges.
TEST(Roll, WrapsHalfTheCircumference) {
  // Source positions of the 30 destination positions of a side of 100.
  const int from[30] = {0,  6,  8,  10, 12, 13, 15, 16, 17, 18, 20, 21, 22, 23, 24,
                        25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 37, 38, 40, 42, 44};
  auto across = PositionCoded(100, 3);
  // One host counts the steps of both rolls: 3 rows for the horizontal roll, then 30 destination
  // rows for the vertical one.
  kptest::FakeHost host;
  across->RollH(0, 0);
  ASSERT_EQ(across->width, 30);
  EXPECT_EQ(host.pos, 3);
  // Vertically, rows are counted from the top on both sides.
  auto down = PositionCoded(2, 100);
  down->RollV(0, 0);
  ASSERT_EQ(down->height, 30);
  EXPECT_EQ(host.pos, 3 + 30);
  for (int j = 0; j < 30; ++j) {
    EXPECT_EQ(GetPixel(across->pixels, 30, j, 1), (Rgb{BYTE(from[j]), 1, 7})) << j;
    // The vertical roll read upward: destination row 29 - j holds source row 99 - from[j].
    EXPECT_EQ(GetPixel(down->pixels, 2, 1, 29 - j), (Rgb{1, BYTE(99 - from[j]), 7})) << j;
  }

  auto shifted = PositionCoded(100, 1);
  // A shift of 90 moves the start by 90 columns and wraps: destination 0 reads 0 + 90 = 90, and
  // destination 29 reads 44 + 90 = 134, which wraps to 34.
  shifted->RollH(0, 90);
  EXPECT_EQ(GetPixel(shifted->pixels, 30, 0, 0).r, 90);
  EXPECT_EQ(GetPixel(shifted->pixels, 30, 29, 0).r, 34);
}

// Grey 100 at the edge moves by factor times radius (15 for a side of 100): factor 1 gives 85, -1
// gives 115, and 20 would reach -200, which ends at 0.
TEST(Roll, ShadeDarkensOrLightensTowardTheEdges) {
  for (auto [factor, edge, next] : std::vector<std::tuple<double, int, int>>{{1, 85, 90}, {-1, 115, 109}, {20, 0, 0}}) {
    auto img = kptest::SolidWithSource(100, 2, Grey(100));
    img->RollH(factor, 0);
    EXPECT_EQ(GetPixel(img->pixels, 30, 0, 0), Grey(edge)) << factor;
    EXPECT_EQ(GetPixel(img->pixels, 30, 1, 0), Grey(next)) << factor;
    EXPECT_EQ(GetPixel(img->pixels, 30, 15, 0), Grey(100)) << "no shade in the middle";
  }
}

TEST(Resizing, RefusesAnEmptyResultOrAMissingSource) {
  // Empty or negative sizes, a size too large to allocate, and rolls of a side of 6, whose radius
  // (int)(6 / 2π) is 0, must all be refused.
  std::vector<std::function<void(CKpImage&)>> refused = {
      [](CKpImage& i) { i.ScaleNearest(0, 5); },    [](CKpImage& i) { i.ScaleBilinear(5, -1); },
      [](CKpImage& i) { i.SmoothReduce(3, 0, 0); }, [](CKpImage& i) { i.ScaleNearest(1 << 20, 1 << 20); },
      [](CKpImage& i) { i.RollH(1, 0); },           [](CKpImage& i) { i.RollV(1, 0); },
  };
  for (const auto& run : refused) {
    auto img = Prepared(kptest::MakePattern(6, 6));
    const std::vector<BYTE> before(img->pixels, img->pixels + img->LayerBytes());
    kptest::FakeHost host;
    run(*img);
    EXPECT_EQ(img->width, 6);
    EXPECT_EQ(img->height, 6);
    EXPECT_TRUE(SameLayer(*img, img->pixels, before.data()));
    // A refused call reports no progress steps.
    EXPECT_EQ(host.pos, 0);
  }
  // This picture has no source layer, so the scale is refused and the width stays 8.
  auto bare = kptest::MakePattern(8, 8);
  bare->ScaleBilinear(4, 4);
  EXPECT_EQ(bare->width, 8);
}

TEST(Resizing, EveryPresentLayerFollowsTheNewSize) {
  for (const Resize& r : Resizes()) {
    SCOPED_TRACE(r.name);
    auto img = Prepared(kptest::MakePattern(20, 16));
    img->CopyPixelsToOver();
    img->FillMask(200);
    kptest::FakeHost host;
    r.run(*img);
    ASSERT_EQ(img->width, r.newW);
    ASSERT_EQ(img->height, r.newH);
    EXPECT_EQ(host.pos, r.newH) << "one frame step per destination row";
    // Every byte of each layer is there (the sanitizers check the sizes).
    for (BYTE* layer : {img->pixels, img->srcPixels, img->overPixels, img->maskPixels}) {
      ASSERT_NE(layer, nullptr);
      // Writing the last byte of each layer lets the sanitizers catch a layer that was not given
      // the new size.
      std::memset(layer + img->LayerBytes() - 1, 0, 1);
    }
  }
  // The over layer is treated as a picture, the mask keeps its weights.
  auto img = kptest::SolidWithSource(50, 3, Grey(100));
  img->CopyPixelsToOver();
  img->FillMask(100);
  img->RollH(2, 0);
  EXPECT_TRUE(SameLayer(*img, img->srcPixels, img->pixels));
  EXPECT_TRUE(SameLayer(*img, img->overPixels, img->pixels));
  EXPECT_EQ(GetPixel(img->pixels, img->width, 0, 0), Grey(100 - 2 * 7));
  for (int x = 0; x < img->width; ++x) EXPECT_EQ(GetPixel(img->maskPixels, img->width, x, 1), Grey(100));
}

TEST(Noise, AmountOneRaisesEveryChannelByOne) {
  for (auto run : {&CKpImage::NoiseFullColor, &CKpImage::NoiseFullGray}) {
    auto img = kptest::WithSource(3, 2, [](int x, int row) { return Rgb{BYTE(252 + x + row), BYTE(x), 9}; });
    (img.get()->*run)(1);
    for (int row = 0; row < 2; ++row)
      for (int x = 0; x < 3; ++x) {
        const int r = 252 + x + row;
        EXPECT_EQ(GetPixel(img->pixels, 3, x, row), (Rgb{BYTE(std::min(r + 1, 255)), BYTE(x + 1), 10}));
      }
  }
}

// Each draw may flip the sign of the amount, and the sign carries over to the next channel and
// pixel. The colour noise draws once per channel, the grey noise once per pixel.
TEST(Noise, SignFlipsOnOddDrawsAndCarriesOver) {
  struct Case {
    void (CKpImage::*run)(int);
    int drawsPerPixel;
  };
  for (const Case& c : {Case{&CKpImage::NoiseFullColor, 3}, Case{&CKpImage::NoiseFullGray, 1}}) {
    const int w = 6, h = 4, amount = 9;
    auto img = kptest::SolidWithSource(w, h, Grey(100));
    kptest::FakeHost host;
    kp::srand(77);
    (img.get()->*c.run)(amount);
    EXPECT_EQ(host.pos, h);
    const int next = kp::rand();
    kp::srand(0);
    int a = amount;
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        int want[3];
        for (int ch = 0; ch < 3; ++ch) {
          // rand() is never negative and C++ % follows the sign of the dividend, so % a gives the
          // same result as % |a|.
          if (ch < c.drawsPerPixel && kp::rand() % a % 2) a = -a;
          want[ch] = 100 + a;
        }
        // want[0] is checked against blue, so the colour noise draws for blue, green and red in
        // that order.
        EXPECT_EQ(GetPixel(img->pixels, w, x, row), (Rgb{BYTE(want[2]), BYTE(want[1]), BYTE(want[0])}));
      }
    EXPECT_EQ(kp::rand(), next) << "draws per pixel";

    // An amount of 0 is refused.
    const std::vector<BYTE> before(img->pixels, img->pixels + img->LayerBytes());
    img->NoiseFullColor(0);
    img->NoiseFullGray(0);
    EXPECT_TRUE(SameLayer(*img, img->pixels, before.data()));
  }
}

// Each pixel is combined by XOR with its neighbour at (x + 1, row + 1); the last row and column
// have no such neighbour and keep their 9s.
TEST(Edges, XorAgainstTheDiagonalNeighbourButTheLastRowAndColumn) {
  struct Case {
    const char* name;
    std::function<void(CKpImage&)> run;
    Rgb inside;
  };
  for (const Case& c :
       std::vector<Case>{{"black", [](CKpImage& i) { i.EdgeBlackBase(); }, Rgb{0, 0, 0}},
                         {"white", [](CKpImage& i) { i.EdgeWhiteBase(); }, Rgb{255, 255, 255}},
                         {"shaded 0", [](CKpImage& i) { i.EdgeShaded(0, 30); }, Rgb{110, 90, 80}},
                         {"colour 0", [](CKpImage& i) { i.EdgeGivenColor(0, RGB(1, 2, 3)); }, Rgb{1, 2, 3}}}) {
    SCOPED_TRACE(c.name);
    auto img = kptest::SolidWithSource(5, 4, Rgb{80, 60, 50});
    img->FillPixelsColor(9, 9, 9);
    kptest::FakeHost host;
    c.run(*img);
    // Rows 0 .. height - 2 are processed, one step each.
    EXPECT_EQ(host.pos, 3) << "rows 0 .. height - 2";
    for (int row = 0; row < 4; ++row)
      for (int x = 0; x < 5; ++x) {
        // A solid source XORs to zero: the black base gives 0, the white base its complement 255,
        // EdgeShaded at threshold 0 gives the source raised by 30, and EdgeGivenColor gives the
        // colour.
        const Rgb want = x < 4 && row < 3 ? c.inside : Rgb{9, 9, 9};
        EXPECT_EQ(GetPixel(img->pixels, 5, x, row), want) << x << "," << row;
      }
  }
  // Equal diagonal pixels XOR to 0, so the black base writes black at (0,0).
  auto pair = kptest::WithSource(2, 2, [](int x, int row) { return x == row ? Rgb{0x5A, 0x0F, 0xF0} : Rgb{}; });
  pair->EdgeBlackBase();
  EXPECT_EQ(GetPixel(pair->pixels, 2, 0, 0), (Rgb{0, 0, 0}));
  pair->FillPixelsColor(0, 0, 0);
  SetPixel(pair->srcPixels, 2, 1, 1, Rgb{0x0F, 0xF0, 0x00});
  pair->EdgeWhiteBase();
  // The white base stores the complement of the XOR of each channel.
  EXPECT_EQ(GetPixel(pair->pixels, 2, 0, 0), (Rgb{BYTE(~(0x5A ^ 0x0F)), BYTE(~(0x0F ^ 0xF0)), BYTE(~(0xF0 ^ 0x00))}));
}

TEST(Edges, ThresholdUsesItsOwnLuminanceAndTakesTheDarker) {
  // Red 100 has Y 33 with this kernel's 0.33 (30 with 0.3); grey 30 has 30.9.
  auto img = kptest::WithSource(2, 2, [](int x, int row) { return x == row ? Rgb{100, 0, 0} : Rgb{}; });
  SetPixel(img->srcPixels, 2, 1, 1, Grey(30));
  img->FillPixelsColor(9, 9, 9);
  // Y differs by 33 - 30.9 = 2.1, which reaches threshold 2, so the darker neighbour, grey 30, is
  // written lowered by 5.
  img->EdgeShaded(2, -5);
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), Grey(25)) << "the darker neighbour, lowered by 5";
  img->FillPixelsColor(9, 9, 9);
  img->EdgeShaded(3, -5);
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), Grey(9)) << "a difference of 2.1 stays below 3";

  // The darker one is the pixel itself when the neighbour is brighter.
  SetPixel(img->srcPixels, 2, 1, 1, Grey(200));
  // The pixel itself is the darker one now; raising (100, 0, 0) by 300 takes every channel to 255.
  img->EdgeShaded(1, 300);
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), (Rgb{255, 255, 255}));
  img->EdgeGivenColor(1, 0xFF332211);
  // The lowest byte of the colour is written as red; the top byte 0xFF leaves no trace in the
  // pixel.
  EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), (Rgb{0x11, 0x22, 0x33}));
}

TEST(KernelSweep, ScaleRollEdge) {
  // Same rule as the roll kernels: a radius below 1 means refusal and an unchanged size, and
  // otherwise the side becomes twice the radius.
  auto rollW = [](int w, int h) {
    const int r = static_cast<int>(w / (2 * kp::kPi));
    return r < 1 ? std::pair{w, h} : std::pair{2 * r, h};
  };
  auto rollH = [](int w, int h) {
    const int r = static_cast<int>(h / (2 * kp::kPi));
    return r < 1 ? std::pair{w, h} : std::pair{w, 2 * r};
  };
  std::vector<kptest::SweepCase> cases;
  // New layers start zero-filled, so no target repeats a sweep size (the
  // sweep checks the fill bytes of a picture that kept its size).
  for (auto [nw, nh] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 2}, {40, 1}, {57, 61}}) {
    const std::string tag = " " + std::to_string(nw) + "x" + std::to_string(nh);
    // An empty picture has nothing to scale and keeps its size.
    auto size = [nw, nh](int w, int h) { return w > 0 && h > 0 ? std::pair{nw, nh} : std::pair{w, h}; };
    cases.push_back({"ScaleNearest" + tag, [=](CKpImage& i) { i.ScaleNearest(nw, nh); }, size});
    cases.push_back({"ScaleBilinear" + tag, [=](CKpImage& i) { i.ScaleBilinear(nw, nh); }, size});
    cases.push_back({"SmoothReduce" + tag, [=](CKpImage& i) { i.SmoothReduce(nw, nh, 0xFFFFFF); }, size});
  }
  // The cases are no shade or shift, shifts past a full turn and negative, and large shades of
  // either sign.
  for (auto [factor, shift] : std::vector<std::pair<double, int>>{{0, 0}, {3.3, 359}, {-30, -5}}) {
    cases.push_back({"RollH", [=](CKpImage& i) { i.RollH(factor, shift); }, rollW});
    cases.push_back({"RollV", [=](CKpImage& i) { i.RollV(factor, shift); }, rollH});
  }
  // The amounts include 1, which never flips the sign, a negative amount, and one near the top of
  // the int range.
  for (int amount : {1, 2, 50, 255, -3, 1 << 30}) {
    cases.push_back({"NoiseFullColor " + std::to_string(amount), [=](CKpImage& i) { i.NoiseFullColor(amount); }, {}});
    cases.push_back({"NoiseFullGray " + std::to_string(amount), [=](CKpImage& i) { i.NoiseFullGray(amount); }, {}});
  }
  cases.push_back({"EdgeBlackBase", [](CKpImage& i) { i.EdgeBlackBase(); }, {}});
  cases.push_back({"EdgeWhiteBase", [](CKpImage& i) { i.EdgeWhiteBase(); }, {}});
  for (int t : {0, 30, 255}) {
    cases.push_back({"EdgeShaded " + std::to_string(t), [=](CKpImage& i) { i.EdgeShaded(t, 100); }, {}});
    cases.push_back({"EdgeGivenColor " + std::to_string(t), [=](CKpImage& i) { i.EdgeGivenColor(t, 0x123456); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
