/*
 * Checks that each builder in kp::tables yields a square WeightTable with the expected side,
 * divisor and cells, and that out-of-range levels yield a table IsUsable rejects. Helpers flatten
 * a table into rows, or into non-zero cells measured from its centre, so expectations can be
 * written as short lists and compared directly. Symmetry is checked across both axes and the
 * diagonal. One test runs a custom grid through CKpImage::Convolve to pin which picture row the
 * table's first row weighs, and another covers the fixed dither matrix and weave codes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "effects/kernels/weight_tables.h"
#include "image/KpImage.h"
#include "support/fake_host.h"
#include "support/source_pictures.h"
#include "support/test_images.h"

using kp::tables::WeightTable;
using kptest::GetPixel;
using kptest::Rgb;

namespace {

// Reads one table row left to right through at(row, column).
std::vector<int> Row(const WeightTable& t, int row) {
  std::vector<int> out;
  for (int c = 0; c < t.size; ++c) out.push_back(t.at(row, c));
  return out;
}

// Cells other than zero, as (column offset, row offset, weight).
struct Cell {
  // dc and dr are offsets from the centre cell. The defaulted equality lets std::find and
  // whole-vector comparisons match cells.
  int dc, dr, w;
  friend bool operator==(const Cell&, const Cell&) = default;
};
// Scans rows top to bottom and columns left to right, so expected cell lists must follow that
// order. c is the centre index, 5 for an 11-cell side.
std::vector<Cell> Cells(const WeightTable& t) {
  std::vector<Cell> out;
  const int c = (t.size - 1) / 2;
  for (int r = 0; r < t.size; ++r)
    for (int col = 0; col < t.size; ++col)
      if (t.at(r, col) != 0) out.push_back({col - c, r - c, t.at(r, col)});
  return out;
}

bool Symmetric(const WeightTable& t) {
  for (int r = 0; r < t.size; ++r)
    for (int c = 0; c < t.size; ++c) {
      const int m = t.size - 1;
      // m is the last index: a cell must equal its top-bottom mirror, its left-right mirror and
      // its transpose.
      if (t.at(r, c) != t.at(m - r, c) || t.at(r, c) != t.at(r, m - c) || t.at(r, c) != t.at(c, r)) return false;
    }
  return true;
}

}  // namespace

// Each level's side is 2 * level + 1, and its divisor must equal the sum of all cells, so the
// weights normalise to one.
TEST(WeightTables, PyramidLevelsMatchTheirStatedRowsAndDivisors) {
  struct Case {
    int level, size, divisor;
    std::vector<int> first, centre;
  };
  const Case cases[] = {
      {1, 3, 64, {7, 7, 7}, {7, 8, 7}},
      {2, 5, 156, {5, 6, 6, 6, 5}, {6, 7, 8, 7, 6}},
      {3, 7, 264, {4, 4, 5, 5, 5, 4, 4}, {5, 6, 7, 8, 7, 6, 5}},
      {4, 9, 376, {2, 3, 4, 4, 4, 4, 4, 3, 2}, {4, 5, 6, 7, 8, 7, 6, 5, 4}},
      {5, 11, 472, {1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1}, {3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const WeightTable t = kp::tables::PyramidTable(c.level);
    EXPECT_EQ(t.size, c.size);
    EXPECT_EQ(t.divisor, c.divisor);
    EXPECT_EQ(t.Sum(), c.divisor);
    EXPECT_EQ(Row(t, 0), c.first);
    // Integer halving of an odd side gives the centre row, for example 11 / 2 = 5.
    EXPECT_EQ(Row(t, c.size / 2), c.centre);
    EXPECT_TRUE(Symmetric(t));
  }
  // Levels 0 and 6 lie outside 1 to 5 and must give a table IsUsable rejects.
  for (int level : {0, 6}) EXPECT_FALSE(kp::tables::IsUsable(kp::tables::PyramidTable(level)));
}

TEST(WeightTables, PyramidKernel11RowsAsListed) {
  const std::vector<std::vector<int>> rows = {
      {1, 2, 2, 3, 3, 3, 3, 3, 2, 2, 1}, {2, 2, 3, 4, 4, 4, 4, 4, 3, 2, 2}, {2, 3, 4, 4, 5, 5, 5, 4, 4, 3, 2},
      {3, 4, 4, 5, 6, 6, 6, 5, 4, 4, 3}, {3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3}, {3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3}};
  const WeightTable t = kp::tables::PyramidKernel11();
  EXPECT_EQ(t.divisor, 472);
  for (int r = 0; r <= 5; ++r) EXPECT_EQ(Row(t, r), rows[r]) << "row " << r;
  // Row r for r from 6 to 10 must equal row 10 - r, mirroring the upper half about row 5.
  for (int r = 6; r <= 10; ++r) EXPECT_EQ(Row(t, r), rows[10 - r]) << "row " << r;
}

TEST(WeightTables, SharpenCentreAndDivisorByLevel) {
  for (int level = 1; level <= 5; ++level) {
    const WeightTable t = kp::tables::SharpenTable(level);
    EXPECT_EQ(t.size, 3);
    // The centre falls as the level rises while the other eight cells total -8 at every level.
    // Level 1 gives 13 - 8 = 5 and level 5 gives 9 - 8 = 1, the divisor in each case.
    EXPECT_EQ(t.at(1, 1), 14 - level);
    EXPECT_EQ(t.divisor, 6 - level);
    EXPECT_EQ(t.Sum(), t.divisor);
    EXPECT_EQ(t.at(0, 0), -1);
  }
}

// Each step is an 11 x 11 line of 11 cells with 3 at its ends and 8 at the centre, summing to 58.
TEST(WeightTables, FlowLinesRunThroughTheCentreAtEachAngle) {
  // (column offset, row offset) of the cell at the line's first end.
  struct Case {
    int step;
    Cell firstEnd, nearCentre;
  };
  const Case cases[] = {
      {1, {-5, 0, 3}, {-1, 0, 7}},  {2, {-5, -2, 3}, {-2, -1, 6}}, {3, {-5, -5, 3}, {-1, -1, 7}},
      {4, {-2, -5, 3}, {-1, -2, 6}}, {5, {0, -5, 3}, {0, -1, 7}},   {6, {2, -5, 3}, {1, -2, 6}},
      {7, {-5, 5, 3}, {-1, 1, 7}},  {8, {-5, 2, 3}, {-2, 1, 6}},   {9, {-5, 0, 3}, {-1, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const WeightTable t = kp::tables::FlowLineTable(c.step);
    EXPECT_EQ(t.size, 11);
    EXPECT_EQ(t.divisor, 58);
    EXPECT_EQ(t.Sum(), 58);
    const std::vector<Cell> cells = Cells(t);
    EXPECT_EQ(cells.size(), 11u);
    EXPECT_EQ(t.at(5, 5), 8);
    EXPECT_NE(std::find(cells.begin(), cells.end(), c.firstEnd), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), c.nearCentre), cells.end());
  }
  // Step 9 repeats step 1 cell for cell.
  EXPECT_EQ(kp::tables::FlowLineTable(1).weights, kp::tables::FlowLineTable(9).weights);
}

TEST(WeightTables, LegacyTablesHaveTheirStatedCellsAndDivisors) {
  const WeightTable disc = kp::tables::DiscTable9();
  EXPECT_EQ(disc.Sum(), 57);
  EXPECT_EQ(disc.divisor, 57);
  EXPECT_EQ(Row(disc, 0), (std::vector<int>{0, 0, 0, 1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(Row(disc, 6), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 0}));

  const std::vector<std::vector<Cell>> shakeCells = {
      {{-5, 0, 1}, {5, 0, 1}},
      {{0, -5, 1}, {0, 5, 1}},
      {{-5, -5, 1}, {5, 5, 1}},
      {{5, -5, 1}, {-5, 5, 1}},
      {{-5, -5, 1}, {5, -5, 1}, {-5, 5, 1}, {5, 5, 1}},
      {{0, -5, 1}, {-5, 0, 1}, {5, 0, 1}, {0, 5, 1}},
  };
  // The six directions place weight 1 at distance 5 from the centre: a horizontal pair, a vertical
  // pair, the two diagonal pairs, the four corners and the four axis points.
  for (int direction = 0; direction <= 5; ++direction) {
    const WeightTable t = kp::tables::ShakeTable(direction);
    EXPECT_EQ(Cells(t), shakeCells[direction]) << "direction " << direction;
    EXPECT_EQ(t.divisor, t.Sum());
    EXPECT_EQ(t.at(5, 5), 0) << "the pixel itself has weight 0";
  }
  // Direction 6 is out of range and gives an unusable table.
  EXPECT_FALSE(kp::tables::IsUsable(kp::tables::ShakeTable(6)));

  const WeightTable outline = kp::tables::OutlineTable7();
  // A centre of 24 and a zero sum mean the other 24 non-zero cells total -24. A divisor of 1 keeps
  // the zero-sum result unscaled.
  EXPECT_EQ(outline.Sum(), 0);
  EXPECT_EQ(outline.divisor, 1);
  EXPECT_EQ(Cells(outline).size(), 25u);
  EXPECT_EQ(outline.at(3, 3), 24);

  for (int divisor : {10, 21}) {
    const WeightTable mesh = kp::tables::MeshTable11(divisor);
    // The cells always sum to 21, while the divisor is stored exactly as requested.
    EXPECT_EQ(mesh.Sum(), 21);
    EXPECT_EQ(mesh.divisor, divisor);
  }

  const WeightTable a = kp::tables::VerticalEdgeTable11();
  EXPECT_EQ(Row(a, 7), (std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  const std::vector<std::vector<int>> bRows = {{-1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, -1, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
                                               {1, -1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, -1, 0}, {0, 0, 0, 0, 0, 0, 0},
                                               {0, 1, -1, 0, 0, 0, 0}};
  const WeightTable b = kp::tables::VerticalEdgeTable7();
  for (int r = 0; r < 7; ++r) EXPECT_EQ(Row(b, r), bRows[r]) << "row " << r;

  const WeightTable corner = kp::tables::CornerTable7();
  // Four corner cells at distance 3 weigh 1 each and the centre weighs -4, so the table sums to
  // zero.
  EXPECT_EQ((std::vector<Cell>{{-3, -3, 1}, {3, -3, 1}, {0, 0, -4}, {-3, 3, 1}, {3, 3, 1}}), Cells(corner));
}

TEST(WeightTables, FocusKernelsSumToTheirDivisors) {
  const int divisors[] = {116, 256, 473, 818, 1355};
  for (int strength = 1; strength <= 5; ++strength) {
    const WeightTable t = kp::tables::FocusTable(strength);
    // Side 2 * strength + 1, and the divisor rises with strength from 116 to 1355.
    EXPECT_EQ(t.size, 2 * strength + 1);
    EXPECT_EQ(t.divisor, divisors[strength - 1]);
    EXPECT_EQ(t.Sum(), t.divisor);
    EXPECT_TRUE(Symmetric(t));
  }
  // Row 5 is the centre row of the 11-cell strength-5 table and peaks at 55.
  EXPECT_EQ(Row(kp::tables::FocusTable(5), 5), (std::vector<int>{7, 12, 17, 25, 35, 55, 35, 25, 17, 12, 7}));
  EXPECT_EQ(Row(kp::tables::FocusTable(4), 1), (std::vector<int>{1, 5, 7, 10, 12, 10, 7, 5, 1}));
  EXPECT_EQ(Row(kp::tables::FocusTable(3), 3), (std::vector<int>{7, 15, 25, 45, 25, 15, 7}));
  EXPECT_EQ(Row(kp::tables::FocusTable(2), 2), (std::vector<int>{10, 20, 40, 20, 10}));
  EXPECT_FALSE(kp::tables::IsUsable(kp::tables::FocusTable(0)));
}

TEST(WeightTables, DitherMatrixAndWeaveCodes) {
  EXPECT_EQ(kp::tables::BayerMatrix4x4(),
            (std::array<int, 16>{0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80}));
  EXPECT_EQ(kp::tables::kBayerSide, 4);
  // The codes are a permutation of 1 to 12, indexed by pattern.
  const int codes[12] = {5, 4, 10, 9, 2, 3, 7, 8, 1, 6, 11, 12};
  for (int pattern = 0; pattern < 12; ++pattern) {
    const auto code = kp::tables::WeaveCodeFor(pattern);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->code, codes[pattern]);
    // Only patterns 8 and 9 use a shading factor other than 0.1.
    EXPECT_EQ(code->shadingFactor, pattern == 8 || pattern == 9 ? 0.00392156862745098 : 0.1);
  }
  // Patterns outside 0 to 11 give an empty optional.
  EXPECT_FALSE(kp::tables::WeaveCodeFor(-1));
  EXPECT_FALSE(kp::tables::WeaveCodeFor(12));
}

// The grid's top-left weight reads the pixel five rows above and five
// columns to the left: the table's first row weighs the lowest picture row.
TEST(WeightTables, CustomGridTopRowWeighsThePictureAbove) {
  kptest::FakeHost host;
  // 121 is 11 x 11 cells in row order, so grid[0] is the top-left.
  std::array<int, 121> grid{};
  grid[0] = 1;
  const WeightTable t = kp::tables::CustomGridTable(grid, 1);
  // The grid's first row is stored as the table's last row, 10.
  EXPECT_EQ(t.at(10, 0), 1);
  // In a 13 x 12 picture, the full 11 x 11 window fits only at rows 5 to 6 and columns 5 to 7,
  // which are the pixels the loop checks.
  const int w = 13, h = 12;
  auto colour = [](int x, int row) { return Rgb{BYTE(x * 10), BYTE(row * 10), 7}; };
  auto img = kptest::WithSource(w, h, colour);
  img->Convolve(t.data(), t.size, t.divisor);
  // Buffer row + 5 lies five picture rows higher.
  for (int row = 5; row < h - 5; ++row)
    for (int x = 5; x < w - 5; ++x) EXPECT_EQ(GetPixel(img->pixels, w, x, row), colour(x - 5, row + 5));

  // Index 60 is row 5, column 5 of the 11-cell grid, the centre.
  std::array<int, 121> narrow{};
  narrow[60] = 70000;  // kept as its low 16 bits
  EXPECT_EQ(kp::tables::CustomGridTable(narrow, 3).at(5, 5), static_cast<short>(70000));
}
