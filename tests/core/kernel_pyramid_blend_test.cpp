/*
 * Checks four blend kernels that spray the picture, blur the sprayed copy six times with an 11 by
 * 11 pyramid of weights, and then combine each blurred pixel with the unsprayed picture. The
 * expected result is rebuilt on a twin picture from the image's own public steps (Spray,
 * CopyPixelsToOver, ConvolveOver). Combined then merges its source and over layers pixel by pixel.
 * Further tests cover flat pictures, the freeing of the source and over layers, progress counts
 * and repeatability. A sweep runs every kernel at three sizes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

using Kernel = void (CKpImage::*)(int);

struct Blend {
  const char* name;
  Kernel kernel;
};

const Blend kBlends[] = {{"Pearl", &CKpImage::Pearl},
                         {"Haze", &CKpImage::Haze},
                         {"Dull", &CKpImage::Dull},
                         {"SoftGlow", &CKpImage::SoftGlow}};

// 11 by 11 weights rising from 1 at the corners to 8 at the centre; their sum of 472, asserted
// below, is the convolution divisor.
const short kPyramid[121] = {
    1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1, 2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2, 2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,
    3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3, 3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3,
    3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3, 3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3, 2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2,
    2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2, 1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1};

double Luma(Rgb p) { return (0.11 * p.b + 0.59 * p.g) + 0.30 * p.r; }

// Pearl and SoftGlow work per channel on the absolute difference. Haze keeps whichever whole pixel
// has the higher luminance and Dull the lower, and ties go to the blurred pixel b.
Rgb Combined(const char* name, Rgb s, Rgb b) {
  const std::string n = name;
  auto each = [](Rgb s, Rgb b, auto f) { return Rgb{BYTE(f(s.r, b.r)), BYTE(f(s.g, b.g)), BYTE(f(s.b, b.b))}; };
  if (n == "Pearl") return each(s, b, [](int x, int y) { return 255 - std::abs(x - y); });
  if (n == "SoftGlow") return each(s, b, [](int x, int y) { return std::abs(x - y); });
  if (n == "Haze") return Luma(s) > Luma(b) ? s : b;
  return Luma(s) < Luma(b) ? s : b;
}

}  // namespace

TEST(PyramidBlend, BlendsTheSprayedPyramidBlurWithThePicture) {
  int sum = 0;
  for (short w : kPyramid) sum += w;
  ASSERT_EQ(sum, 472);
  for (const Blend& blend : kBlends) {
    for (int size : {2, 9}) {
      SCOPED_TRACE(std::string(blend.name) + " " + std::to_string(size));
      auto img = kptest::MakePattern(19, 16, 5);
      // The blurred picture, built from the same public steps.
      auto ref = kptest::PatternWithSource(19, 16, 5);
      ref->Spray(size);
      ref->CopyPixelsToOver();
      for (int i = 0; i < 6; ++i) ref->ConvolveOver(kPyramid, 11, 472);
      (img.get()->*blend.kernel)(size);
      for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 19; ++x) {
          const Rgb s = GetPixel(ref->srcPixels, 19, x, row), b = GetPixel(ref->overPixels, 19, x, row);
          ASSERT_EQ(GetPixel(img->pixels, 19, x, row), Combined(blend.name, s, b)) << x << "," << row;
        }
      // The kernel leaves neither a source nor an over layer behind.
      EXPECT_EQ(img->srcPixels, nullptr);
      EXPECT_EQ(img->overPixels, nullptr);
    }
  }
}

TEST(PyramidBlend, FlatPictures) {
  struct Case {
    Kernel kernel;
    Rgb want;
  };
  const Rgb c{90, 140, 30};
  for (const Case& k : {Case{&CKpImage::Pearl, {255, 255, 255}}, Case{&CKpImage::SoftGlow, {0, 0, 0}},
                        Case{&CKpImage::Haze, c}, Case{&CKpImage::Dull, c}}) {
    // Spraying and blurring leave a flat picture unchanged, so every difference is 0. Pearl gives
    // white, SoftGlow black, and Haze and Dull the colour itself, even with size 40 larger than
    // the picture.
    auto img = kptest::MakeSolid(14, 13, c);
    img->CopyPixelsToOver();  // a former over layer is replaced and freed
    ((*img).*k.kernel)(40);
    for (int row = 0; row < 13; ++row)
      for (int x = 0; x < 14; ++x) ASSERT_EQ(GetPixel(img->pixels, 14, x, row), k.want);
    EXPECT_EQ(img->overPixels, nullptr);
  }
}

TEST(PyramidBlend, RepeatsAndStepsEveryPass) {
  auto a = kptest::MakePattern(15, 15, 2);
  auto b = kptest::MakePattern(15, 15, 2);
  kptest::FakeHost host;
  a->Haze(25);
  // Spray and blend step every row; each convolution its 5 interior rows.
  EXPECT_EQ(host.pos, 15 + 6 * 5 + 15);
  b->Haze(25);
  // Two runs on identical pictures give the same pixels, so the spray's scatter repeats.
  EXPECT_TRUE(kptest::SameLayer(*a, a->pixels, b->pixels));
}

TEST(KernelSweep, PyramidBlends) {
  std::vector<kptest::SweepCase> cases;
  for (const Blend& blend : kBlends) {
    for (int size : {2, 20, 300}) {
      const Kernel k = blend.kernel;
      cases.push_back({std::string(blend.name) + " " + std::to_string(size), [k, size](CKpImage& i) { (i.*k)(size); }, {}});
    }
  }
  kptest::RunKernelSweep(cases);
}
