// Printed-matter dithers in one ink on white or in two colours.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "effects/kernels/dither_matrix.h"
#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"

using kptest::GetPixel;
using kptest::Grey;
using kptest::Ref;
using kptest::Rgb;

namespace {

constexpr Rgb kInk{10, 20, 31};
constexpr Rgb kPaper{255, 255, 255};
// The middle level the three-level mono dithers write, between the ink and white paper, one
// channel at a time: for example (10 + 255) >> 1 = 132.
constexpr Rgb kMiddle{132, 137, 143};  // (ink + 255) >> 1
constexpr Rgb kDark{0, 40, 100};
constexpr Rgb kLight{250, 200, 11};
// The middle level of the three-level duo dither, used for a pixel whose level falls between the
// two thresholds.
constexpr Rgb kDuoMiddle{125, 120, 55};  // (dark + light) >> 1

// Sixteen thresholds, read as a 4 x 4 grid whenever the tests pass n = 4.
const std::array<int, 16> kBayer = kp::kernel::BayerMatrix4x4();

// Compares every pixel of the current layer with c and stops at the first mismatch; a picture with
// no pixels counts as a match.
bool AllAre(const CKpImage& img, Rgb c) {
  for (int row = 0; row < img.height; ++row)
    for (int x = 0; x < img.width; ++x)
      if (GetPixel(img.pixels, img.width, x, row) != c) return false;
  return true;
}

// The diffusion as written: every neighbour's error recomputed from the two
// layers for every pixel, then the frame copy.
void ReferenceDiffusion(CKpImage& img, Rgb lo, Rgb hi, bool three) {
  // Visits rows 2..h-3 and columns 2..w-3 starting from row 0. Each neighbour's error is its
  // source luminance minus its luminance in the current layer. Visited neighbours already hold
  // their output there, so their error is the quantisation error. Unvisited frame pixels still
  // hold their starting value.
  const int w = img.width, h = img.height;
  // yErr and yPix add the same three terms in a different order. Double additions are not
  // associative, so the last bit can differ and move a truncated level across a threshold; each
  // order stays as written.
  auto yErr = [](Rgb p) { return (0.3 * p.r + 0.59 * p.g) + 0.11 * p.b; };
  auto yPix = [](Rgb p) { return (0.11 * p.b + 0.59 * p.g) + 0.3 * p.r; };
  const Rgb mid{BYTE((lo.r + hi.r) >> 1), BYTE((lo.g + hi.g) >> 1), BYTE((lo.b + hi.b) >> 1)};
  struct N {
    int dr, dx, weight;
  };
  // Only neighbours visited before the pixel: the two rows below it and the two pixels to its
  // left. The weights add up to 48, which is why the sum is scaled by 1/48.
  const N table[12] = {{-2, -2, 1}, {-2, -1, 3}, {-2, 0, 5}, {-2, 1, 3}, {-2, 2, 1}, {-1, -2, 3},
                       {-1, -1, 5}, {-1, 0, 7},  {-1, 1, 5}, {-1, 2, 3}, {0, -2, 5}, {0, -1, 7}};
  // When the picture is under 5 pixels wide or high, these bounds select no pixel; for example h =
  // 4 gives r from 2 to 1.
  for (int r = 2; r <= h - 3; ++r)
    for (int x = 2; x <= w - 3; ++x) {
      double sum = 0.0;
      for (const N& n : table)
        sum += n.weight * (yErr(GetPixel(img.srcPixels, w, x + n.dx, r + n.dr)) -
                           yErr(GetPixel(img.pixels, w, x + n.dx, r + n.dr)));
      // The cast truncates toward zero, so a level of -0.625 becomes 0 and so does 127.9 become
      // 127.
      const int k = static_cast<int>(yPix(GetPixel(img.srcPixels, w, x, r)) + sum * (1.0 / 48.0));
      Rgb out = k < 128 ? lo : hi;
      // Three levels: 171 and above take hi, 85 and below take lo, and 86..170 take the middle
      // colour.
      if (three) out = k >= 171 ? hi : (k <= 85 ? lo : mid);
      kptest::SetPixel(img.pixels, w, x, r, out);
    }
  // Pictures under 4 pixels in either direction get no frame copy and keep whatever the loop left.
  if (w < 4 || h < 4) return;
  auto copy = [&](int tx, int tr, int fx, int fr) {
    kptest::SetPixel(img.pixels, w, tx, tr, GetPixel(img.pixels, w, fx, fr));
  };
  // Rows are copied before columns, so each corner ends with an inner pixel; in a 4 x 4 picture
  // (0, 0) takes (2, 0), which already holds (2, 2).
  for (int x = 0; x < w; ++x) copy(x, 0, x, 2);
  for (int x = 0; x < w; ++x) copy(x, 1, x, 3);
  for (int x = 0; x < w; ++x) copy(x, h - 2, x, h - 4);
  for (int x = 0; x < w; ++x) copy(x, h - 1, x, h - 3);
  for (int r = 0; r < h; ++r) {
    copy(0, r, 2, r);
    copy(1, r, 3, r);
    copy(w - 2, r, w - 4, r);
    copy(w - 1, r, w - 3, r);
  }
}

using Diffusion = std::function<void(CKpImage&)>;

// Pairs an entry point with the two colours and the level count the reference walk needs to
// reproduce it.
struct DiffusionKind {
  const char* name;
  Diffusion run;
  Rgb lo, hi;
  bool three;
};

// The mono kinds dither between the ink and white paper; the duo kinds dither between the dark and
// light colours.
const DiffusionKind kDiffusions[] = {
    {"mono two", [](CKpImage& i) { i.PrintMonoDiffusion(Ref(kInk)); }, kInk, kPaper, false},
    {"mono three", [](CKpImage& i) { i.PrintMonoThree(Ref(kInk)); }, kInk, kPaper, true},
    {"duo two", [](CKpImage& i) { i.PrintDuoDiffusion(Ref(kDark), Ref(kLight)); }, kDark, kLight, false},
    {"duo three", [](CKpImage& i) { i.PrintDuoThree(Ref(kDark), Ref(kLight)); }, kDark, kLight, true},
};

}  // namespace

// The cases pin the boundary: a pixel is ink when its level is at most the threshold, and paper
// when the level is above it.
TEST(Dither, OrderedThresholds) {
  struct Case {
    const char* name;
    std::vector<int> matrix;
    Rgb source;
    Rgb want;
  };
  const Case cases[] = {
      {"equal to the threshold: ink", {128}, Grey(128), kInk},
      {"above the threshold: paper", {127}, Grey(128), kPaper},
      {"grey 97 has k = 96", {96}, Grey(97), kInk},
      {"grey 98", {96}, Grey(98), kPaper},
      {"Bayer, black", {kBayer.begin(), kBayer.end()}, Grey(0), kInk},
      {"Bayer, white", {kBayer.begin(), kBayer.end()}, Grey(255), kPaper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = kptest::SolidWithSource(5, 6, c.source);
    // The 16-entry case is the Bayer grid, so n = 4; every other case has a single threshold, so n
    // = 1.
    const int n = c.matrix.size() == 16 ? 4 : 1;
    img->PrintMonoOrdered(c.matrix.data(), n, Ref(kInk));
    EXPECT_TRUE(AllAre(*img, c.want));
  }
}

TEST(Dither, OrderedPatternIsAnchoredAtTheBottomLeft) {
  // A mid-grey of k = 128 is light at the eight cells below 128.
  auto img = kptest::SolidWithSource(7, 6, Grey(128));
  kptest::FakeHost host;
  img->PrintDuoOrdered(kBayer.data(), 4, Ref(kDark), Ref(kLight));
  // One progress step for each of the 6 rows.
  EXPECT_EQ(host.pos, 6);
  int light = 0;
  for (int row = 0; row < 6; ++row)
    for (int x = 0; x < 7; ++x) {
      // The threshold cell is picked by row % 4 and x % 4 counted from row 0, so the grid repeats
      // from the bottom-left corner.
      const bool below = kBayer[(row % 4) * 4 + x % 4] < 128;
      EXPECT_EQ(GetPixel(img->pixels, 7, x, row), below ? kLight : kDark) << x << "," << row;
      // Counted only in the first 4 x 4 tile, so this checks that exactly half of the sixteen
      // thresholds lie below 128.
      light += row < 4 && x < 4 && below;
    }
  EXPECT_EQ(light, 8);
}

TEST(Dither, LevelsAtTheFirstVisitedPixel) {
  // On a picture copied into its source every neighbour's error is 0 at
  // (2, 2), so v is the pixel's own luminance.
  struct Case {
    const char* name;
    Rgb source;
    bool three;
    Rgb want;
  };
  // For {0, 200, 90}: 0.59 * 200 + 0.11 * 90 = 127.9, which truncates to 127, under 128.
  const Case cases[] = {
      {"127.9: ink", {0, 200, 90}, false, kInk}, {"128.0: paper", Grey(128), false, kPaper},
      {"171: paper", Grey(171), true, kPaper},   {"170: middle", Grey(170), true, kMiddle},
      {"86: middle", Grey(86), true, kMiddle},   {"85: ink", Grey(85), true, kInk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = kptest::SolidWithSource(5, 5, c.source);
    if (c.three)
      img->PrintMonoThree(Ref(kInk));
    else
      img->PrintMonoDiffusion(Ref(kInk));
    EXPECT_EQ(GetPixel(img->pixels, 5, 2, 2), c.want);
  }
  // Grey 120 lies between 85 and 171, so the duo three-level dither picks its middle colour.
  auto duo = kptest::SolidWithSource(5, 5, Grey(120));
  duo->PrintDuoThree(Ref(kDark), Ref(kLight));
  EXPECT_EQ(GetPixel(duo->pixels, 5, 2, 2), kDuoMiddle);

  // A frame pixel brighter in the current layer than in the source gives a
  // negative error: v = -30 / 48 truncates to 0, ink.
  auto negative = kptest::SolidWithSource(5, 5, Grey(0));
  // (0, 0) is the weight-1 neighbour of (2, 2), two rows down and two columns left, so the sum is
  // -30.
  kptest::SetPixel(negative->pixels, 5, 0, 0, Grey(30));
  negative->PrintMonoDiffusion(Ref(kInk));
  EXPECT_EQ(GetPixel(negative->pixels, 5, 2, 2), kInk);
}

TEST(Dither, FirstRowDiffusesOnlyFromVisitedPixels) {
  // Grey 127: (2, 2) is ink; its error 127 (weight 7) lifts (3, 2) to 145.5.
  auto img = kptest::SolidWithSource(8, 6, Grey(127));
  img->PrintDuoDiffusion(RGB(0, 0, 0), RGB(255, 255, 255));
  // Because the low colour is black, the error at (2, 2) is the full 127.
  EXPECT_EQ(GetPixel(img->pixels, 8, 2, 2), Grey(0));
  EXPECT_EQ(GetPixel(img->pixels, 8, 3, 2), Grey(255));
}

TEST(Dither, DiffusionMatchesTheNeighbourhoodAsWritten) {
  for (const DiffusionKind& kind : kDiffusions) {
    for (auto [w, h] : {std::pair{5, 5}, {9, 8}, {17, 13}, {40, 31}}) {
      for (bool fresh : {false, true}) {
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(w) + "x" + std::to_string(h) +
                     (fresh ? " fresh layer" : ""));
        auto img = kptest::MakePattern(w, h, 11);
        img->CopyPixelsToSrc();
        // The reference reproduces the freed layer by clearing its copy to zero, so the frame's
        // errors equal the full source luminance.
        if (fresh) CKpImage::FreeLayer(img->pixels);  // the frame then reads black
        auto want = kptest::MakePattern(w, h, 11);
        want->CopyPixelsToSrc();
        if (fresh) std::memset(want->pixels, 0, want->LayerBytes());
        kind.run(*img);
        ReferenceDiffusion(*want, kind.lo, kind.hi, kind.three);
        EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, want->pixels));
      }
    }
  }
}

TEST(Dither, FrameRepeatsThePixelsTwoPlacesInward) {
  auto img = kptest::MakePattern(11, 9, 4);
  img->CopyPixelsToSrc();
  kptest::FakeHost host;
  img->PrintDuoThree(Ref(kDark), Ref(kLight));
  // Progress steps count the visited rows, 2..6, which is five.
  EXPECT_EQ(host.pos, 9 - 4);
  for (int x = 0; x < 11; ++x) {
    EXPECT_EQ(GetPixel(img->pixels, 11, x, 0), GetPixel(img->pixels, 11, x, 2));
    EXPECT_EQ(GetPixel(img->pixels, 11, x, 1), GetPixel(img->pixels, 11, x, 3));
    EXPECT_EQ(GetPixel(img->pixels, 11, x, 8), GetPixel(img->pixels, 11, x, 6));
    EXPECT_EQ(GetPixel(img->pixels, 11, x, 7), GetPixel(img->pixels, 11, x, 5));
  }
  for (int row = 0; row < 9; ++row) {
    EXPECT_EQ(GetPixel(img->pixels, 11, 0, row), GetPixel(img->pixels, 11, 2, row));
    EXPECT_EQ(GetPixel(img->pixels, 11, 1, row), GetPixel(img->pixels, 11, 3, row));
    EXPECT_EQ(GetPixel(img->pixels, 11, 10, row), GetPixel(img->pixels, 11, 8, row));
    EXPECT_EQ(GetPixel(img->pixels, 11, 9, row), GetPixel(img->pixels, 11, 7, row));
  }
}

TEST(Dither, SmallPictures) {
  // Exactly 4 x 4: nothing is visited; the frame copy leaves every pixel the
  // one at (2 + x % 2, 2 + row % 2).
  auto four = kptest::MakePattern(4, 4, 2);
  four->CopyPixelsToSrc();
  four->PrintMonoThree(Ref(kInk));
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(GetPixel(four->pixels, 4, x, row), GetPixel(four->srcPixels, 4, 2 + x % 2, 2 + row % 2));

  // Fewer than 4 rows or columns: no frame copy, the picture stays; the rows
  // of a narrow picture still take their steps.
  struct Case {
    int w, h, steps;
  };
  // The step count is the number of visited rows: for h = 10 that is rows 2..7, six in all; for h
  // = 3 there are none.
  for (const Case& c : {Case{3, 3, 0}, Case{10, 3, 0}, Case{3, 10, 6}, Case{1, 1, 0}}) {
    for (const DiffusionKind& kind : kDiffusions) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
      kptest::FakeHost host;
      auto img = kptest::MakePattern(c.w, c.h, 3);
      img->CopyPixelsToSrc();
      kind.run(*img);
      EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels));
      EXPECT_EQ(host.pos, c.steps);
    }
  }
}

TEST(Dither, MissingInputsDoNothing) {
  kptest::FakeHost host;
  auto img = kptest::SolidWithSource(5, 5, Grey(90));
  // A null matrix and a matrix size of 0 each leave the picture unchanged.
  img->PrintMonoOrdered(nullptr, 4, Ref(kInk));
  img->PrintDuoOrdered(kBayer.data(), 0, Ref(kDark), Ref(kLight));
  EXPECT_TRUE(AllAre(*img, Grey(90)));
  CKpImage bare;
  bare.width = 6;
  bare.height = 6;
  bare.bytesPerPixel = 3;
  // An image with no layers stays without pixels and takes no progress step.
  bare.PrintDuoThree(Ref(kDark), Ref(kLight));
  EXPECT_EQ(bare.pixels, nullptr);
  EXPECT_EQ(host.pos, 0);
}

TEST(KernelSweep, Dithers) {
  // A single threshold of 128 runs the 1 x 1 ordered path.
  static const int one[1] = {128};
  kptest::RunKernelSweep({
      {"mono ordered Bayer", [](CKpImage& i) { i.PrintMonoOrdered(kBayer.data(), 4, Ref(kInk)); }, {}},
      {"mono ordered 1x1", [](CKpImage& i) { i.PrintMonoOrdered(one, 1, Ref(kInk)); }, {}},
      {"duo ordered Bayer", [](CKpImage& i) { i.PrintDuoOrdered(kBayer.data(), 4, Ref(kDark), Ref(kLight)); }, {}},
      {"mono diffusion", [](CKpImage& i) { i.PrintMonoDiffusion(Ref(kInk)); }, {}},
      {"mono three", [](CKpImage& i) { i.PrintMonoThree(Ref(kInk)); }, {}},
      {"duo diffusion", [](CKpImage& i) { i.PrintDuoDiffusion(Ref(kDark), Ref(kLight)); }, {}},
      {"duo three", [](CKpImage& i) { i.PrintDuoThree(Ref(kDark), Ref(kLight)); }, {}},
  });
}
