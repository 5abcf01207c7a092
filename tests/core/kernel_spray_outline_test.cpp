/*
 * Checks three spray kernels that read srcPixels and write pixels, predicting each pixel by
 * replaying the generator in the kernel's draw order. SprayOutline and SprayWhite take a randomly
 * offset neighbour's colour or white, and EdgeColor compares each pixel with its upper-right
 * neighbour. The current layer is often filled with kMarker first, so any pixel a kernel leaves
 * alone shows. Further tests cover repeatability whatever the generator did before, refusal of
 * sizes below one, and the host's row steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

const Rgb kWhite{255, 255, 255};
// Red 1 is no multiple of 3, so no Coded pixel can have this colour.
const Rgb kMarker{1, 2, 3};

// Keeps the kernel's grouping of the sum; with doubles another grouping can round differently and
// flip a comparison that sits right at the threshold.
double Luma(Rgb p) { return (0.11 * p.b + 0.59 * p.g) + 0.30 * p.r; }

// Red and green give the column and row, so a copied pixel tells where it
// came from.
std::unique_ptr<CKpImage> Coded(int w, int h) {
  return kptest::WithSource(w, h, [](int x, int row) { return Rgb{BYTE(x * 3), BYTE(row * 5), BYTE((x * row) % 200)}; });
}

bool Inside(int w, int h, int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; }

}  // namespace

TEST(SprayOutline, NeighbourColourOnlyWhereClearlyBrighter) {
  // Size 30 on a 21 x 14 picture sends many offsets outside the picture, where the pixel turns
  // white.
  for (auto [size, threshold] : {std::pair{7, 0}, {7, 20}, {30, 5}}) {
    SCOPED_TRACE(std::to_string(size) + " " + std::to_string(threshold));
    const int w = 21, h = 14;
    auto img = Coded(w, h);
    // The pixel's own brightness comes from pixels, not from the source.
    img->FillPixelsColor(200, 200, 200);
    img->SprayOutline(size, threshold);
    // The kernel's result does not depend on earlier generator use (see the repeat test below), so
    // seeding with 0 here replays its draws.
    kp::srand(0);
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        // Row offset first, then column, each in -size/2 .. size - 1 - size/2: -3..3 for size 7,
        // -15..14 for size 30.
        const int dy = kp::rand() % size - size / 2;
        const int dx = kp::rand() % size - size / 2;
        Rgb want = kWhite;
        // A neighbour outside the picture is not mirrored: the pixel stays white.
        if (Inside(w, h, x + dx, row + dy)) {
          const Rgb n = GetPixel(img->srcPixels, w, x + dx, row + dy);
          // The pixel's own brightness is the filled 200 grey; the neighbour's colour is taken
          // only when that exceeds the neighbour's by more than the threshold.
          if (Luma(Rgb{200, 200, 200}) > Luma(n) + threshold) want = n;
        }
        ASSERT_EQ(GetPixel(img->pixels, w, x, row), want) << x << "," << row;
      }
  }
}

TEST(SprayOutline, FlatPictureAndTiesTurnWhite) {
  auto img = kptest::SolidWithSource(9, 8, {120, 60, 30});
  // Own and neighbour brightness are equal everywhere, and with threshold 0 the strict comparison
  // fails, so even neighbours inside the picture give white.
  img->SprayOutline(5, 0);
  for (int row = 0; row < 8; ++row)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(GetPixel(img->pixels, 9, x, row), kWhite);
}

TEST(EdgeColor, ExclusiveOrAgainstTheUpperRightNeighbour) {
  struct Case {
    BYTE a, b;  // red of the pixel and of its neighbour (green, blue far apart)
    int threshold;
    bool white;
  };
  // Green and blue XOR to 0xFF, so for thresholds up to 255 the red XOR decides: white once it
  // falls below the threshold, else the pixel keeps its source colour.
  const Case cases[] = {
      {0x80, 0x7F, 255, false},  // 0xFF apart
      {0x40, 0x41, 2, true},     // 1 apart
      {0x40, 0x41, 1, false},
      {0x40, 0x40, 0, false},  // nothing is below 0
      {0xFF, 0x00, 256, true},
  };
  for (const Case& c : cases) {
    auto img = kptest::WithSource(2, 2, [&](int x, int row) {
      return x == 0 && row == 0 ? Rgb{c.a, 0x00, 0xFF} : Rgb{c.b, 0xFF, 0x00};
    });
    // The neighbour in pixels differs from its source; with the marker the 0x80 / 255 case would
    // turn white, so its expectation shows the comparison reads srcPixels.
    kptest::SetPixel(img->pixels, 2, 1, 1, kMarker);
    img->EdgeColor(c.threshold);
    EXPECT_EQ(GetPixel(img->pixels, 2, 0, 0), c.white ? kWhite : (Rgb{c.a, 0x00, 0xFF})) << int(c.a) << " " << c.threshold;
  }
}

TEST(EdgeColor, LastRowAndColumnKeepPixels) {
  for (int threshold : {0, 256}) {
    auto img = Coded(6, 5);
    img->FillPixelsColor(kMarker.r, kMarker.g, kMarker.b);
    kptest::FakeHost host;
    img->EdgeColor(threshold);
    // Four steps for five rows: one for each row that has a row above it.
    EXPECT_EQ(host.pos, 4);
    for (int row = 0; row < 5; ++row)
      for (int x = 0; x < 6; ++x) {
        // No XOR of two bytes reaches 256, so threshold 256 whitens every pixel that has a
        // neighbour; threshold 0 keeps the source.
        const Rgb want = x == 5 || row == 4 ? kMarker : threshold == 0 ? GetPixel(img->srcPixels, 6, x, row) : kWhite;
        EXPECT_EQ(GetPixel(img->pixels, 6, x, row), want) << x << "," << row;
      }
  }
}

TEST(SprayWhite, HalfWhiteTheRestFromTheMirroredOffset) {
  const int w = 12, h = 9, size = 9;
  auto img = Coded(w, h);
  img->FillPixelsColor(kMarker.r, kMarker.g, kMarker.b);
  img->SprayWhite(size);
  kp::srand(0);
  int whites = 0;
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      const int dy = kp::rand() % size - size / 2;
      const int dx = kp::rand() % size - size / 2;
      // A third draw per pixel picks white on an even value.
      const int p = kp::rand();
      Rgb want = kMarker;
      if (p % 2 == 0) {
        want = kWhite;
        ++whites;
      } else {
        // (x+dx, r+dy), (x+dx, r-dy), (x-dx, r+dy), (x-dx, r-dy).
        const int cand[4][2] = {{x + dx, row + dy}, {x + dx, row - dy}, {x - dx, row + dy}, {x - dx, row - dy}};
        // With offsets -4..4 on 12 x 9 one of the four candidates always lies inside, so kMarker
        // remains only as a fallback.
        bool found = false;
        for (const auto& c : cand)
          if (!found && Inside(w, h, c[0], c[1])) {
            want = GetPixel(img->srcPixels, w, c[0], c[1]);
            found = true;
          }
      }
      ASSERT_EQ(GetPixel(img->pixels, w, x, row), want) << x << "," << row;
    }
  EXPECT_GT(whites, 0);
}

TEST(SprayKernels, RepeatAndRefuseSizesBelowOne) {
  // The unary plus turns each captureless lambda into a function pointer, giving the list a single
  // element type.
  for (auto run : {+[](CKpImage& i) { i.SprayWhite(13); }, +[](CKpImage& i) { i.SprayOutline(13, 3); }}) {
    auto a = kptest::PatternWithSource(17, 11);
    auto b = kptest::PatternWithSource(17, 11);
    run(*a);
    // Disturbs the generator between the runs; equal layers show the result does not depend on its
    // earlier state.
    kp::rand();
    run(*b);
    EXPECT_TRUE(kptest::SameLayer(*a, a->pixels, b->pixels));
  }
  for (int size : {0, -5}) {
    auto img = Coded(4, 4);
    img->FillPixelsColor(kMarker.r, kMarker.g, kMarker.b);
    kptest::FakeHost host;
    img->SprayWhite(size);
    img->SprayOutline(size, 0);
    EXPECT_EQ(GetPixel(img->pixels, 4, 2, 2), kMarker);
    EXPECT_EQ(host.pumps, 0);
  }
}

TEST(KernelSweep, SprayOutlineAndEdges) {
  std::vector<kptest::SweepCase> cases;
  for (int v : {2, 20, 300}) {
    const std::string n = std::to_string(v);
    cases.push_back({"SprayOutline " + n, [v](CKpImage& i) { i.SprayOutline(v, v / 2); }, {}});
    cases.push_back({"EdgeColor " + n, [v](CKpImage& i) { i.EdgeColor(v); }, {}});
    cases.push_back({"SprayWhite " + n, [v](CKpImage& i) { i.SprayWhite(v); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
