#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

const short kBox3[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

std::unique_ptr<CKpImage> WithSource(int w, int h, std::function<Rgb(int, int)> f) {
  auto img = kptest::MakeImage(w, h, f);
  img->CopyPixelsToSrc();
  return img;
}

}  // namespace

TEST(ConvolveOver, InPlaceOrderOfTheInterior) {
  auto img = kptest::MakeImage(4, 4, [](int x, int row) { return x == 1 && row == 1 ? Rgb{90, 90, 90} : Rgb{0, 0, 0}; });
  img->CopyPixelsToOver();
  img->ConvolveOver(kBox3, 3, 9);
  // Later sums read the already filtered values below and to the left.
  EXPECT_EQ(GetPixel(img->overPixels, 4, 1, 1).r, 10);
  EXPECT_EQ(GetPixel(img->overPixels, 4, 2, 1).r, 1);
  EXPECT_EQ(GetPixel(img->overPixels, 4, 1, 2).r, 1);
  EXPECT_EQ(GetPixel(img->overPixels, 4, 2, 2).r, 1);
}

TEST(ConvolveOver, FlatPictureStaysFlatAndNeedsTheOverLayer) {
  auto img = kptest::MakeSolid(6, 5, {40, 80, 120});
  img->ConvolveOver(kBox3, 3, 9);  // no over layer: nothing happens
  EXPECT_EQ(img->overPixels, nullptr);
  img->CopyPixelsToOver();
  kptest::FakeHost host;
  img->ConvolveOver(kBox3, 3, 9);
  EXPECT_EQ(host.pos, 5 - 2);
  EXPECT_EQ(std::memcmp(img->overPixels, img->pixels, img->LayerBytes()), 0);
}

TEST(ConvolveInverted, ZerosWhiteAndIdentityNegative) {
  auto img = WithSource(5, 5, [](int x, int row) { return Rgb{BYTE(x * 50), BYTE(row * 40), 3}; });
  const short zeros[9] = {};
  img->ConvolveInverted(zeros, 3, 1);
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(GetPixel(img->pixels, 5, 4, 4), (Rgb{255, 255, 255}));
  const short centre[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
  img->ConvolveInverted(centre, 3, 1);
  for (int row = 0; row < 5; ++row)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(GetPixel(img->pixels, 5, x, row), (Rgb{BYTE(255 - x * 50), BYTE(255 - row * 40), 252}));
  // A negative response: -7 / 2 = -3 gives 258, stored as 255.
  auto one = WithSource(3, 3, [](int, int) { return Rgb{7, 7, 7}; });
  const short neg[9] = {0, 0, 0, 0, -1, 0, 0, 0, 0};
  one->ConvolveInverted(neg, 3, 2);
  EXPECT_EQ(GetPixel(one->pixels, 3, 1, 1).r, 255);
}

TEST(UnsharpMask, AmountZeroCopiesAndSharpeningClamps) {
  auto img = WithSource(6, 6, [](int x, int) { return Rgb{BYTE(x < 3 ? 20 : 230), 100, 100}; });
  EXPECT_TRUE(img->UnsharpMask(kBox3, 3, 9, 0.0f));
  EXPECT_EQ(std::memcmp(img->pixels, img->srcPixels, img->LayerBytes()), 0);
  EXPECT_TRUE(img->UnsharpMask(kBox3, 3, 9, 2.0f));
  // Column 2 next to the bright side: blur = (20*6 + 230*3) / 9 = 90.
  EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2).r, 0);
  EXPECT_EQ(GetPixel(img->pixels, 6, 3, 2).r, 255);
  EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2).g, 100);
}

TEST(UnsharpMask, AbortBeforeTheFirstRow) {
  auto img = kptest::MakePattern(6, 6);
  img->CopyPixelsToSrc();
  img->FreePixels();
  kptest::FakeHost host;
  host.busy = false;
  EXPECT_FALSE(img->UnsharpMask(kBox3, 3, 9, 1.0f));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "処理を中止しました。");
  ASSERT_NE(img->pixels, nullptr);
  for (std::size_t i = 0; i < img->LayerBytes(); ++i) ASSERT_EQ(img->pixels[i], 0);
  EXPECT_EQ(host.pos, 0) << "the abortable step makes no progress step";
}

TEST(UnsharpMask, AbortMidwayKeepsWrittenRows) {
  auto img = WithSource(5, 8, [](int, int) { return Rgb{50, 50, 50}; });
  img->FillPixelsColor(1, 1, 1);
  kptest::FakeHost host;
  host.abortAfterPumps = 2;  // rows 1 and 2 run, row 3 stops
  EXPECT_FALSE(img->UnsharpMask(kBox3, 3, 9, 1.0f));
  EXPECT_EQ(GetPixel(img->pixels, 5, 2, 2).r, 50);
  EXPECT_EQ(GetPixel(img->pixels, 5, 2, 3).r, 1);
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 0).r, 1) << "border regions run only after the interior";
}

TEST(KernelSweep, Convolutions) {
  static short k11[121];
  for (short& w : k11) w = 1;
  static const short k5[25] = {1, 2, 3, 2, 1, 2, 4, 6, 4, 2, 3, 6, -9, 6, 3, 2, 4, 6, 4, 2, 1, 2, 3, 2, 1};
  std::vector<kptest::SweepCase> cases;
  for (auto [k, size, div] : {std::tuple{kBox3, 3, 9}, {k5, 5, 50}, {static_cast<const short*>(k11), 11, 121}}) {
    const std::string n = std::to_string(size);
    cases.push_back({"ConvolveOver " + n, [=](CKpImage& i) { i.ConvolveOver(k, size, div); }, {}});
    cases.push_back({"UnsharpMask " + n, [=](CKpImage& i) { i.UnsharpMask(k, size, div, 1.5f); }, {}});
    cases.push_back({"ConvolveInverted " + n, [=](CKpImage& i) { i.ConvolveInverted(k, size, div); }, {}});
    cases.push_back({"Convolve " + n, [=](CKpImage& i) { i.Convolve(k, size, div); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
