/*
 * Converts a point list from picture rows counted from the top to buffer rows counted from the
 * bottom. It then builds the polygon region and bounding box from the converted points.
 */
#include "model/outline.h"

#include <algorithm>
#include <climits>

namespace kp {

namespace {

int FlipRow(int y, int height) {
  // Working in long long keeps height - 1 - y from overflowing int. For example height 100 and y 0
  // gives 99.
  const long long flipped = static_cast<long long>(height) - 1 - y;
  return static_cast<int>(std::clamp<long long>(flipped, INT_MIN, INT_MAX));
}

std::vector<POINT> Flipped(const std::vector<POINT>& points, int height) {
  std::vector<POINT> flipped;
  flipped.reserve(points.size());
  for (const POINT& p : points) flipped.push_back({p.x, FlipRow(p.y, height)});
  return flipped;
}

}  // namespace

RECT BoundingBox(const std::vector<POINT>& points) {
  // All-zero box for an empty list; otherwise the first point seeds all four sides.
  if (points.empty()) return RECT{};
  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const POINT& p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return box;
}

BufferOutline::BufferOutline(const std::vector<POINT>& picturePoints, int height)
    : points(Flipped(picturePoints, height)), region(points), box(BoundingBox(points)) {}

}  // namespace kp
