/*
 * Builds the fixed convolution weight tables as WeightTable values, each a square of odd side up
 * to 11 stored row by row in a 121-entry array. Every builder starts from Empty, which sets side
 * and divisor, then writes cells either by row and column or through SetAt, which addresses them
 * by offset from the centre. Tables whose divisor is the weight sum read it from Sum after
 * filling, so the divisor always matches the weights written. The level, step, direction and
 * strength builders return a default table of size 0 outside their ranges.
 */
#include "effects/kernels/weight_tables.h"

#include <cmath>
#include <cstdlib>

namespace kp::tables {

namespace {

// The weights start at zero from the array's value initialisation, so builders write only the
// nonzero cells.
WeightTable Empty(int size, int divisor) {
  WeightTable t;
  t.size = size;
  t.divisor = divisor;
  return t;
}

// Cell at column offset dc and row offset dr (positive = higher up).
void SetAt(WeightTable& t, int dc, int dr, int weight) {
  // Centre index; for an 11-wide table c = 5, so SetAt(t, -5, 0, w) writes row 5, column 0.
  const int c = (t.size - 1) / 2;
  t.at(c + dr, c + dc) = static_cast<short>(weight);
}

// A table symmetric in both directions from its lower-left quadrant
// (rows and columns 0 .. centre).
template <int Q>
WeightTable FromQuadrant(const int (&q)[Q][Q]) {
  // Mirroring maps index r to r below Q and to size - 1 - r above it; e.g. Q = 2 gives size 3, and
  // row 2 reads quadrant row 0.
  WeightTable t = Empty(2 * Q - 1, 1);
  for (int r = 0; r < t.size; ++r)
    for (int c = 0; c < t.size; ++c) {
      const int qr = r < Q ? r : t.size - 1 - r;
      const int qc = c < Q ? c : t.size - 1 - c;
      t.at(r, c) = static_cast<short>(q[qr][qc]);
    }
  // For the 3 x 3 focus quadrant {10, 14}, {14, 20} this gives 4 x 10 + 4 x 14 + 20 = 116.
  t.divisor = t.Sum();
  return t;
}

}  // namespace

int WeightTable::Sum() const {
  int sum = 0;
  // An empty table (size 0) sums to 0.
  for (int i = 0; i < size * size; ++i) sum += weights[static_cast<std::size_t>(i)];
  return sum;
}

WeightTable PyramidTable(int level) {
  if (level < 1 || level > 5) return {};
  WeightTable t = Empty(2 * level + 1, 1);
  // Level 1 example: the centre is 8, the four axis cells are 7, and the diagonals round 8 - 1.414
  // to 7, so the divisor is 8 + 8 x 7 = 64.
  for (int dr = -level; dr <= level; ++dr)
    for (int dc = -level; dc <= level; ++dc)
      SetAt(t, dc, dr, static_cast<int>(std::lround(8.0 - std::sqrt(static_cast<double>(dr * dr + dc * dc)))));
  t.divisor = t.Sum();
  return t;
}

WeightTable PyramidKernel11() { return PyramidTable(5); }

WeightTable SharpenTable(int level) {
  if (level < 1 || level > 5) return {};
  // For every level the weights sum to (14 - level) - 8 = 6 - level, the divisor, so a flat area
  // keeps its value.
  WeightTable t = Empty(3, 6 - level);
  for (int i = 0; i < 9; ++i) t.weights[static_cast<std::size_t>(i)] = -1;
  t.at(1, 1) = static_cast<short>(14 - level);
  return t;
}

WeightTable FlowLineTable(int step) {
  if (step < 1 || step > 9) return {};
  // Offsets across the line for the steps between the axes and diagonals.
  static constexpr int kRise[11] = {-2, -2, -1, -1, 0, 0, 0, 1, 1, 2, 2};
  WeightTable t = Empty(11, 58);
  for (int i = 0; i < 11; ++i) {
    const int d = i - 5;
    // w runs 3..8..3 along d = -5..5 and sums to 58, the fixed divisor.
    const int w = 8 - std::abs(d);
    // Steps 1 and 9 share the horizontal line, step 5 is vertical, and steps 3 and 7 are the two
    // diagonals. The even steps tilt by kRise, whose entries are antisymmetric about index 5, so
    // every line passes through the centre.
    switch (step) {
      case 1:
      case 9: SetAt(t, d, 0, w); break;
      case 2: SetAt(t, d, kRise[i], w); break;
      case 3: SetAt(t, d, d, w); break;
      case 4: SetAt(t, kRise[i], d, w); break;
      case 5: SetAt(t, 0, d, w); break;
      case 6: SetAt(t, -kRise[i], d, w); break;
      case 7: SetAt(t, d, -d, w); break;
      case 8: SetAt(t, d, -kRise[i], w); break;
    }
  }
  return t;
}

WeightTable TurnedOver(const WeightTable& table) {
  // Size and divisor come with the copy. Rows are read from the untouched input, so row r of the
  // result is input row size - 1 - r, and turning a table twice restores it.
  WeightTable t = table;
  for (int r = 0; r < t.size; ++r)
    for (int c = 0; c < t.size; ++c) t.at(r, c) = table.at(t.size - 1 - r, c);
  return t;
}

WeightTable CustomGridTable(std::span<const int, 121> grid, int divisor) {
  WeightTable shown = Empty(11, divisor);
  // Each int is narrowed by static_cast<short> before the rows are turned.
  for (int i = 0; i < 121; ++i) shown.weights[static_cast<std::size_t>(i)] = static_cast<short>(grid[static_cast<std::size_t>(i)]);
  return TurnedOver(shown);
}

WeightTable DiscTable9() {
  static constexpr int kFirst[9] = {3, 2, 1, 0, 0, 0, 1, 2, 3};
  WeightTable t = Empty(9, 57);
  // Row r fills columns kFirst[r] .. 8 - kFirst[r]: 3 + 5 + 7 + 9 + 9 + 9 + 7 + 5 + 3 = 57 cells,
  // the divisor.
  for (int r = 0; r < 9; ++r)
    for (int c = kFirst[r]; c <= 8 - kFirst[r]; ++c) t.at(r, c) = 1;
  return t;
}

WeightTable ShakeTable(int direction) {
  struct Tap {
    int row, column;
  };
  static constexpr Tap kTaps[6][4] = {
      {{5, 0}, {5, 10}},
      {{0, 5}, {10, 5}},
      {{0, 0}, {10, 10}},
      {{0, 10}, {10, 0}},
      {{0, 0}, {0, 10}, {10, 0}, {10, 10}},
      {{0, 5}, {5, 0}, {5, 10}, {10, 5}},
  };
  if (direction < 0 || direction > 5) return {};
  // Directions 0..3 use two taps and 4..5 use four. The trailing kTaps entries of the two-tap rows
  // are zero and are never read.
  const int taps = direction < 4 ? 2 : 4;
  WeightTable t = Empty(11, taps);
  for (int i = 0; i < taps; ++i) t.at(kTaps[direction][i].row, kTaps[direction][i].column) = 1;
  return t;
}

WeightTable OutlineTable7() {
  WeightTable t = Empty(7, 1);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      if (r == 0 || r == 6 || c == 0 || c == 6) t.at(r, c) = -1;
  // The ring has 49 - 25 = 24 cells at -1, so a centre of 24 makes the sum 0.
  t.at(3, 3) = 24;
  return t;
}

WeightTable MeshTable11(int divisor) {
  WeightTable t = Empty(11, divisor);
  for (int i = 0; i < 11; ++i) {
    // At i = 5 both writes hit the centre, so the mesh has 21 ones, not 22.
    t.at(i, i) = 1;
    t.at(i, 10 - i) = 1;
  }
  return t;
}

WeightTable VerticalEdgeTable11() {
  WeightTable t = Empty(11, 1);
  for (int r = 0; r < 11; ++r) {
    t.at(r, 0) = -1;
    // Eleven -1 weights in column 0 against eleven +1 weights in column 10 sum to 0.
    t.at(r, 10) = 1;
  }
  return t;
}

WeightTable VerticalEdgeTable7() {
  const WeightTable a = VerticalEdgeTable11();
  WeightTable t = Empty(7, 1);
  for (int i = 0; i < 49; ++i) t.weights[static_cast<std::size_t>(i)] = a.weights[static_cast<std::size_t>(i)];
  return t;
}

WeightTable CornerTable7() {
  WeightTable t = Empty(7, 1);
  t.at(0, 0) = t.at(0, 6) = t.at(6, 0) = t.at(6, 6) = 1;
  // Four corner weights of 1 and a centre of -4 sum to 0.
  t.at(3, 3) = -4;
  return t;
}

WeightTable FocusTable(int strength) {
  static constexpr int k3[2][2] = {{10, 14}, {14, 20}};
  static constexpr int k5[3][3] = {{0, 5, 10}, {5, 14, 20}, {10, 20, 40}};
  static constexpr int k7[4][4] = {{0, 2, 5, 7}, {2, 7, 10, 15}, {5, 10, 19, 25}, {7, 15, 25, 45}};
  static constexpr int k9[5][5] = {
      {0, 1, 3, 5, 7}, {1, 5, 7, 10, 12}, {3, 7, 12, 15, 20}, {5, 10, 15, 24, 30}, {7, 12, 20, 30, 50}};
  static constexpr int k11[6][6] = {{0, 1, 2, 4, 6, 7},       {1, 5, 6, 8, 10, 12},    {2, 6, 10, 12, 15, 17},
                                    {4, 8, 12, 17, 20, 25},   {6, 10, 15, 20, 29, 35}, {7, 12, 17, 25, 35, 55}};
  switch (strength) {
    // Strength s takes a quadrant of side s + 1, which gives a table of side 2s + 1 whose divisor
    // FromQuadrant sets to the sum.
    case 1: return FromQuadrant(k3);
    case 2: return FromQuadrant(k5);
    case 3: return FromQuadrant(k7);
    case 4: return FromQuadrant(k9);
    case 5: return FromQuadrant(k11);
    default: return {};
  }
}

std::optional<WeaveCode> WeaveCodeFor(int pattern) {
  static constexpr WeaveCode kCodes[12] = {
      {5, 0.1}, {4, 0.1}, {10, 0.1}, {9, 0.1}, {2, 0.1},         {3, 0.1},
      {7, 0.1}, {8, 0.1}, {1, 1.0 / 255}, {6, 1.0 / 255}, {11, 0.1}, {12, 0.1},
  };
  // Valid indices return the stored entry unchanged.
  if (pattern < 0 || pattern > 11) return std::nullopt;
  return kCodes[pattern];
}

}  // namespace kp::tables
