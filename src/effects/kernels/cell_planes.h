// Cell effects that the kernels and the dialog previews compute alike: the
// square-pyramid faces and the hexagon patterns. Both work on rows as stored,
// so the kernels pass their buffer rows (counted from the bottom) and the
// previews their crop rows (counted from the top); only the light table
// depends on that direction.
#pragma once

#include "platform/types.h"

namespace kp::kernel {

// Source and destination of one size and stride, not overlapping.
struct PlanePair {
  const BYTE* src;
  BYTE* dst;
  int width;
  int height;
  int stride;
};

// ---- square pyramid ----------------------------------------------------------

// False for sizes that give no lattice (heights below 2 never advance a block
// row) or whose work buffers or apex lie beyond the largest picture.
bool PyramidUsable(int blockWidth, int blockHeight, int apexX, int apexRow);

// Diamond blocks in rows half a block apart, each cut into four faces at the
// apex (apexX, apexRow from the block's first row); each face's pixels sorted
// per channel and laid back. stepRows takes a row step per block row.
void PyramidFaces(const PlanePair& plane, int blockWidth, int blockHeight, int apexX, int apexRow, bool stepRows);

// ---- hexagon patterns --------------------------------------------------------

enum class HexPattern { Disc, Sphere, Raised, SphereFigured, DiscFigured };

struct HexPatternArgs {
  int spacing;
  int shading;
  int brightness;
  double radiusRatio;
  BYTE red, green, blue;
  int lightPosition;  // 0 the centre, 1..6 a triangle of the cell
};

// Which rows the light positions are named for: "左上" and "上" lie toward
// the first rows when rows run top-down, toward the last ones otherwise.
enum class RowOrder { BottomUp, TopDown };

// False for spacings without a lattice and light positions without a point.
bool HexPatternUsable(const HexPatternArgs& a);

// The cells of the honeycomb, painted from the source: mean colours and
// background colour into dst, or the lit and raised figures in place on dst
// (which then starts as a copy of the source).
void HexagonPattern(const PlanePair& plane, HexPattern kind, const HexPatternArgs& a, RowOrder order,
                    bool stepRows);

}  // namespace kp::kernel
