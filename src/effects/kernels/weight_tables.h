// The weight tables the effect commands hand to the square convolutions,
// built once here so that every command takes the same table.
//
// Layout of every table: row r, column c weighs the pixel c - (K-1)/2
// columns to the right and r - (K-1)/2 rows above the pixel computed, rows
// counted in the layers' bottom-up order. So the first row handed to a
// convolution weighs the LOWEST picture row of the neighbourhood. Tables a
// user sees top row first (the custom grid) are turned over here.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "effects/kernels/dither_matrix.h"

namespace kp::tables {

inline constexpr int kMaxSize = 11;

struct WeightTable {
  int size = 0;  // K, odd, 1..11
  int divisor = 1;
  std::array<short, kMaxSize * kMaxSize> weights{};  // K x K used, row by row

  const short* data() const { return weights.data(); }
  short& at(int row, int column) { return weights[static_cast<std::size_t>(row * size + column)]; }
  short at(int row, int column) const { return weights[static_cast<std::size_t>(row * size + column)]; }
  // The sum of the K x K weights.
  int Sum() const;
};

// Pyramid blur of level 1..5 (K = 2 level + 1): 8 - distance from the centre,
// rounded; divisor the sum (64, 156, 264, 376, 472).
WeightTable PyramidTable(int level);
// The 11 x 11 pyramid, divisor 472.
WeightTable PyramidKernel11();

// Sharpen of level 1..5: 3 x 3, -1 around a centre of 14 - level, divisor 6 - level.
WeightTable SharpenTable(int level);

// Flowing blur of angle step 1..9: an 11-cell line through the centre
// weighing 3..8..3, divisor 58.
WeightTable FlowLineTable(int step);

// A table written top row first as a user sees it, rows turned over into
// the layout above (and back).
WeightTable TurnedOver(const WeightTable& table);

// The user's 11 x 11 grid (row-major, top row first as shown) with its rows
// turned over and each weight narrowed to 16 bits.
WeightTable CustomGridTable(std::span<const int, 121> grid, int divisor);

// Legacy tables: the 9 x 9 disc (divisor 57); the 11 x 11 shake taps of
// direction 0..5 (divisor the tap count); the 7 x 7 outline (divisor 1); the
// 11 x 11 mesh of both diagonals with the divisor given; the vertical-edge
// pair (11 x 11, and the 7 x 7 that reads A's first 49 values); the 7 x 7
// corner table.
WeightTable DiscTable9();
WeightTable ShakeTable(int direction);
WeightTable OutlineTable7();
WeightTable MeshTable11(int divisor);
WeightTable VerticalEdgeTable11();
WeightTable VerticalEdgeTable7();
WeightTable CornerTable7();

// Focus correction of strength 1..5 (K = 2 strength + 1); divisor the sum
// (116, 256, 473, 818, 1355).
WeightTable FocusTable(int strength);

// Out-of-range levels, steps, directions and strengths give an empty table
// (size 0), which no convolution accepts.
inline bool IsUsable(const WeightTable& t) { return t.size >= 1 && t.size % 2 == 1 && t.divisor != 0; }

// The ordered-dither thresholds and their side.
using kp::kernel::BayerMatrix4x4;
inline constexpr int kBayerSide = 4;

// The weave kernel's pattern code and shading factor for the radio index
// 0..11 of the weave dialog; nothing for any other index.
struct WeaveCode {
  int code;
  double shadingFactor;
};
std::optional<WeaveCode> WeaveCodeFor(int pattern);

}  // namespace kp::tables
