/*
 * Turns an integer polygon into per-row pixel spans under the even-odd rule. Build keeps only the
 * non-horizontal edges, each pointing downward and sorted by top row, and records the row range
 * they cover. Each query takes one row and finds, through FirstColumnAtOrRight, where every edge
 * spanning that row crosses the row's centre line as a pixel column. It then pairs or counts those
 * columns.
 */
#include "platform/region.h"

#include <algorithm>

namespace kp {

namespace {

using i128 = __int128;

// Floor and ceiling of a / b for b > 0.
i128 FloorDiv(i128 a, i128 b) {
  // Division truncates toward zero, so a negative quotient with a remainder comes out one too
  // high: -7 / 2 gives -3, which is floored to -4.
  i128 q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}
i128 CeilDiv(i128 a, i128 b) { return -FloorDiv(-a, b); }

}  // namespace

PolygonRegion::PolygonRegion(const std::vector<POINT>& points) {
  Build(points.data(), static_cast<int>(points.size()));
}

PolygonRegion::PolygonRegion(const POINT* points, int count) { Build(points, count); }

void PolygonRegion::Build(const POINT* points, int count) {
  edges_.clear();
  top_ = bottom_ = 0;
  // With fewer than three points there are no edges and top equals bottom, so every query finds
  // nothing.
  if (count < 3) return;
  bool first = true;
  for (int i = 0; i < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % count];
    // A horizontal edge never crosses a row's centre line, so it adds no crossing.
    if (a.y == b.y) continue;
    Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y} : Edge{b.x, b.y, a.x, a.y};
    edges_.push_back(e);
    if (first || e.y0 < top_) top_ = e.y0;
    if (first || e.y1 > bottom_) bottom_ = e.y1;
    first = false;
  }
  // Sorting by y0 lets the row loops stop at the first edge that starts below the row.
  std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });
}

namespace {

constexpr std::int64_t kSmall = std::int64_t{1} << 28;
bool Small(std::int64_t v) { return v > -kSmall && v < kSmall; }

std::int64_t FloorDiv64(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}

}  // namespace

std::int64_t PolygonRegion::FirstColumnAtOrRight(const Edge& e, std::int64_t y) {
  // With every value below 2^28 in magnitude, 2n stays under 2^61, so 64 bits suffice; anything
  // larger goes to 128-bit arithmetic.
  if (Small(e.x0) && Small(e.x1) && Small(e.y0) && Small(e.y1) && Small(y)) {
    // Picture-sized coordinates: every intermediate fits in 64 bits.
    const std::int64_t d = 2 * (e.y1 - e.y0);
    const std::int64_t n = e.x0 * d + (2 * y + 1 - 2 * e.y0) * (e.x1 - e.x0);
    // For edge (0,0)-(4,4) at row 1: d = 8 and n = 12, so the crossing is at 1.5. ceil(16 / 16)
    // gives column 1, whose centre lies exactly on the crossing.
    return -FloorDiv64(-(2 * n - d), 2 * d);
  }
  // Crossing at yc = y + 1/2: xc = x0 + (2y + 1 - 2y0)(x1 - x0) / (2(y1 - y0)).
  // The smallest column x with x + 1/2 >= xc is ceil((2N - D) / (2D)) where
  // xc = N / D, D = 2(y1 - y0) > 0.
  const i128 d = static_cast<i128>(2) * (e.y1 - e.y0);
  const i128 n = static_cast<i128>(e.x0) * d + (static_cast<i128>(2) * y + 1 - static_cast<i128>(2) * e.y0) * (e.x1 - e.x0);
  return static_cast<std::int64_t>(CeilDiv(2 * n - d, 2 * d));
}

void PolygonRegion::RowSpans(std::int64_t y, std::vector<Span>& out) const {
  out.clear();
  if (y < top_ || y >= bottom_) return;
  thread_local std::vector<std::int64_t> xs;
  xs.clear();
  for (const Edge& e : edges_) {
    if (e.y0 > y) break;
    // Half-open in y: the centre line y + 1/2 never meets an integer vertex.
    if (y < e.y1) xs.push_back(FirstColumnAtOrRight(e, y));
  }
  std::sort(xs.begin(), xs.end());
  // The sorted crossings pair up under the even-odd rule. An equal pair covers nothing, and a span
  // that begins where the previous one ended extends it, so crossings 2, 5, 5, 8 give the single
  // span [2, 8).
  for (size_t i = 0; i + 1 < xs.size(); i += 2) {
    if (xs[i] < xs[i + 1]) {
      if (!out.empty() && out.back().end == xs[i]) {
        out.back().end = xs[i + 1];
      } else {
        out.push_back({xs[i], xs[i + 1]});
      }
    }
  }
}

bool PolygonRegion::IsEmptyWithin(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
  bool empty = true;
  // Stops at the first row that has a pixel.
  const std::int64_t rb = std::max(y0, top_);
  const std::int64_t re = std::min(y1, bottom_);
  std::vector<Span> spans;
  // Rows outside [top_, bottom_) hold no pixels, so only the clamped range is scanned.
  for (std::int64_t y = rb; y < re && empty; ++y) {
    RowSpans(y, spans);
    for (const Span& s : spans) {
      if (std::max(s.begin, x0) < std::min(s.end, x1)) {
        empty = false;
        break;
      }
    }
  }
  return empty;
}

bool PolygonRegion::Contains(std::int64_t x, std::int64_t y) const {
  if (y < top_ || y >= bottom_) return false;
  int count = 0;
  for (const Edge& e : edges_) {
    if (e.y0 > y) break;
    // A crossing at or left of pixel x's centre counts, and an odd count puts the pixel inside.
    if (y < e.y1 && FirstColumnAtOrRight(e, y) <= x) ++count;
  }
  return (count & 1) != 0;
}

}  // namespace kp

namespace kp {

bool PolygonContainsPoint(const std::int64_t* xs, const std::int64_t* ys, int count, std::int64_t x, std::int64_t y) {
  if (count < 3) return false;
  int crossings = 0;
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    // Each edge is oriented and tested on the fly, which gives Contains' answer without storing or
    // sorting edges.
    if (ys[i] == ys[j]) continue;
    const PolygonRegion::Edge e = ys[i] < ys[j] ? PolygonRegion::Edge{xs[i], ys[i], xs[j], ys[j]}
                                                : PolygonRegion::Edge{xs[j], ys[j], xs[i], ys[i]};
    if (e.y0 <= y && y < e.y1 && PolygonRegion::FirstColumnAtOrRight(e, y) <= x) ++crossings;
  }
  return (crossings & 1) != 0;
}

}  // namespace kp
