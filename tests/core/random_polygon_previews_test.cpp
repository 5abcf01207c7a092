// The random polygon preview against a plainly written per-pixel reference,
// its repeatability and its guards, over tiny and odd sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/previews/random_polygon_previews.h"
#include "platform/msrand.h"
#include "platform/region.h"
#include "support/preview_buffers.h"

namespace {

using kp::PreviewBuffer;
using kptest::Grey;

// Pixel by pixel, as the mosaic is described: a window pixel counts for the
// first polygon containing it; means truncated; empty polygons skipped.
PreviewBuffer Reference(const PreviewBuffer& crop, int mode, int columns, int rows) {
  // Out starts as a copy of the crop, so pixels that no polygon claims keep their bytes.
  PreviewBuffer out = crop;
  // Columns or rows below one count as one, so the cell size below never divides by zero.
  if (columns < 1) columns = 1;
  if (rows < 1) rows = 1;
  // Cell size: a width of 24 with 3 columns gives cw = 9; the +1 keeps it at least 1 even for a
  // 1-pixel crop with 40 columns.
  const int cw = crop.width / columns + 1, ch = crop.height / rows + 1;
  std::vector<std::vector<std::int64_t>> px(columns + 2, std::vector<std::int64_t>(rows + 2)), py = px;
  // Seeding with 0 makes the anchors the same on every call; x and y are drawn alternately, point
  // by point, column by column.
  kp::srand(0);
  for (int c = 0; c <= columns + 1; ++c)
    for (int r = 0; r <= rows + 1; ++r) {
      // Point c lies in [(c-1)cw, c*cw): column 0 starts one cell before the picture and column
      // columns+1 ends past it, so the grid covers both edges.
      px[c][r] = kp::rand() % cw + (c - 1) * cw;
      py[c][r] = kp::rand() % ch + (r - 1) * ch;
    }
  for (int c = 0; c <= columns; ++c)
    for (int r = 0; r <= rows; ++r) {
      std::vector<std::vector<std::int64_t>> xs, ys;
      // Mode 1 joins four neighbouring points into one quadrilateral; any other mode splits the
      // cell into two triangles.
      if (mode == 1) {
        xs = {{px[c][r], px[c + 1][r], px[c + 1][r + 1], px[c][r + 1]}};
        ys = {{py[c][r], py[c + 1][r], py[c + 1][r + 1], py[c][r + 1]}};
      } else {
        xs = {{px[c + 1][r], px[c][r + 1], px[c + 1][r + 1]}, {px[c][r], px[c + 1][r], px[c][r + 1]}};
        ys = {{py[c + 1][r], py[c][r + 1], py[c + 1][r + 1]}, {py[c][r], py[c + 1][r], py[c][r + 1]}};
      }
      // Index of the first polygon holding the pixel, or -1 off the crop or outside every polygon.
      const auto owner = [&](std::int64_t x, std::int64_t y) {
        if (x < 0 || y < 0 || x >= crop.width || y >= crop.height) return -1;
        for (std::size_t p = 0; p < xs.size(); ++p)
          if (kp::PolygonContainsPoint(xs[p].data(), ys[p].data(), int(xs[p].size()), x, y)) return int(p);
        return -1;
      };
      double sum[2][3] = {};
      int count[2] = {};
      // Every vertex lies within two cells of px[c][r], py[c][r], so this window covers the whole
      // polygon.
      for (std::int64_t y = py[c][r] - 2 * ch; y < py[c][r] + 2 * ch; ++y)
        for (std::int64_t x = px[c][r] - 2 * cw; x < px[c][r] + 2 * cw; ++x) {
          const int p = owner(x, y);
          if (p < 0) continue;
          // Sums read the crop, not out, so a cell's mean ignores what earlier cells wrote; later
          // cells overwrite shared pixels.
          for (int k = 0; k < 3; ++k) sum[p][k] += crop.Pixel(int(x), int(y))[k];
          ++count[p];
        }
      for (std::int64_t y = py[c][r] - 2 * ch; y < py[c][r] + 2 * ch; ++y)
        for (std::int64_t x = px[c][r] - 2 * cw; x < px[c][r] + 2 * cw; ++x) {
          const int p = owner(x, y);
          if (p < 0) continue;
          // count[p] is nonzero because this pixel was counted in the first pass; the int cast
          // truncates the mean.
          for (int k = 0; k < 3; ++k) out.Pixel(int(x), int(y))[k] = std::uint8_t(int(sum[p][k] / count[p]));
        }
    }
  return out;
}

TEST(RandomPolygonPreview, MatchesThePlainReferenceOverSizesAndFineness) {
  for (int w : {1, 2, 7, 13, 24})
    for (int h : {1, 3, 16}) {
      const PreviewBuffer crop = Grey(w, h, [](int x, int y) { return (x * 37 + y * 11) % 256; });
      for (int mode : {0, 1})
        for (int columns : {0, 1, 3, 40})
          for (int rows : {0, 2, 30}) {
            PreviewBuffer out;
            kp::RenderRandomPolygonPreview(crop, out, {mode, columns, rows});
            // Columns and rows of 0 reach the renderer unclamped, so this checks that it clamps
            // them the same way.
            ASSERT_EQ(out.bytes, Reference(crop, mode, columns, rows).bytes)
                << w << "x" << h << " mode " << mode << " " << columns << "x" << rows;
          }
    }
}

TEST(RandomPolygonPreview, RepeatsItselfAndLeavesOtherModesAlone) {
  const PreviewBuffer crop = Grey(24, 16, [](int x, int y) { return x * 9 + y; });
  PreviewBuffer first, second;
  kp::RenderRandomPolygonPreview(crop, first, {0, 4, 3});
  // One extra draw between the two renders: equal output shows the renderer does not depend on the
  // generator's earlier state.
  kp::rand();  // whatever ran in between
  kp::RenderRandomPolygonPreview(crop, second, {0, 4, 3});
  EXPECT_EQ(first.bytes, second.bytes);
  EXPECT_NE(first.bytes, crop.bytes);
  const PreviewBuffer flat = Grey(24, 16, [](int, int) { return 77; });
  kp::RenderRandomPolygonPreview(flat, first, {1, 5, 4});
  // Every mean of a flat crop equals its single value.
  EXPECT_EQ(first.bytes, flat.bytes);
  // Only modes 0 and 1 are drawn; these modes must give back the crop's bytes unchanged.
  for (int mode : {2, -1}) {
    kp::RenderRandomPolygonPreview(crop, first, {mode, 4, 3});
    EXPECT_EQ(first.bytes, crop.bytes);
  }
}

}  // namespace
