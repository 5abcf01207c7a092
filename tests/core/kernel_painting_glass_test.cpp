// Painting, glass and pyramid kernels.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "image/KpImage.h"
#include "platform/msrand.h"
#include "platform/numeric.h"
#include "platform/region.h"
#include "support/fake_host.h"
#include "support/kernel_checks.h"
#include "support/kernel_sweep.h"
#include "support/source_pictures.h"
#include "support/test_images.h"
#include "support/vector_levels.h"

using kptest::GetPixel;
using kptest::Rgb;
using kptest::SameLayer;

namespace {

// Returns the address of pixel x in the given row of a 24-bit layer, using kp::Stride24(w) as the
// row pitch. The row is widened to std::size_t before the multiply, so the offset of a low row on
// a wide picture does not overflow int.
BYTE* At(BYTE* layer, int w, int x, int row) { return layer + static_cast<std::size_t>(row) * kp::Stride24(w) + x * 3; }

// Takes long long so that block anchors and mirrored offsets far outside the picture can be tested
// without wrapping.
bool Inside(const CKpImage& img, long long x, long long y) {
  return x >= 0 && x < img.width && y >= 0 && y < img.height;
}

// The first inside of (x+dx, y+dy), (x-dx, y-dy), (x-dx, y+dy), (x+dx, y-dy).
bool Pick(const CKpImage& img, long long x, long long y, long long dx, long long dy, long long& sx, long long& sy) {
  // The order of the candidates decides which reflection is read near an edge. At the corner (0,0)
  // with offset (-1,-1), the first candidate (-1,-1) is outside and the second, (1,1), is taken.
  // When all four are outside, the caller skips the entry.
  const long long c[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
  for (const auto& p : c) {
    if (Inside(img, p[0], p[1])) {
      sx = p[0];
      sy = p[1];
      return true;
    }
  }
  return false;
}

// ---- literal forms of the kernels: per-entry gathers, the quicksort, a
// region test per position ----------------------------------------------------------

void ReferencePainting(CKpImage& img, int r, int level) {
  // Entries in the square window of radius r: r = 3 gives 7 * 7 = 49, so the valid levels are 0 to
  // 48.
  const int n = (2 * r + 1) * (2 * r + 1);
  // One buffer per channel, allocated once and reused at every position. A skipped window entry
  // therefore keeps whatever that slot held for an earlier position, or zero at the first one.
  std::vector<BYTE> buf[3] = {std::vector<BYTE>(n), std::vector<BYTE>(n), std::vector<BYTE>(n)};
  for (int row = 0; row < img.height; ++row) {
    for (int x = 0; x < img.width; ++x) {
      int i = 0;
      for (int dx = -r; dx <= r; ++dx) {
        // dx is the outer loop and dy the inner one. The index i advances in the loop header, so a
        // skipped entry still uses up its slot and the buffer always holds n entries.
        for (int dy = -r; dy <= r; ++dy, ++i) {
          long long sx, sy;
          if (!Pick(img, x, row, dx, dy, sx, sy)) continue;
          const BYTE* s = At(img.srcPixels, img.width, static_cast<int>(sx), static_cast<int>(sy));
          for (int c = 0; c < 3; ++c) buf[c][i] = s[c];
        }
      }
      for (int c = 0; c < 3; ++c) {
        // Sorts entries 0 to n-1 in ascending order, so level 0 picks the minimum and level n-1
        // the maximum.
        CKpImage::SortBytes(buf[c].data(), 0, n - 1);
        const int o = At(img.srcPixels, img.width, x, row)[c];
        const int v = buf[c][level];
        // The source byte is blended with the ranked value by their distance d, with weight d/15.
        // For o = 130 and v = 100: d = 30, so (1 - 2) * 100 + 130 * 2 = 160, which overshoots the
        // source. With o = 115, d = 15 gives 0 * 100 + 115 = 115.
        const int d = o > v ? o - v : v - o;
        const double f = 1.0 / 15.0;
        At(img.pixels, img.width, x, row)[c] = kp::ToByte((1 - d * f) * v + o * d * f);
      }
    }
  }
}

// Selects the block shape in ReferenceGlass, and matches the order of the kernels called in the
// comparison test.
enum class Glass { Triangle, Diamond, Hexagon };

void ReferenceGlass(CKpImage& img, Glass kind, int a, int b) {
  // The gather window is 2a wide and b rows tall for triangles, or 2b rows for the other two
  // shapes. That makes 2ab or 4ab entries per channel.
  const long long e = (kind == Glass::Triangle ? 2LL : 4LL) * a * b;
  std::vector<BYTE> buf[3] = {std::vector<BYTE>(e), std::vector<BYTE>(e), std::vector<BYTE>(e)};
  // first is the first block row, step is the distance between block rows, and from is the top of
  // the gather window relative to R. rows is the number of gathered rows, and writeRows is the
  // number of rows written below R.
  long long first = 0, step = b, from = 0, rows = b, writeRows = b;
  if (kind == Glass::Diamond) first = -b, from = -2 * b, rows = 2 * b, writeRows = b + b / 2;
  // For b = 10, hexagons start at R = -3 and step by 12, gather rows R-10 to R+9, and write 16
  // rows.
  if (kind == Glass::Hexagon) first = -(b / 3), step = (4 * b) / 3 - 1, from = -b, rows = 2 * b, writeRows = b + (2 * b) / 3;
  // Block rows continue while R < height + b. Triangles with b = 6 on 30 rows use R = 0, 6, ...,
  // 30, which is 6 rows. Diamonds start at -6, which gives 7 rows.
  for (long long R = first; R < img.height + b; R += step) {
    for (long long X = 0; X < img.width + a; X += a) {
      for (long long row = R + from; row < R + from + rows; ++row) {
        for (long long x = X - a; x < X + a; ++x) {
          long long sx, sy;
          // Each entry is mirrored about the block anchor (X, R), not about the pixel being
          // written.
          if (!Pick(img, X, R, x - X, row - R, sx, sy)) continue;
          // The row offset within the window times 2a, plus the column offset, maps each gathered
          // pixel to a distinct slot in 0 to e-1.
          const long long n = (row - R - from) * 2 * a + (x - X + a);
          for (int c = 0; c < 3; ++c) buf[c][n] = At(img.srcPixels, img.width, (int)sx, (int)sy)[c];
        }
      }
      // Each channel is sorted on its own, so a written pixel's three bytes can come from
      // different source pixels.
      for (auto& v : buf) CKpImage::SortBytes(v.data(), 0, static_cast<int>(e - 1));
      const int x = (int)X, y = (int)R;
      std::vector<POINT> pa, pb;
      // Pixels in pa take ranks counted up from the start of the sorted buffer. Pixels in pb take
      // ranks counted down from its end.
      if (kind == Glass::Triangle) {
        pa = {{x, y}, {x + a, y}, {x + a / 2, y + b}};
        pb = {{x, y}, {x + a / 2, y + b}, {x - a / 2, y + b}};
      } else if (kind == Glass::Diamond) {
        pa = {{x + a / 2, y}, {x + a, y + b / 2}, {x + a / 2, y + b}, {x, y + b / 2}};
        pb = {{x, y + b / 2}, {x + a / 2, y + b}, {x, y + b + b / 2}, {x - a / 2, y + b}};
      } else {
        pa = {{x + a / 2, y}, {x + a, y + b / 3}, {x + a, y + 2 * b / 3}, {x + a / 2, y + b}, {x, y + 2 * b / 3}, {x, y + b / 3}};
        pb = pa;
        // The hexagon's second region is the first one moved left by a/2 and down by 2b/3.
        for (POINT& p : pb) p = {p.x - a / 2, p.y + 2 * b / 3};
      }
      const kp::PolygonRegion ra(pa), rb(pb);
      long long n = 0;
      // n advances at every position of the write window, including positions outside the picture.
      // Clipping therefore never shifts which rank a given position receives.
      for (long long row = R; row < R + writeRows; ++row) {
        for (long long px = X - a; px < X + a; ++px, ++n) {
          if (!Inside(img, px, row)) continue;
          long long k = -1;
          // A pixel in both regions counts as pa. Only pixels in neither region are left
          // unwritten.
          if (ra.Contains(px, row)) {
            k = n;
          } else if (rb.Contains(px, row)) {
            k = e - 1 - n;
          }
          if (k < 0) continue;
          for (int c = 0; c < 3; ++c) At(img.pixels, img.width, (int)px, (int)row)[c] = buf[c][k];
        }
      }
    }
  }
}

// The pyramid blocks are a wide and b tall. Each block is split into four triangular faces that
// meet at the apex (x0 + cx, D + cy), and the apex may lie outside the block.
void ReferencePyramid(CKpImage& img, int a, int b, int cx, int cy) {
  const int half = b / 2, size = a * b;
  for (int D = -b; D < img.height; D += half) {
    // Block rows step by b/2, and alternate rows are shifted by a/2. With b = 4, D = -4 gives p =
    // 0 and D = -2 gives p = 1. D = 2 gives (2 / -2) % 2 = -1, which is a shift of -3a/2: the same
    // lattice modulo a.
    const int p = (D / -half) % 2;
    // x0 starts at least one block left of zero, so partial blocks at the left edge are covered.
    for (int x0 = (a / 2) * p - a; x0 < img.width; x0 += a) {
      std::vector<BYTE> face[4][3];
      for (auto& f : face)
        for (auto& c : f) c.assign(size, 255);
      const POINT ap{x0 + cx, D + cy}, bottom{x0 + a / 2, D}, right{x0 + a, D + b / 2}, top{x0 + a / 2, D + b},
          left{x0, D + b / 2};
      const kp::PolygonRegion t[4] = {kp::PolygonRegion(std::vector<POINT>{bottom, right, ap}),
                                      kp::PolygonRegion(std::vector<POINT>{right, top, ap}),
                                      kp::PolygonRegion(std::vector<POINT>{top, left, ap}),
                                      kp::PolygonRegion(std::vector<POINT>{left, bottom, ap})};
      int next[4] = {};
      for (int row = D; row < D + b; ++row) {
        for (int x = x0; x < x0 + a; ++x) {
          if (!Inside(img, x, row)) continue;
          // Faces are tested in the order 0, 3, 1, 2. The first face that contains a pixel takes
          // it when gathering.
          for (int f : {0, 3, 1, 2}) {
            if (!t[f].Contains(x, row)) continue;
            for (int c = 0; c < 3; ++c) face[f][c][next[f]] = At(img.srcPixels, img.width, x, row)[c];
            ++next[f];
            break;
          }
        }
      }
      for (auto& f : face)
        for (auto& c : f) CKpImage::SortBytes(c.data(), 0, size - 1);
      int used[4] = {};
      // Hands out the ranks of face f in ascending order, one per written pixel.
      const auto lay = [&](int x, int row, int f) {
        for (int c = 0; c < 3; ++c) At(img.pixels, img.width, x, row)[c] = face[f][c][used[f]];
        ++used[f];
      };
      // Faces 0 and 3 are written from row D downward in row order. Faces 1 and 2 are written from
      // the last row back up, so their lowest ranks land at the far end.
      for (int row = D; row < D + b; ++row)
        for (int x = x0; x < x0 + a; ++x)
          if (Inside(img, x, row)) {
            if (t[0].Contains(x, row)) lay(x, row, 0);
            else if (t[3].Contains(x, row)) lay(x, row, 3);
          }
      for (int row = D + b - 1; row >= D; --row)
        for (int x = x0; x < x0 + a; ++x)
          if (Inside(img, x, row)) {
            if (t[1].Contains(x, row)) lay(x, row, 1);
            else if (t[2].Contains(x, row)) lay(x, row, 2);
          }
    }
  }
}

// Picture sizes for ExpectSameAsReference. They include 1x1 and sizes smaller than most block and
// window sizes, so the clipping paths are exercised.
const std::vector<std::pair<int, int>> kSizes = {{1, 1}, {2, 3}, {3, 2}, {5, 5}, {7, 4}, {16, 11}, {33, 20}, {41, 37}};

}  // namespace

TEST(Painting, SameBytesAsTheSortedNeighbourhood) {
  // Small pictures take the carried-entry path, larger ones the rank histograms.
  const std::pair<int, int> params[] = {{0, 0}, {1, 0}, {1, 4}, {1, 8}, {2, 12}, {3, 24}, {3, 0}, {3, 48}, {7, 112}, {7, 224}};
  // Radius 7 has 225 entries, so level 224 is the highest rank it accepts.
  for (auto [r, k] : params) {
    SCOPED_TRACE("radius " + std::to_string(r) + " level " + std::to_string(k));
    // Runs the kernel and the reference on identical pictures of every size in kSizes and compares
    // their output.
    kptest::ExpectSameAsReference(
        kSizes, [&](CKpImage& i) { i.Painting(r, k); }, [&](CKpImage& i) { ReferencePainting(i, r, k); });
  }
}

TEST(Painting, EveryVectorPathGivesTheSortedRankAtOddSizes) {
  // Interiors of 1 to 70 pixels against blocks of 16, 32 and 64 channels, the
  // lowest, middle and highest ranks and their neighbours, pictures with many
  // equal values, and every radius up to one past the switch to the sliding
  // histogram.
  struct Case {
    int w, h, radius;
    bool coarse;
  };
  const Case cases[] = {{3, 5, 1, false},  {8, 6, 1, true},   {9, 7, 2, false},  {15, 9, 2, false},
                        {26, 8, 2, true},  {40, 9, 3, false}, {75, 11, 3, true}, {29, 10, 3, false},
                        {30, 12, 4, false}, {36, 13, 5, true}, {47, 14, 6, false}, {40, 16, 7, false},
                        {41, 18, 8, false}};
  kptest::ForEachVectorLevel([&] {
    for (const Case& c : cases) {
      // Window size for this radius. With radius 1, n = 9 and the levels tried are 0, 1, 3, 3, 4,
      // 5, 7, 8.
      const int n = (2 * c.radius + 1) * (2 * c.radius + 1);
      for (const int level : {0, 1, n / 3, n / 2 - 1, n / 2, n / 2 + 1, n - 2, n - 1}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r " + std::to_string(c.radius) + " level " +
                     std::to_string(level));
        // The seed depends on width and level, so each case gets a different source.
        auto got = kptest::PatternWithSource(c.w, c.h, static_cast<unsigned>(c.w + level));
        // Keeping only the top two bits leaves four values per channel, which forces many equal
        // entries in each window.
        if (c.coarse)
          for (std::size_t i = 0; i < got->LayerBytes(); ++i) got->srcPixels[i] = static_cast<BYTE>(got->srcPixels[i] & 0xC0);
        // The reference starts from the same source bytes, copied over a picture made with another
        // seed.
        auto want = kptest::PatternWithSource(c.w, c.h, 1);
        std::memcpy(want->srcPixels, got->srcPixels, got->LayerBytes());
        got->Painting(c.radius, level);
        ReferencePainting(*want, c.radius, level);
        ASSERT_EQ(std::memcmp(got->pixels, want->pixels, got->LayerBytes()), 0);
      }
    }
  });
}

TEST(Painting, WorkedExamples) {
  // A level beyond the window touches nothing, not even the missing target.
  auto img = kptest::PatternWithSource(5, 4, 1);
  // With the target freed and level 9 beyond the nine entries of radius 1, the call must return
  // before touching pixels.
  img->FreeLayer(img->pixels);
  img->Painting(1, 9);
  EXPECT_EQ(img->pixels, nullptr);

  img = kptest::PatternWithSource(6, 5, 2);
  // A radius-0 window holds only the pixel itself, so v = o, d = 0, and the output is a copy.
  img->Painting(0, 0);
  EXPECT_TRUE(SameLayer(*img, img->pixels, img->srcPixels));

  // A 3x3 picture of 100 with one other value in the middle: the minimum is
  // 100 everywhere; d = 30 lands beyond the source (160), d = 15 gives it back.
  struct Case {
    BYTE middle;
    int level;
    BYTE atMiddle, atCorner;
  };
  // With level 8 (the maximum), the corner (0,2) has o = 100 and reads the middle value 130
  // through the mirror. That gives d = 30 and (1 - 2) * 130 + 100 * 2 = 70. Level 4 on a picture
  // of all 100 changes nothing.
  const Case cases[] = {{130, 0, 160, 100}, {115, 0, 115, 100}, {130, 8, 130, 70}, {100, 4, 100, 100}};
  for (const Case& c : cases) {
    auto p = kptest::MakeImage(3, 3, [&](int x, int row) {
      const BYTE v = x == 1 && row == 1 ? c.middle : 100;
      return Rgb{v, v, v};
    });
    p->CopyPixelsToSrc();
    kptest::FakeHost host;
    p->Painting(1, c.level);
    EXPECT_EQ(GetPixel(p->pixels, 3, 1, 1).g, c.atMiddle) << int(c.middle) << " level " << c.level;
    EXPECT_EQ(GetPixel(p->pixels, 3, 0, 2).g, c.atCorner) << int(c.middle) << " level " << c.level;
    // One progress step per row of the 3-row picture.
    EXPECT_EQ(host.pos, 3);
  }
}

TEST(GlassBlocks, SameBytesAsRegionTestsAndTheQuicksort) {
  // The blocks include non-square shapes and 30x30, which is larger than most of the pictures in
  // kSizes.
  const std::pair<int, int> blocks[] = {{3, 3}, {4, 6}, {10, 10}, {7, 5}, {30, 30}};
  for (Glass kind : {Glass::Triangle, Glass::Diamond, Glass::Hexagon}) {
    for (auto [a, b] : blocks) {
      SCOPED_TRACE("shape " + std::to_string(int(kind)) + " block " + std::to_string(a) + "x" + std::to_string(b));
      kptest::ExpectSameAsReference(
          kSizes,
          [&](CKpImage& i) {
            if (kind == Glass::Triangle) i.GlassTriangle(a, b);
            if (kind == Glass::Diamond) i.GlassDiamond(a, b);
            if (kind == Glass::Hexagon) i.GlassHexagon(a, b);
          },
          [&](CKpImage& i) { ReferenceGlass(i, kind, a, b); });
    }
  }
}

TEST(GlassPyramid, SameBytesAsRegionTestsAndTheQuicksort) {
  // The last case puts the apex (40, -3) outside its 16x12 block.
  const int params[][4] = {{4, 4, 1, 1}, {8, 8, 4, 4}, {12, 8, 3, 5}, {5, 4, 1, 3}, {5, 3, 2, 1}, {40, 40, 20, 20}, {16, 12, 40, -3}};
  for (const auto& p : params) {
    SCOPED_TRACE("pyramid " + std::to_string(p[0]) + "x" + std::to_string(p[1]) + " apex " + std::to_string(p[2]) +
                 "," + std::to_string(p[3]));
    kptest::ExpectSameAsReference(
        kSizes, [&](CKpImage& i) { i.GlassPyramid(p[0], p[1], p[2], p[3]); },
        [&](CKpImage& i) { ReferencePyramid(i, p[0], p[1], p[2], p[3]); });
  }
}

TEST(GlassBlocks, TrianglesAndDiamondsCoverTheirBandsOnceProgressByBlockHeight) {
  // Blue stays below 200 in the source, so a pixel no region wrote keeps 255.
  for (int kind = 0; kind < 2; ++kind) {
    auto img = kptest::MakeImage(40, 30, [](int x, int row) { return Rgb{BYTE(x * 6), BYTE(row * 8), BYTE(x + row)}; });
    img->CopyPixelsToSrc();
    // The output is filled with blue 255 so that any pixel no region wrote stays detectable.
    img->FillPixelsColor(0, 0, 255);
    kptest::FakeHost host;
    kind == 0 ? img->GlassTriangle(8, 6) : img->GlassDiamond(8, 6);
    int left = 0;
    for (int row = 0; row < 30; ++row)
      for (int x = 0; x < 40; ++x) left += GetPixel(img->pixels, 40, x, row).b == 255;
    EXPECT_EQ(left, 0) << kind;
    // Block rows 0, 6, ... 30 (triangles) and -6, 0, ... 30 (diamonds), 6 each.
    EXPECT_EQ(host.pos, kind == 0 ? 6 * 6 : 7 * 6) << kind;
  }
}

// Here b = 10 is taller than most of the picture, so the block row starting at 10 is clipped to
// its first two rows.
TEST(GlassBlocks, BlockRowsOutsideChangeNothingOutsideTheirWindows) {
  // A picture of 12 rows with 10-row triangles: the block row at 10 writes
  // rows 10 and 11 only; nothing is written outside the picture.
  auto img = kptest::PatternWithSource(9, 12, 5);
  img->GlassTriangle(3, 10);
  auto ref = kptest::PatternWithSource(9, 12, 5);
  ReferenceGlass(*ref, Glass::Triangle, 3, 10);
  EXPECT_TRUE(SameLayer(*img, img->pixels, ref->pixels));
}

TEST(GlassCutGrid, SineOffsetsWithTheRowMirrorFirst) {
  // Red holds x and green holds the row, so each output pixel shows which source coordinate it was
  // read from.
  auto img = kptest::MakeImage(5, 3, [](int x, int row) { return Rgb{BYTE(x), BYTE(row), 9}; });
  img->CopyPixelsToSrc();
  img->FillPixelsColor(0, 0, 0);
  img->GlassCutGrid(2);
  struct Case {
    int x, row, sx, sy;
  };
  // dx = trunc(2 sin x): 0, 1, 1, 0, -1; dy = trunc(2 sin row): 0, 1, 1.
  const Case cases[] = {{1, 0, 2, 0}, {3, 1, 3, 2}, {1, 2, 2, 1}, {4, 2, 3, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    const Rgb p = GetPixel(img->pixels, 5, c.x, c.row);
    EXPECT_EQ(p, (Rgb{BYTE(c.sx), BYTE(c.sy), 9})) << c.x << "," << c.row;
  }
  // Offsets beyond the picture on both sides leave the pixel alone.
  img->FillPixelsColor(1, 2, 3);
  // At x = 1 the offset trunc(300 sin 1) is beyond the picture on both sides, so the pixel keeps
  // the fill. At (0,0) both offsets are 0, so the source is copied.
  img->GlassCutGrid(300);
  EXPECT_EQ(GetPixel(img->pixels, 5, 1, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(GetPixel(img->pixels, 5, 0, 0), (Rgb{0, 0, 9}));

  auto copy = kptest::PatternWithSource(7, 6, 3);
  // An amount of 0 gives zero offsets everywhere, so the output is a copy of the source.
  copy->GlassCutGrid(0);
  EXPECT_TRUE(SameLayer(*copy, copy->pixels, copy->srcPixels));
}

TEST(GlassBlock, SizeOneCopiesAndDrawsTwicePerPixel) {
  auto img = kptest::PatternWithSource(7, 4, 4);
  img->FillPixelsColor(0, 0, 0);
  img->GlassBlock(1);
  EXPECT_TRUE(SameLayer(*img, img->pixels, img->srcPixels));
  // The check holds only if GlassBlock reseeds kp::srand with 0 and draws exactly two numbers per
  // pixel.
  const int after = kp::rand();
  kp::srand(0);
  for (int i = 0; i < 2 * 7 * 4; ++i) kp::rand();
  EXPECT_EQ(kp::rand(), after);
}

TEST(GlassBlock, RepeatableOffsetsThatGrowAcrossEachBlock) {
  auto a = kptest::PatternWithSource(30, 20, 6);
  auto b = kptest::PatternWithSource(30, 20, 6);
  a->GlassBlock(8);
  // An extra draw between the two runs must not change the output, so the kernel does not depend
  // on the generator's earlier state.
  kp::rand();
  b->GlassBlock(8);
  EXPECT_TRUE(SameLayer(*a, a->pixels, b->pixels));

  auto img = kptest::MakeImage(30, 20, [](int x, int row) { return Rgb{BYTE(x), BYTE(row), 0}; });
  img->CopyPixelsToSrc();
  img->GlassBlock(8);
  for (int row = 0; row < 20; ++row) {
    for (int x = 0; x < 30; ++x) {
      const Rgb p = GetPixel(img->pixels, 30, x, row);
      // With block size 8, no pixel reads from more than 4 columns or rows away.
      EXPECT_LE(std::abs(p.r - x), 4);
      EXPECT_LE(std::abs(p.g - row), 4);
      // The last column (and below, the last row) of each block of 8 reads from its own position.
      if ((x + 1) % 8 == 0) {
        EXPECT_EQ(p.r, x);
      }
      if ((row + 1) % 8 == 0) {
        EXPECT_EQ(p.g, row);
      }
    }
  }
}

TEST(PaintingGlass, RefusedParametersChangeNothing) {
  // Each call is rejected without change. Painting(3, 49) asks for level 49 of a 49-entry window.
  // GlassTriangle(1 << 16, 1 << 16) needs 2ab = 2^33 entries, which exceeds int.
  kptest::ExpectRefused({
      [](CKpImage& i) { i.Painting(-1, 0); },       [](CKpImage& i) { i.Painting(2, -1); },
      [](CKpImage& i) { i.Painting(3, 49); },       [](CKpImage& i) { i.GlassTriangle(0, 4); },
      [](CKpImage& i) { i.GlassDiamond(4, 0); },    [](CKpImage& i) { i.GlassHexagon(4, 1); },
      [](CKpImage& i) { i.GlassPyramid(4, 1, 1, 1); }, [](CKpImage& i) { i.GlassPyramid(0, 4, 1, 1); },
      [](CKpImage& i) { i.GlassBlock(0); },         [](CKpImage& i) { i.GlassTriangle(1 << 16, 1 << 16); },
  });
}

TEST(PaintingGlass, EmptyPictures) {
  // Each kernel runs on the empty pictures supplied by ExpectEmptyPicturesSurvive and must come
  // through them.
  kptest::ExpectEmptyPicturesSurvive({
      [](CKpImage& i) { i.Painting(0, 0); },          [](CKpImage& i) { i.Painting(2, 12); },
      [](CKpImage& i) { i.GlassTriangle(3, 3); },     [](CKpImage& i) { i.GlassDiamond(3, 3); },
      [](CKpImage& i) { i.GlassHexagon(3, 3); },      [](CKpImage& i) { i.GlassPyramid(8, 8, 4, 4); },
      [](CKpImage& i) { i.GlassCutGrid(5); },         [](CKpImage& i) { i.GlassBlock(5); },
  });
}

TEST(KernelSweep, PaintingGlassPyramid) {
  // The sweep includes out-of-range values: Painting 7 225 and -1 0, GlassPyramid with b = 1,
  // GlassBlock 0, and GlassCutGrid at INT_MAX.
  kptest::RunKernelSweep({
      {"Painting 0 0", [](CKpImage& i) { i.Painting(0, 0); }, {}},
      {"Painting 3 24", [](CKpImage& i) { i.Painting(3, 24); }, {}},
      {"Painting 7 224", [](CKpImage& i) { i.Painting(7, 224); }, {}},
      {"Painting 7 225", [](CKpImage& i) { i.Painting(7, 225); }, {}},
      {"Painting -1 0", [](CKpImage& i) { i.Painting(-1, 0); }, {}},
      {"GlassTriangle 1 1", [](CKpImage& i) { i.GlassTriangle(1, 1); }, {}},
      {"GlassTriangle 10 10", [](CKpImage& i) { i.GlassTriangle(10, 10); }, {}},
      {"GlassTriangle 30 30", [](CKpImage& i) { i.GlassTriangle(30, 30); }, {}},
      {"GlassDiamond 1 1", [](CKpImage& i) { i.GlassDiamond(1, 1); }, {}},
      {"GlassDiamond 10 10", [](CKpImage& i) { i.GlassDiamond(10, 10); }, {}},
      {"GlassDiamond 30 30", [](CKpImage& i) { i.GlassDiamond(30, 30); }, {}},
      {"GlassHexagon 1 1", [](CKpImage& i) { i.GlassHexagon(1, 1); }, {}},
      {"GlassHexagon 1 2", [](CKpImage& i) { i.GlassHexagon(1, 2); }, {}},
      {"GlassHexagon 10 10", [](CKpImage& i) { i.GlassHexagon(10, 10); }, {}},
      {"GlassHexagon 30 30", [](CKpImage& i) { i.GlassHexagon(30, 30); }, {}},
      {"GlassPyramid 4 4 1 1", [](CKpImage& i) { i.GlassPyramid(4, 4, 1, 1); }, {}},
      {"GlassPyramid 5 3 2 1", [](CKpImage& i) { i.GlassPyramid(5, 3, 2, 1); }, {}},
      {"GlassPyramid 40 40 20 20", [](CKpImage& i) { i.GlassPyramid(40, 40, 20, 20); }, {}},
      {"GlassPyramid 200 200 150 50", [](CKpImage& i) { i.GlassPyramid(200, 200, 150, 50); }, {}},
      {"GlassPyramid 4 1 0 0", [](CKpImage& i) { i.GlassPyramid(4, 1, 0, 0); }, {}},
      {"GlassCutGrid 0", [](CKpImage& i) { i.GlassCutGrid(0); }, {}},
      {"GlassCutGrid 10", [](CKpImage& i) { i.GlassCutGrid(10); }, {}},
      {"GlassCutGrid 300", [](CKpImage& i) { i.GlassCutGrid(300); }, {}},
      {"GlassCutGrid max", [](CKpImage& i) { i.GlassCutGrid(2147483647); }, {}},
      {"GlassBlock 1", [](CKpImage& i) { i.GlassBlock(1); }, {}},
      {"GlassBlock 10", [](CKpImage& i) { i.GlassBlock(10); }, {}},
      {"GlassBlock 300", [](CKpImage& i) { i.GlassBlock(300); }, {}},
      {"GlassBlock 0", [](CKpImage& i) { i.GlassBlock(0); }, {}},
  });
}
