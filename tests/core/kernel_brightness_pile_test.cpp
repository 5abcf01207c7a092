/*
 * Checks the four brightness-pile kernels of CKpImage against an independent rebuild of their tile
 * layout. RampMap replays the kernels' random draws from seed 0 to give each pixel a ramp index,
 * Shaded turns a source channel and that index into the expected byte, and Picture pre-fills
 * pixels with a marker colour so unwritten pixels show. The tests cover every pixel, worked
 * clamping values, repeatability, narrow pictures, progress steps per band, refused arguments and
 * absent pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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

using Kernel = void (CKpImage::*)(int, double, int, int);

// One kernel under test and the layout it implies, so a single RampMap serves all four.
struct Variant {
  const char* name;
  Kernel kernel;
  // True when strips are rows and tiles run along x; false when strips are columns and tiles run
  // down y.
  bool alongRows;
  // True when the ramp index grows toward the lower coordinate, so positions inside a tile are
  // mirrored.
  bool towardLowEnd;
};

const Variant kVariants[] = {
    {"RampLeft", &CKpImage::BrightPileRampLeft, true, true},
    {"RampRight", &CKpImage::BrightPileRampRight, true, false},
    {"RampDown", &CKpImage::BrightPileRampDown, false, true},
    {"RampUp", &CKpImage::BrightPileRampUp, false, false},
};

// The ramp index of every pixel as the draws lay the tiles out, tile by
// tile as the description gives them; -1 where a first tile is not written.
std::vector<long long> RampMap(const Variant& v, int w, int h, int maxLength, int band) {
  // The map starts at -1 everywhere; RampMap overwrites only pixels that some tile reaches.
  std::vector<long long> map(static_cast<std::size_t>(w) * h, -1);
  const int along = v.alongRows ? w : h;
  const int across = v.alongRows ? h : w;
  // Seeded once before all strips, so each strip continues the same draw sequence. The tests
  // expect the kernel to reseed the same way.
  kp::srand(0);
  for (int s0 = 0; s0 < across; s0 += band) {
    auto set = [&](int p, long long k) {
      if (p >= along) return;
      // Fills the whole band of strips at position p; the last band may be narrower than band. The
      // index is row s, column p for rows and row p, column s for columns.
      for (int s = s0; s < s0 + band && s < across; ++s) map[v.alongRows ? s * w + p : p * w + s] = k;
    };
    int start = 0;
    while (start < along) {
      // A length drawn as 0 writes nothing but still costs a draw, and the next draw starts a new
      // tile.
      const int len = kp::rand() % maxLength;
      if (start == 0) {
        // The first tile starts part-way up its ramp at k0, from 0 to len/2. It is skipped
        // entirely when k0 reaches past the strip.
        const int k0 = kp::rand() % (len / 2 + 1);
        for (int i = 0; i < len && k0 < along; ++i) set(v.towardLowEnd ? len - 1 - i : i, k0 + i);
      } else {
        // Later tiles restart at index 0. Positions past the strip's end are dropped by set.
        for (int i = 0; i < len; ++i) set(v.towardLowEnd ? start + len - 1 - i : start + i, i);
      }
      start += len;
    }
  }
  return map;
}

// Example: s 8, step 0.7, k 3, darkening gives 5.9, which truncates to 5. Results at or past
// either end clamp to 0 or 255.
BYTE Shaded(BYTE s, double step, long long k, bool lighten) {
  const double v = lighten ? s + step * k : s - step * k;
  if (v >= 255) return 255;
  if (v <= 0) return 0;
  return static_cast<BYTE>(static_cast<int>(v));
}

// A marker colour that lets tests tell untouched pixels from written ones.
const Rgb kUnwritten{1, 2, 3};

// The source comes from f, while pixels hold only the marker, so every expected value is read from
// srcPixels.
std::unique_ptr<CKpImage> Picture(int w, int h, std::function<Rgb(int, int)> f) {
  auto img = kptest::WithSource(w, h, f);
  img->FillPixelsColor(kUnwritten.r, kUnwritten.g, kUnwritten.b);
  return img;
}

}  // namespace

TEST(BrightPile, EveryPixelFollowsItsTileRamp) {
  struct Case {
    int w, h, maxLength, band;
    double step;
    int lighten;
  };
  const Case cases[] = {{37, 9, 20, 1, 3.5, 1}, {37, 9, 20, 1, 3.5, 0}, {23, 14, 100, 3, 25.5, 1},
                        {5, 4, 2, 2, 7.25, 0},  {40, 31, 7, 4, 0.8, 1}};
  for (const Variant& v : kVariants) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(v.name) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + " max " +
                   std::to_string(c.maxLength) + " band " + std::to_string(c.band));
      auto img = Picture(c.w, c.h, [](int x, int row) { return Rgb{BYTE(x * 7 + row), BYTE(250 - x), BYTE(row * 9)}; });
      (img.get()->*v.kernel)(c.maxLength, c.step, c.band, c.lighten);
      const auto map = RampMap(v, c.w, c.h, c.maxLength, c.band);
      for (int row = 0; row < c.h; ++row) {
        for (int x = 0; x < c.w; ++x) {
          const long long k = map[row * c.w + x];
          const Rgb s = GetPixel(img->srcPixels, c.w, x, row);
          const Rgb want = k < 0 ? kUnwritten
                                 : Rgb{Shaded(s.r, c.step, k, c.lighten), Shaded(s.g, c.step, k, c.lighten),
                                       Shaded(s.b, c.step, k, c.lighten)};
          ASSERT_EQ(GetPixel(img->pixels, c.w, x, row), want) << x << "," << row << " k " << k;
        }
      }
    }
  }
}

TEST(BrightPile, WorkedValuesAtRampThree) {
  // Channels 250, 5 and 8 at the first pixel whose ramp index is 3.
  const Variant& v = kVariants[1];
  const auto map = RampMap(v, 30, 5, 12, 1);
  int at = 0;
  while (map[at] != 3) ++at;
  const int x = at % 30, row = at / 30;
  struct Case {
    double step;
    int lighten;
    Rgb want;
  };
  const Case cases[] = {
      {2.0, 1, {255, 11, 14}},  // 256 clamped
      {2.0, 0, {244, 0, 2}},    // 5 - 6 = -1 clamped
      {0.7, 0, {247, 2, 5}},    // 8 - 2.1 = 5.9 truncated
  };
  for (const Case& c : cases) {
    auto img = Picture(30, 5, [](int, int) { return Rgb{250, 5, 8}; });
    img->BrightPileRampRight(12, c.step, 1, c.lighten);
    EXPECT_EQ(GetPixel(img->pixels, 30, x, row), c.want) << c.step << " " << c.lighten;
  }
}

TEST(BrightPile, StepZeroCopiesAndRunsRepeat) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    auto img = Picture(19, 11, [](int x, int row) { return Rgb{BYTE(x * 13), BYTE(row * 20), 77}; });
    // The seed set here does not matter: a step of 0 gives every tile index the unchanged source
    // value.
    kp::srand(1234);
    (img.get()->*v.kernel)(30, 0.0, 1, 1);
    EXPECT_TRUE(kptest::SameLayer(*img, img->pixels, img->srcPixels));

    auto a = Picture(19, 11, [](int x, int) { return Rgb{BYTE(x), 100, 200}; });
    auto b = Picture(19, 11, [](int x, int) { return Rgb{BYTE(x), 100, 200}; });
    (a.get()->*v.kernel)(30, 4.0, 2, 0);
    // An extra draw between the two runs still leaves equal results, which shows the kernel does
    // not depend on the generator's prior state.
    kp::rand();
    (b.get()->*v.kernel)(30, 4.0, 2, 0);
    EXPECT_TRUE(kptest::SameLayer(*a, a->pixels, b->pixels));
  }
}

TEST(BrightPile, NarrowPictureLeavesLargeFirstOffsetsUnwritten) {
  // Three columns wide: every strip whose first offset is 3 or more keeps
  // what pixels held.
  const Variant& v = kVariants[0];
  auto img = Picture(3, 40, [](int, int) { return Rgb{100, 100, 100}; });
  img->BrightPileRampLeft(100, 1.0, 1, 1);
  const auto map = RampMap(v, 3, 40, 100, 1);
  int unwritten = 0;
  for (int row = 0; row < 40; ++row) {
    // Only column 0 is checked: a skipped first tile leaves the whole row unwritten.
    const bool untouched = map[row * 3] < 0;
    unwritten += untouched;
    EXPECT_EQ(GetPixel(img->pixels, 3, 0, row) == kUnwritten, untouched) << row;
  }
  EXPECT_GT(unwritten, 0);
}

TEST(BrightPile, ProgressByBandAndRefusedArguments) {
  struct Case {
    int variant, band, steps;
  };
  // 7 x 10 picture: strips of rows (10) or of columns (7).
  for (const Case& c : {Case{0, 1, 10}, Case{1, 3, 12}, Case{2, 1, 7}, Case{3, 4, 8}}) {
    auto img = Picture(7, 10, [](int, int) { return Rgb{9, 9, 9}; });
    kptest::FakeHost host;
    (img.get()->*kVariants[c.variant].kernel)(5, 1.0, c.band, 1);
    // The position advances by band for every strip, even past the end. Example: 10 rows with band
    // 3 give strips at 0, 3, 6 and 9, so 12.
    EXPECT_EQ(host.pos, c.steps) << kVariants[c.variant].name << " band " << c.band;
    // One pump per strip, which is the number of steps divided by band, rounded up.
    EXPECT_EQ(host.pumps, (c.steps + c.band - 1) / c.band);
  }
  // A maximum length below 2 never ends a strip and a band below 1 never
  // advances: both leave the picture alone.
  for (auto [maxLength, band] : {std::pair{1, 1}, {0, 1}, {-3, 1}, {10, 0}, {10, -2}}) {
    for (const Variant& v : kVariants) {
      auto img = Picture(6, 5, [](int, int) { return Rgb{9, 9, 9}; });
      kptest::FakeHost host;
      (img.get()->*v.kernel)(maxLength, 2.0, band, 1);
      EXPECT_EQ(GetPixel(img->pixels, 6, 2, 2), kUnwritten) << v.name;
      EXPECT_EQ(host.pumps, 0);
    }
  }
}

TEST(BrightPile, AbsentPixelsStartBlack) {
  auto img = kptest::SolidWithSource(4, 3, kptest::Grey(60));
  img->FreePixels();
  // Step 0 means the rebuilt pixels must equal the grey source exactly.
  img->BrightPileRampUp(6, 0.0, 1, 1);
  ASSERT_NE(img->pixels, nullptr);
  EXPECT_EQ(GetPixel(img->pixels, 4, 3, 2), (Rgb{60, 60, 60}));
}

TEST(KernelSweep, BrightnessPiles) {
  std::vector<kptest::SweepCase> cases;
  for (const Variant& v : kVariants) {
    const Kernel k = v.kernel;
    // Three settings per variant, from the smallest length and step to the largest length, step
    // and band.
    cases.push_back({std::string(v.name) + " smallest", [k](CKpImage& i) { (i.*k)(2, 0.0, 1, 0); }, {}});
    cases.push_back({std::string(v.name) + " usual", [k](CKpImage& i) { (i.*k)(20, 5.0, 1, 1); }, {}});
    cases.push_back({std::string(v.name) + " largest", [k](CKpImage& i) { (i.*k)(100, 25.5, 3, 1); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
