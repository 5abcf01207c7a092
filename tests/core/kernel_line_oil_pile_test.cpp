// Line mosaics, piles, oil painting and cut glass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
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

// Builds a seeded pattern and copies it into the source layer, so pixels and srcPixels start
// equal. Tests that need unwritten pixels to stand out fill pixels afterwards.
std::unique_ptr<CKpImage> Picture(int w, int h, unsigned seed = 5) {
  auto img = kptest::MakePattern(w, h, seed);
  img->CopyPixelsToSrc();
  return img;
}

// ---- what the band kernels must give, told from the draws ----------------------

enum class Band { Lines, PileLeft, PileRight, PileUp, PileDown };

// One band kernel call. For Band::Lines, lighten acts as the LinesH/LinesV switch; for the piles
// it picks lightening or darkening. Lines never use step.
struct BandCase {
  const char* name;
  Band kind;
  int maxLength;
  double step;
  int bandSize;
  int lighten;
};

void RunBand(CKpImage& img, const BandCase& c) {
  using Pile = void (CKpImage::*)(int, double, int, int);
  // Indexed by the Band value. Slot 0 is never called, because Lines take the other branch.
  static const Pile piles[] = {nullptr, &CKpImage::PileRampLeft, &CKpImage::PileRampRight, &CKpImage::PileRampUp,
                               &CKpImage::PileRampDown};
  if (c.kind == Band::Lines) {
    // A nonzero lighten picks LinesV and zero picks LinesH.
    c.lighten ? img.LinesV(c.maxLength, c.bandSize) : img.LinesH(c.maxLength, c.bandSize);
  } else {
    (img.*piles[static_cast<int>(c.kind)])(c.maxLength, c.step, c.bandSize, c.lighten);
  }
}

// Lines use lighten as the vertical switch.
bool BandsOfRows(const BandCase& c) {
  // True when bands are groups of rows and tiles run along x: LinesH and the left and right piles.
  // LinesV and the up and down piles band columns instead.
  return c.kind == Band::Lines ? !c.lighten : c.kind == Band::PileLeft || c.kind == Band::PileRight;
}

// The expected picture: tiles drawn as length then (first tile of a band)
// anchor; every position of a tile takes the colour of the band's first
// line at the anchor or at the tile's start, ramped for the piles.
std::vector<BYTE> ExpectedBands(const CKpImage& img, const BandCase& c) {
  const bool rows = BandsOfRows(c);
  const int along = rows ? img.width : img.height;
  const int across = rows ? img.height : img.width;
  // Starts from the current pixels. Anything the kernel must leave unwritten therefore keeps the
  // fill colour in both results.
  std::vector<BYTE> out(img.pixels, img.pixels + img.LayerBytes());
  // Maps (position along, position across) to (x, row), swapping the two for column bands.
  auto at = [&](int p, int q) { return rows ? std::pair{p, q} : std::pair{q, p}; };
  // The kernels must reseed with 0 themselves. The test seeds 99 before the call and still expects
  // these draws.
  kp::srand(0);
  for (int b = 0; b < across; b += c.bandSize) {
    for (int s = 0; s < along;) {
      // Lengths run from 0 to maxLength - 1. A length of 0 writes nothing and leaves s in place,
      // so a maxLength of 1 could never finish a band.
      const int len = kp::rand() % c.maxLength;
      const bool pile = c.kind != Band::Lines;
      // Only the first tile of each band draws an anchor: 0 to len/2 for piles, 0 to len for
      // lines. If that first tile has length 0, s stays 0 and both draws repeat.
      const int anchor = s == 0 ? kp::rand() % (pile ? len / 2 + 1 : len + 1) : 0;
      const int colourAt = s == 0 ? anchor : s;
      // An anchor at or past the band's end writes nothing for this tile.
      if (colourAt < along) {
        const auto [cx, crow] = at(colourAt, b);
        const Rgb base = GetPixel(img.srcPixels, img.width, cx, crow);
        for (int p = s; p < s + len && p < along; ++p) {
          const bool towardEnd = c.kind == Band::PileRight || c.kind == Band::PileUp;
          // k grows toward the tile's end for right and up piles, and toward its start for left
          // and down, offset by the anchor. Example: a right pile with anchor 2 and a tile of 5 at
          // s = 0 ramps k = 2 to 6, so darkening by 7.3 subtracts 14.6 at p = 0 and 43.8 at p = 4.
          const int k = anchor + (towardEnd ? p - s : s + len - 1 - p);
          auto ramp = [&](BYTE v) {
            if (!pile) return v;
            return kp::ToByte(c.lighten ? v + c.step * k : v - c.step * k);
          };
          const Rgb colour{ramp(base.r), ramp(base.g), ramp(base.b)};
          // Every line of the band gets the same colour, and the last band is cut at the picture
          // edge.
          for (int q = b; q < b + c.bandSize && q < across; ++q) {
            const auto [x, row] = at(p, q);
            SetPixel(out.data(), img.width, x, row, colour);
          }
        }
      }
      s += len;
    }
  }
  return out;
}

const std::vector<BandCase>& BandCases() {
  // The cases cover both line directions and all four pile directions, lightening and darkening.
  // They add a zero step that leaves the ramp flat and a step of 300 that sends every darkened
  // value with k above 0 to black.
  static const std::vector<BandCase> cases = {
      {"LinesH 7 x 3", Band::Lines, 7, 0, 3, 0},
      {"LinesH 40 x 1", Band::Lines, 40, 0, 1, 0},
      {"LinesV 5 x 4", Band::Lines, 5, 0, 4, 1},
      {"PileRampLeft lighten", Band::PileLeft, 9, 12.5, 2, 1},
      {"PileRampRight darken", Band::PileRight, 9, 7.3, 3, 0},
      {"PileRampUp lighten", Band::PileUp, 6, 20, 5, 1},
      {"PileRampDown darken", Band::PileDown, 30, 2.5, 1, 0},
      {"PileRampRight flat", Band::PileRight, 8, 0, 2, 1},
      {"PileRampLeft steep", Band::PileLeft, 6, 300, 2, 0},
  };
  return cases;
}

// ---- oil painting as the pairwise count over the window -------------------------

std::vector<BYTE> PairwiseOil(const CKpImage& img, int radius, int coarseness) {
  std::vector<BYTE> out(img.pixels, img.pixels + img.LayerBytes());
  const int u = 2 * radius + 1;
  for (int row = 0; row < img.height; ++row) {
    for (int x = 0; x < img.width; ++x) {
      std::vector<Rgb> colour;
      std::vector<int> cls;
      for (int di = -radius; di <= radius; ++di) {
        for (int dj = -radius; dj <= radius; ++dj) {
          // Window positions outside the picture mirror through the pixel, to row - di or x - dj.
          const int r = row + di >= 0 && row + di < img.height ? row + di : row - di;
          const int c = x + dj >= 0 && x + dj < img.width ? x + dj : x - dj;
          const Rgb p = GetPixel(img.srcPixels, img.width, c, r);
          colour.push_back(p);
          // The class is the weighted luminance divided by coarseness, so a coarseness of 256 or
          // more puts every pixel in class 0.
          cls.push_back(static_cast<int>(0.59 * p.g + 0.3 * p.r + 0.11 * p.b) / coarseness);
        }
      }
      // count[k] counts only later entries of the same class. In a class of n members the first
      // gets n - 1, so the largest class's first member wins, and the strict > keeps the earliest
      // window index on ties.
      std::vector<int> count(u * u, 0);
      for (int k = 0; k < u * u; ++k)
        for (int l = k + 1; l < u * u; ++l) count[k] += cls[l] == cls[k];
      int m = 0;
      for (int k = 1; k < u * u; ++k)
        if (count[k] > count[m]) m = k;
      // A top count of 0 means all classes differ, and the pixel keeps its source colour.
      SetPixel(out.data(), img.width, x, row, count[m] > 0 ? colour[m] : GetPixel(img.srcPixels, img.width, x, row));
    }
  }
  return out;
}

}  // namespace

TEST(LinesAndPiles, FollowTheirDrawsTileByTile) {
  for (const BandCase& c : BandCases()) {
    SCOPED_TRACE(c.name);
    auto img = Picture(23, 17);
    img->FillPixelsColor(1, 2, 3);
    const std::vector<BYTE> want = ExpectedBands(*img, c);
    kptest::FakeHost host;
    kp::srand(99);
    RunBand(*img, c);
    EXPECT_TRUE(SameLayer(*img, img->pixels, want.data()));
    const int across = BandsOfRows(c) ? 17 : 23;
    // Example: for LinesH 7 x 3, 17 rows in bands of 3 give (17 + 2) / 3 = 6 steps.
    EXPECT_EQ(host.pos, (across + c.bandSize - 1) / c.bandSize) << "one frame step per band";
  }
}

TEST(LinesAndPiles, RepeatWhateverRanBefore) {
  for (const BandCase& c : BandCases()) {
    SCOPED_TRACE(c.name);
    auto a = Picture(31, 12, 2);
    auto b = Picture(31, 12, 2);
    kp::srand(7);
    RunBand(*a, c);
    // The second run starts five draws further on but must match, so the output may depend only on
    // the kernels' own seeding.
    for (int i = 0; i < 5; ++i) kp::rand();
    RunBand(*b, c);
    EXPECT_TRUE(SameLayer(*a, a->pixels, b->pixels));
  }
}

TEST(LinesAndPiles, ShortestSegmentsReproduceThePictureButTheFirstPixel) {
  auto img = Picture(12, 9);
  // maxLength 2 gives tiles of length 0 or 1, and one-pixel tiles copy themselves. Only the first
  // tile, whose anchor is 0 or 1, may take column 1's colour.
  img->LinesH(2, 1);
  for (int row = 0; row < 9; ++row) {
    const Rgb first = GetPixel(img->pixels, 12, 0, row);
    EXPECT_TRUE(first == GetPixel(img->srcPixels, 12, 0, row) || first == GetPixel(img->srcPixels, 12, 1, row));
    for (int x = 1; x < 12; ++x) EXPECT_EQ(GetPixel(img->pixels, 12, x, row), GetPixel(img->srcPixels, 12, x, row));
  }
}

TEST(LinesAndPiles, SteepDarkeningPileEndsInBlack) {
  auto img = kptest::MakeSolid(40, 6, Rgb{200, 150, 100});
  img->CopyPixelsToSrc();
  // Step 300 drives every ramp value with k of 1 or more below 0. Each pixel is then either the
  // flat colour (k = 0) or black.
  img->PileRampRight(10, 300, 2, 0);
  int black = 0;
  for (int row = 0; row < 6; ++row)
    for (int x = 0; x < 40; ++x) {
      const Rgb p = GetPixel(img->pixels, 40, x, row);
      EXPECT_TRUE(p == (Rgb{200, 150, 100}) || p == (Rgb{0, 0, 0}));
      black += p == Rgb{0, 0, 0};
    }
  EXPECT_GT(black, 0);
}

TEST(LinesAndPiles, RefuseLimitsThatNeverEndABand) {
  // Each limit would keep a band from ending. maxLength 1 only draws length 0, maxLength 0 or -4
  // gives no usable length, and bandSize 0 or -1 never reaches the next band. Each call must
  // return with no frame step and no write.
  for (auto run : std::vector<std::function<void(CKpImage&)>>{
           [](CKpImage& i) { i.LinesH(1, 2); }, [](CKpImage& i) { i.LinesV(0, 2); },
           [](CKpImage& i) { i.LinesH(5, 0); }, [](CKpImage& i) { i.PileRampUp(-4, 1, 2, 1); },
           [](CKpImage& i) { i.PileRampLeft(5, 1, -1, 1); }}) {
    auto img = Picture(6, 5);
    kptest::FakeHost host;
    run(*img);
    EXPECT_EQ(host.pos, 0);
    EXPECT_EQ(img->pixels[0], img->srcPixels[0]);
  }
}

TEST(OilPainting, EqualsThePairwiseCountOfTheWindow) {
  struct Case {
    int w, h, radius, coarseness;
  };
  for (const Case& c : std::vector<Case>{{13, 11, 1, 8},
                                         {13, 11, 2, 20},
                                         {13, 11, 5, 40},
                                         {12, 10, 5, 3},
                                         {9, 14, 3, 1},
                                         {7, 7, 0, 10},
                                         {4, 9, 2, 64},
                                         {40, 30, 3, 5}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r" + std::to_string(c.radius) + " c" +
                 std::to_string(c.coarseness));
    // Seeding by area gives each size its own pattern. The 9, 9, 9 fill makes any pixel the kernel
    // skips differ from the reference, which writes all of them.
    auto img = Picture(c.w, c.h, c.w * c.h);
    img->FillPixelsColor(9, 9, 9);
    const std::vector<BYTE> want = PairwiseOil(*img, c.radius, c.coarseness);
    kptest::FakeHost host;
    img->OilPainting(c.radius, c.coarseness);
    EXPECT_TRUE(SameLayer(*img, img->pixels, want.data()));
    // Interior, bottom and top rows, then two column strips over all rows;
    // on a picture 2r high the top and bottom strips share a row.
    const int steps = std::max(c.h - 2 * c.radius - 1, 0) + c.radius + (c.radius + 1) + 2 * c.h;
    EXPECT_EQ(host.pos, steps) << "one frame step per row of each region";
  }
}

TEST(OilPainting, CoarsenessOfAWholeRangeShiftsTowardTheTopRight) {
  const int w = 10, h = 8, r = 2;
  auto img = Picture(w, h);
  // Coarseness 256 puts all 25 window pixels in one class, so the first offset, di = dj = -r, wins
  // everywhere. Near the edges it mirrors to +r.
  img->OilPainting(r, 256);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      const int sr = row - r >= 0 ? row - r : row + r;
      const int sc = x - r >= 0 ? x - r : x + r;
      EXPECT_EQ(GetPixel(img->pixels, w, x, row), GetPixel(img->srcPixels, w, sc, sr)) << x << "," << row;
    }
}

TEST(OilPainting, AllDifferentClassesLeaveTheSource) {
  // 25 distinct greys: every interior window of radius 1 has nine classes.
  auto img = kptest::MakeImage(5, 5, [](int x, int row) {
    return Rgb{BYTE(row * 50 + x * 10), BYTE(row * 50 + x * 10), BYTE(row * 50 + x * 10)};
  });
  img->CopyPixelsToSrc();
  // Blacking out pixels makes the interior check prove the source colour was written, not left
  // behind.
  img->FillPixelsColor(0, 0, 0);
  img->OilPainting(1, 1);
  for (int row = 1; row < 4; ++row)
    for (int x = 1; x < 4; ++x) EXPECT_EQ(GetPixel(img->pixels, 5, x, row), GetPixel(img->srcPixels, 5, x, row));
}

TEST(OilPainting, RefusesAWindowWiderThanThePictureAndAZeroCoarseness) {
  // Radius 3 needs a window 7 wide, more than the 5-pixel width. Radius -1 and coarseness 0 are
  // also refused, with no frame step and no write.
  for (auto [radius, coarseness] : std::vector<std::pair<int, int>>{{3, 10}, {-1, 10}, {1, 0}}) {
    auto img = Picture(5, 9);
    img->FillPixelsColor(4, 5, 6);
    kptest::FakeHost host;
    img->OilPainting(radius, coarseness);
    EXPECT_EQ(host.pos, 0);
    EXPECT_EQ(GetPixel(img->pixels, 5, 2, 2), (Rgb{4, 5, 6}));
  }
  // A negative coarseness groups like its magnitude.
  auto a = Picture(9, 9);
  auto b = Picture(9, 9);
  a->OilPainting(2, 30);
  b->OilPainting(2, -30);
  EXPECT_TRUE(SameLayer(*a, a->pixels, b->pixels));
}

TEST(CutGlass, ShiftsBySineOfTheIndexMirroredOrNotAtAll) {
  // amplitude 3: d = 0, 2, 2, 0, -2, -2, 0, 1, 2, 1 for indices 0..9.
  const int from[10] = {0, 3, 4, 3, 2, 3, 6, 8, 6, 8};
  auto rows = Picture(4, 10);
  kptest::FakeHost host;
  rows->CutGlassH(3);
  // One frame step per row.
  EXPECT_EQ(host.pos, 10);
  auto cols = Picture(10, 4);
  cols->CutGlassV(3);
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(GetPixel(rows->pixels, 4, j, i), GetPixel(rows->srcPixels, 4, j, from[i])) << "row " << i;
      EXPECT_EQ(GetPixel(cols->pixels, 10, i, j), GetPixel(cols->srcPixels, 10, from[i], j)) << "column " << i;
    }
  }

  // Amplitude 0 copies; sources beyond both sides leave rows and columns alone.
  auto flat = Picture(7, 6);
  flat->FillPixelsColor(0, 0, 0);
  flat->CutGlassH(0);
  EXPECT_TRUE(SameLayer(*flat, flat->pixels, flat->srcPixels));
  auto wide = Picture(3, 3);
  wide->FillPixelsColor(1, 1, 1);
  // The test expects indices 1 and 2 to find no source on either side and keep the fill, while
  // index 0, where d is 0, copies.
  wide->CutGlassH(100);
  wide->CutGlassV(100);
  EXPECT_EQ(GetPixel(wide->pixels, 3, 0, 0), GetPixel(wide->srcPixels, 3, 0, 0));
  for (int i = 1; i < 3; ++i) EXPECT_EQ(GetPixel(wide->pixels, 3, i, i), (Rgb{1, 1, 1}));
}

TEST(CutGlass, SeedsTheGeneratorButDrawsNothing) {
  auto img = Picture(5, 5);
  kp::srand(0);
  // The first value after seeding 0. Both kernels must leave the generator freshly seeded with 0,
  // having drawn nothing.
  const int first = kp::rand();
  for (auto run : {&CKpImage::CutGlassH, &CKpImage::CutGlassV}) {
    kp::srand(42);
    (img.get()->*run)(2);
    EXPECT_EQ(kp::rand(), first);
  }
}

TEST(KernelSweep, LineOilPile) {
  // The grid handed to the shared sweep spans minimal lengths, bands of 1000, radius-10 windows,
  // negative and huge amplitudes, and a step of 1e9.
  std::vector<kptest::SweepCase> cases;
  for (int maxLength : {2, 10, 100}) {
    for (int band : {1, 4, 1000}) {
      const std::string tag = " " + std::to_string(maxLength) + "/" + std::to_string(band);
      cases.push_back({"LinesH" + tag, [=](CKpImage& i) { i.LinesH(maxLength, band); }, {}});
      cases.push_back({"LinesV" + tag, [=](CKpImage& i) { i.LinesV(maxLength, band); }, {}});
      cases.push_back({"PileRampLeft" + tag, [=](CKpImage& i) { i.PileRampLeft(maxLength, 0.1, band, 1); }, {}});
      cases.push_back({"PileRampRight" + tag, [=](CKpImage& i) { i.PileRampRight(maxLength, 10, band, 0); }, {}});
      cases.push_back({"PileRampUp" + tag, [=](CKpImage& i) { i.PileRampUp(maxLength, 3.5, band, 1); }, {}});
      cases.push_back({"PileRampDown" + tag, [=](CKpImage& i) { i.PileRampDown(maxLength, 1e9, band, 0); }, {}});
    }
  }
  for (int radius : {0, 1, 2, 5, 10}) {
    for (int coarseness : {1, 16, 256}) {
      cases.push_back({"OilPainting " + std::to_string(radius) + "/" + std::to_string(coarseness),
                       [=](CKpImage& i) { i.OilPainting(radius, coarseness); },
                       {}});
    }
  }
  for (int amplitude : {0, 1, 20, 1000, -7}) {
    cases.push_back({"CutGlassH " + std::to_string(amplitude), [=](CKpImage& i) { i.CutGlassH(amplitude); }, {}});
    cases.push_back({"CutGlassV " + std::to_string(amplitude), [=](CKpImage& i) { i.CutGlassV(amplitude); }, {}});
  }
  kptest::RunKernelSweep(cases);
}
