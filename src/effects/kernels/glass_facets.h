// The glass effects' block rows and facet pair, shared by the kernels and the
// previews: the numbers are the same whether rows run up or down.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace kp::glass {

enum class Facet { Triangle, Diamond, Hexagon };

struct Rows {
  std::int64_t entriesPerCell;    // entries = this x block width x block height
  std::int64_t firstR, stepR;     // block rows firstR, firstR + stepR, ...
  std::int64_t gatherFrom, gatherRows;  // gather rows R + gatherFrom, ... (gatherRows of them)
  std::int64_t writeRows;         // layout rows R, ... (writeRows of them)
};

inline Rows RowsOf(Facet f, std::int64_t b) {
  switch (f) {
    case Facet::Triangle: return {2, 0, b, 0, b, b};
    case Facet::Diamond: return {4, -b, b, -2 * b, 2 * b, b + b / 2};
    case Facet::Hexagon: break;
  }
  return {4, -(b / 3), (4 * b) / 3 - 1, -b, 2 * b, b + (2 * b) / 3};
}

// A hexagon block height below 2 gives a row step of 0.
inline bool UsableSize(Facet f, std::int64_t a, std::int64_t b) {
  return a >= 1 && b >= (f == Facet::Hexagon ? 2 : 1);
}

using Polygon = std::vector<POINT>;

// The block's two facets at anchor (0, 0): the first takes the sorted colours
// rising, the second falling. Blocks differ only in place.
inline std::pair<Polygon, Polygon> FacetsOf(Facet f, std::int64_t a64, std::int64_t b64) {
  const int a = static_cast<int>(a64), b = static_cast<int>(b64);
  switch (f) {
    case Facet::Triangle:
      return {{{0, 0}, {a, 0}, {a / 2, b}}, {{0, 0}, {a / 2, b}, {-(a / 2), b}}};
    case Facet::Diamond:
      return {{{a / 2, 0}, {a, b / 2}, {a / 2, b}, {0, b / 2}},
              {{0, b / 2}, {a / 2, b}, {0, b + b / 2}, {-(a / 2), b}}};
    case Facet::Hexagon: break;
  }
  Polygon hex = {{a / 2, 0}, {a, b / 3}, {a, (2 * b) / 3}, {a / 2, b}, {0, (2 * b) / 3}, {0, b / 3}};
  Polygon moved = hex;
  for (POINT& p : moved) p = POINT{p.x - a / 2, p.y + (2 * b) / 3};
  return {hex, moved};
}

}  // namespace kp::glass
