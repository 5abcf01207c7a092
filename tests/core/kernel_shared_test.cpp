// The building blocks that several kernel families share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

// SortBytes sorts the inclusive index range lo .. hi in place; guard bytes at index 0 and n + 1
// must stay where they are. Small n uses values 0 .. 3 to force duplicates.
TEST(SortBytes, SortsLikeAnySortAndOnlyTheRange) {
  kp::srand(7);
  for (int n : {1, 2, 3, 9, 25, 121, 1000}) {
    std::vector<BYTE> v(n + 2);
    for (auto& b : v) b = static_cast<BYTE>(kp::rand() % (n < 10 ? 4 : 256));
    auto want = v;
    std::sort(want.begin() + 1, want.end() - 1);
    // Bounds 1 .. n are both inclusive, which matches sorting begin() + 1 to end() - 1.
    CKpImage::SortBytes(v.data(), 1, n);
    EXPECT_EQ(v, want) << n;
  }
  BYTE one = 5;
  // hi below lo is an empty range and must leave the byte untouched.
  CKpImage::SortBytes(&one, 0, -1);
  EXPECT_EQ(one, 5);
}

// At size 1 every offset is 0, so Spray copies the source; it reseeds with 0 and makes two draws
// per pixel, 2 x 28 = 56 here.
TEST(Spray, SizeOneCopiesAndDrawsTwicePerPixel) {
  auto img = kptest::MakePattern(7, 4);
  img->CopyPixelsToSrc();
  img->FillPixelsColor(0, 0, 0);
  kptest::FakeHost host;
  img->Spray(1);
  EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0);
  EXPECT_EQ(host.pos, 4);
  // The generator was reseeded and drew 2 x 28 numbers.
  kp::srand(0);
  for (int i = 0; i < 56; ++i) kp::rand();
  const int next = kp::rand();
  // The generator was left moved by the first run, yet the second run again ends after 56 draws
  // from seed 0, so Spray reseeds each time.
  img->Spray(1);
  kp::srand(0);
  for (int i = 0; i < 56; ++i) kp::rand();
  EXPECT_EQ(kp::rand(), next);
}

// Because Spray reseeds, equal pictures give equal results. For size 6, rand() % 6 - 3 gives
// offsets of -3 .. 2.
TEST(Spray, RepeatableAndFromTheMirroredNeighbourhood) {
  auto a = kptest::MakePattern(20, 15);
  a->CopyPixelsToSrc();
  auto b = kptest::MakePattern(20, 15);
  b->CopyPixelsToSrc();
  a->Spray(6);
  b->Spray(6);
  EXPECT_EQ(std::memcmp(a->pixels, b->pixels, a->LayerBytes()), 0);

  // With x-dependent red and row-dependent green, every sprayed pixel comes
  // from within the offsets -3..2 of its own position, mirrored into the picture.
  auto img = kptest::MakeImage(10, 10, [](int x, int row) { return Rgb{BYTE(x), BYTE(row), 0}; });
  img->CopyPixelsToSrc();
  img->Spray(6);
  for (int row = 0; row < 10; ++row)
    for (int x = 0; x < 10; ++x) {
      const Rgb p = GetPixel(img->pixels, 10, x, row);
      EXPECT_LE(std::abs(p.r - x), 3);
      EXPECT_LE(std::abs(p.g - row), 3);
    }
}

TEST(KernelSweep, SharedBlocks) {
  // Size 0 is included alongside a small, medium and large size.
  kptest::RunKernelSweep({
      {"Spray 1", [](CKpImage& i) { i.Spray(1); }, {}},
      {"Spray 10", [](CKpImage& i) { i.Spray(10); }, {}},
      {"Spray 300", [](CKpImage& i) { i.Spray(300); }, {}},
      {"Spray 0", [](CKpImage& i) { i.Spray(0); }, {}},
  });
}
