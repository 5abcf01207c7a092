// Polygon region with the even-odd (alternate) fill rule.
//
// Sampling rule: pixel (x, y) belongs to the region when the point
// (x + 0.5, y + 0.5) lies inside the polygon by the even-odd rule; a pixel
// centre exactly on an edge belongs to the span that starts there and not to
// the one that ends there. So a rectangle with integer corners covers exactly
// [left, right) x [top, bottom), collinear points cover nothing, and two
// polygons sharing an edge cover each pixel along it exactly once.
//
// Vertices are integers; all arithmetic is exact (points may lie far outside
// the picture).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace kp {

struct Span {
  std::int64_t begin;  // first pixel column
  std::int64_t end;    // one past the last
};

class PolygonRegion {
 public:
  struct Edge {
    std::int64_t x0, y0, x1, y1;  // y0 < y1
  };
  // First pixel column whose centre is at or right of the edge's crossing of
  // row y's centre line (y0 <= y < y1).
  static std::int64_t FirstColumnAtOrRight(const Edge& e, std::int64_t y);

  PolygonRegion() = default;
  explicit PolygonRegion(const std::vector<POINT>& points);
  PolygonRegion(const POINT* points, int count);

  // True when no pixel of [x0, x1) x [y0, y1) belongs to the region.
  bool IsEmptyWithin(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;
  bool Contains(std::int64_t x, std::int64_t y) const;

  // Rows [Top(), Bottom()) are the only ones that can hold pixels.
  std::int64_t Top() const { return top_; }
  std::int64_t Bottom() const { return bottom_; }

  // Spans of row y in increasing order, disjoint and non-empty (replaces out).
  void RowSpans(std::int64_t y, std::vector<Span>& out) const;

  // Calls f(begin, end) for each span of row y clipped to [x0, x1), in
  // increasing order; spans is scratch space.
  template <class F>
  void ForEachSpanInRow(std::int64_t y, std::int64_t x0, std::int64_t x1, std::vector<Span>& spans, F&& f) const {
    if (x0 >= x1 || y < top_ || y >= bottom_) return;
    RowSpans(y, spans);
    for (const Span& s : spans) {
      const std::int64_t b = s.begin > x0 ? s.begin : x0;
      const std::int64_t e = s.end < x1 ? s.end : x1;
      if (b < e) f(b, e);
    }
  }

  // Calls f(row, begin, end) for every span clipped to [x0, x1) x [y0, y1),
  // rows in increasing order.
  template <class F>
  void ForEachSpan(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, F&& f) const {
    std::vector<Span> spans;
    const std::int64_t rb = y0 > top_ ? y0 : top_;
    const std::int64_t re = y1 < bottom_ ? y1 : bottom_;
    for (std::int64_t y = rb; y < re; ++y) {
      RowSpans(y, spans);
      for (const Span& s : spans) {
        const std::int64_t b = s.begin > x0 ? s.begin : x0;
        const std::int64_t e = s.end < x1 ? s.end : x1;
        if (b < e) f(y, b, e);
      }
    }
  }

 private:
  void Build(const POINT* points, int count);

  std::vector<Edge> edges_;  // non-horizontal edges, sorted by y0
  std::int64_t top_ = 0;
  std::int64_t bottom_ = 0;
};

// The same membership rule for one point, without building a region:
// vertices (xs[i], ys[i]) in order, count of them.
bool PolygonContainsPoint(const std::int64_t* xs, const std::int64_t* ys, int count, std::int64_t x, std::int64_t y);

}  // namespace kp
