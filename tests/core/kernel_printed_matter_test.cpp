// Printed-matter kernels: ordered dithers and gathered error diffusions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "effects/kernels/dither_matrix.h"
#include "image/KpImage.h"
#include "platform/numeric.h"
#include "support/fake_host.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Luminance with blue, green and red weighted 0.11, 0.59 and 0.3; the weights add to 1, so a grey
// pixel (l, l, l) gives about l.
double Y(Rgb p) { return 0.11 * p.b + 0.59 * p.g + 0.3 * p.r; }

// The gathered diffusion read the slow way: every neighbour's source and
// output afresh, on a plain copy of the layers.
struct Reference {
  int w, h;
  // src holds the source layer and out the working output, both row-major with w entries per row;
  // out starts as a copy of pixels, so frame pixels feed the error until the final border copy
  // overwrites them.
  std::vector<Rgb> src, out;
  Rgb& At(int x, int row) { return out[row * w + x]; }
};

// Handles one channel at a time, or one pass when grey, and quantises interior pixels in row
// order. Each pixel adds the weighted error (source minus output) of its twelve already visited
// neighbours, divided by 48, to its own source value before level picks the output.
Reference RunReference(const CKpImage& img, bool grey, int (*level)(int)) {
  Reference r{img.width, img.height, {}, {}};
  for (int row = 0; row < r.h; ++row)
    for (int x = 0; x < r.w; ++x) {
      r.src.push_back(GetPixel(img.srcPixels, r.w, x, row));
      r.out.push_back(GetPixel(img.pixels, r.w, x, row));
    }
  // Offsets cover five pixels in each of the two rows above and the two pixels to the left; the
  // weights add 13 + 23 + 12 = 48, the divisor used below.
  static const int dxs[12] = {-2, -1, 0, 1, 2, -2, -1, 0, 1, 2, -2, -1};
  static const int dys[12] = {-2, -2, -2, -2, -2, -1, -1, -1, -1, -1, 0, 0};
  static const int wts[12] = {1, 3, 5, 3, 1, 3, 5, 7, 5, 3, 5, 7};
  auto chan = [](Rgb& p, int c) -> BYTE& { return c == 0 ? p.b : (c == 1 ? p.g : p.r); };
  for (int c = 0; c < (grey ? 1 : 3); ++c) {
    // Only pixels at least two away from every edge are diffused, so a picture narrower or shorter
    // than 5 has no interior.
    for (int row = 2; row <= r.h - 3; ++row)
      for (int x = 2; x <= r.w - 3; ++x) {
        double v;
        if (grey) {
          double sum = 0;
          for (int k = 0; k < 12; ++k) {
            const int nx = x + dxs[k], ny = row + dys[k];
            // Grey mode measures error in luminance; outputs written earlier are grey, so their Y
            // is their level.
            sum += wts[k] * (Y(r.src[ny * r.w + nx]) - Y(r.At(nx, ny)));
          }
          // Example: source 127 with error-free neighbours gives v 127, which Two maps to 0.
          v = Y(r.src[row * r.w + x]) + sum * (1.0 / 48);
        } else {
          int sum = 0;
          for (int k = 0; k < 12; ++k) {
            const int nx = x + dxs[k], ny = row + dys[k];
            sum += wts[k] * (chan(r.src[ny * r.w + nx], c) - chan(r.At(nx, ny), c));
          }
          v = chan(r.src[row * r.w + x], c) + sum * (1.0 / 48);
        }
        // The int cast truncates toward zero; v can fall below 0 or rise above 255, and both level
        // functions accept any int.
        const BYTE l = static_cast<BYTE>(level(static_cast<int>(v)));
        if (grey)
          r.At(x, row) = Rgb{l, l, l};
        else
          chan(r.At(x, row), c) = l;
      }
    // The border copy runs per channel after that channel is diffused; grey copies spread the blue
    // channel over all three.
    auto copy = [&](int x, int row, int fx, int fy) {
      Rgb& to = r.At(x, row);
      Rgb from = r.At(fx, fy);
      if (grey)
        to = Rgb{from.b, from.b, from.b};
      else
        chan(to, c) = chan(from, c);
    };
    // Rows 0 and 1 take rows 2 and 3, and the last two take rows h - 4 and h - 3; columns are then
    // copied on every row, including those just filled, so the corners also come from the
    // interior.
    for (int x = 0; x < r.w; ++x) copy(x, 0, x, 2), copy(x, 1, x, 3);
    for (int x = 0; x < r.w; ++x) copy(x, r.h - 2, x, r.h - 4), copy(x, r.h - 1, x, r.h - 3);
    for (int row = 0; row < r.h; ++row) {
      copy(0, row, 2, row), copy(1, row, 3, row);
      copy(r.w - 2, row, r.w - 4, row), copy(r.w - 1, row, r.w - 3, row);
    }
  }
  return r;
}

// Two levels: 128 and above become white.
int Two(int v) { return v < 128 ? 0 : 255; }
// Three levels: 0 to 85 black, 86 to 170 grey 128, 171 and up white.
int Three(int v) { return v >= 171 ? 255 : (v <= 85 ? 0 : 128); }

struct Diffusion {
  const char* name;
  void (CKpImage::*run)();
  bool grey;
  int (*level)(int);
  // Progress passes over the interior rows: one for grey, three for colour, one per channel.
  int passes;
};
const Diffusion kDiffusions[] = {
    {"PrintBWDiffusion", &CKpImage::PrintBWDiffusion, true, Two, 1},
    {"PrintColorDiffusion", &CKpImage::PrintColorDiffusion, false, Two, 3},
    {"PrintBWThreeLevel", &CKpImage::PrintBWThreeLevel, true, Three, 1},
    {"PrintColorThreeLevel", &CKpImage::PrintColorThreeLevel, false, Three, 3},
};

}  // namespace

// The zero matrix whitens only pixels whose truncated luminance is above 0, so the comparison is
// strictly greater; for the same reason white measured against 255 stays black.
TEST(PrintOrdered, ThresholdsAgainstTheTruncatedLuminance) {
  const int zeros[16] = {};
  int full[16];
  std::fill(std::begin(full), std::end(full), 255);
  // Blue 9 has Y = 0.99 (black), blue 10 has Y = 1.1 (white).
  auto img = kptest::WithSource(3, 1, [](int x, int) { return Rgb{0, 0, BYTE(x == 0 ? 0 : 8 + x)}; });
  img->PrintBWOrdered(zeros, 4);
  EXPECT_EQ(GetPixel(img->pixels, 3, 0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(GetPixel(img->pixels, 3, 1, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(GetPixel(img->pixels, 3, 2, 0), (Rgb{255, 255, 255}));
  auto white = kptest::SolidWithSource(5, 5, {255, 255, 255});
  white->PrintBWOrdered(full, 4);
  EXPECT_EQ(GetPixel(white->pixels, 5, 4, 4), (Rgb{0, 0, 0}));
  // Per channel with one threshold: t = 99 against (100, 99, 0).
  int t99[16];
  std::fill(std::begin(t99), std::end(t99), 99);
  auto colour = kptest::SolidWithSource(2, 2, {100, 99, 0});
  // Per channel against 99: red 100 lights up, green 99 and blue 0 stay dark.
  colour->PrintColorOrdered(t99, 4);
  EXPECT_EQ(GetPixel(colour->pixels, 2, 1, 1), (Rgb{255, 0, 0}));
}

TEST(PrintOrdered, PatternIsAnchoredAtTheBottomLeft) {
  // Only matrix entry (row 0, column 0) lets grey 100 through.
  int m[16];
  std::fill(std::begin(m), std::end(m), 255);
  m[0] = 0;
  // Every height gives the same phase, with row 0 and column 0 meeting matrix entry 0 every four
  // pixels, so the pattern does not move with the picture's height.
  for (int h : {5, 6, 7}) {
    auto img = kptest::SolidWithSource(6, h, {100, 100, 100});
    kptest::FakeHost host;
    img->PrintBWOrdered(m, 4);
    // One progress step per row.
    EXPECT_EQ(host.pos, h);
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < 6; ++x) {
        const BYTE want = (row % 4 == 0 && x % 4 == 0) ? 255 : 0;
        EXPECT_EQ(GetPixel(img->pixels, 6, x, row).g, want) << h << ": " << x << "," << row;
      }
  }
}

TEST(PrintDiffusion, FirstInteriorPixelAndLevelBoundaries) {
  // Grey 127 has no error around (2, 2) yet, so it falls to black.
  auto grey = kptest::SolidWithSource(7, 7, {127, 127, 127});
  grey->PrintBWDiffusion();
  EXPECT_EQ(GetPixel(grey->pixels, 7, 2, 2), (Rgb{0, 0, 0}));
  struct Case {
    Rgb source, want;
  } cases[] = {
      {{170, 86, 85}, {128, 128, 0}},
      {{171, 0, 255}, {255, 0, 255}},
  };
  // 170 and 86 sit at the edges of the middle band and 85 just below it; 171 is the first white
  // value.
  for (const Case& c : cases) {
    auto img = kptest::SolidWithSource(5, 5, c.source);
    img->PrintColorThreeLevel();
    EXPECT_EQ(GetPixel(img->pixels, 5, 2, 2), c.want);
  }
}

TEST(PrintDiffusion, MatchesTheNeighbourByNeighbourReading) {
  for (const Diffusion& d : kDiffusions) {
    for (auto [w, h] : {std::pair{23, 17}, std::pair{5, 5}, std::pair{6, 9}}) {
      SCOPED_TRACE(std::string(d.name) + " " + std::to_string(w) + "x" + std::to_string(h));
      auto img = kptest::MakePattern(w, h, 5);
      // Source and pixels start equal; the overwritten first row of pixels then gives the frame a
      // non-zero error, so the comparison shows the kernel reads the old frame as output rather
      // than as source.
      img->CopyPixelsToSrc();
      // The frame starts as something other than the picture.
      for (int x = 0; x < w; ++x) kptest::SetPixel(img->pixels, w, x, 0, {9, 200, 33});
      Reference want = RunReference(*img, d.grey, d.level);
      kptest::FakeHost host;
      ((*img).*d.run)();
      // One progress step per interior row, h - 4, for each pass.
      EXPECT_EQ(host.pos, d.passes * (h - 4));
      for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) ASSERT_EQ(GetPixel(img->pixels, w, x, row), want.At(x, row)) << x << "," << row;
      // The outer rows and columns repeat those two inward.
      for (int x = 0; x < w; ++x) {
        EXPECT_EQ(GetPixel(img->pixels, w, x, 0), GetPixel(img->pixels, w, x, 2));
        EXPECT_EQ(GetPixel(img->pixels, w, x, h - 1), GetPixel(img->pixels, w, x, h - 3));
      }
      for (int row = 0; row < h; ++row) {
        EXPECT_EQ(GetPixel(img->pixels, w, 1, row), GetPixel(img->pixels, w, 3, row));
        EXPECT_EQ(GetPixel(img->pixels, w, w - 2, row), GetPixel(img->pixels, w, w - 4, row));
      }
    }
  }
}

TEST(PrintDiffusion, PicturesWithoutInteriorAreLeftAlone) {
  for (const Diffusion& d : kDiffusions) {
    for (auto [w, h] : {std::pair{4, 9}, std::pair{9, 4}, std::pair{1, 1}}) {
      // With a width or height under 5 there is no interior, and the border is not copied either,
      // so pixels stay equal to the source copy.
      auto img = kptest::MakePattern(w, h);
      img->CopyPixelsToSrc();
      ((*img).*d.run)();
      EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels)) << d.name << " " << w << "x" << h;
    }
  }
}

TEST(KernelSweep, PrintedMatter) {
  static constexpr auto bayer = kp::kernel::BayerMatrix4x4();
  // A one-entry matrix with threshold 127; the sweep also passes a null matrix and a size of 0.
  static const int one[1] = {127};
  kptest::RunKernelSweep({
      {"PrintBWOrdered 1", [](CKpImage& i) { i.PrintBWOrdered(one, 1); }, {}},
      {"PrintBWOrdered 4", [](CKpImage& i) { i.PrintBWOrdered(bayer.data(), 4); }, {}},
      {"PrintBWOrdered none", [](CKpImage& i) { i.PrintBWOrdered(nullptr, 0); }, {}},
      {"PrintColorOrdered 4", [](CKpImage& i) { i.PrintColorOrdered(bayer.data(), 4); }, {}},
      {"PrintColorOrdered 0", [](CKpImage& i) { i.PrintColorOrdered(bayer.data(), 0); }, {}},
      {"PrintBWDiffusion", [](CKpImage& i) { i.PrintBWDiffusion(); }, {}},
      {"PrintColorDiffusion", [](CKpImage& i) { i.PrintColorDiffusion(); }, {}},
      {"PrintBWThreeLevel", [](CKpImage& i) { i.PrintBWThreeLevel(); }, {}},
      {"PrintColorThreeLevel", [](CKpImage& i) { i.PrintColorThreeLevel(); }, {}},
  });
}
