/*
 * Edits an outline's points while keeping the four parallel arrays (positions and red, green and
 * blue markers) the same length and aligned by index, and keeps selectedPoint on the same point
 * across inserts and deletes. The slope and intercept helpers give the normal line through one end
 * of an edge. BuildEdgeHexagon uses that line to turn one edge into a six-cornered band around it.
 * HitTestEdge widens the bands of all edges one step at a time until one of them holds the cursor.
 */
#include "model/point_set.h"

#include <algorithm>

#include "platform/numeric.h"
#include "platform/region.h"

namespace kp {

int PointSet::AddPoint(int x, int y, BYTE red, BYTE green, BYTE blue) {
  return InsertPoint(x, y, red, green, blue, Count());
}

int PointSet::InsertPoint(int x, int y, BYTE red, BYTE green, BYTE blue, int index) {
  // An out-of-range index is clamped instead of refused: -3 inserts at the front and Count() + 5
  // appends.
  index = std::clamp(index, 0, Count());
  points.insert(points.begin() + index, POINT{x, y});
  pointRed.insert(pointRed.begin() + index, red);
  pointGreen.insert(pointGreen.begin() + index, green);
  pointBlue.insert(pointBlue.begin() + index, blue);
  selectedPoint = index;
  return Count();
}

int PointSet::DeletePoint(int index) {
  // An out-of-range index changes nothing and returns the unchanged count.
  if (index < 0 || index >= Count()) return Count();
  points.erase(points.begin() + index);
  pointRed.erase(pointRed.begin() + index);
  pointGreen.erase(pointGreen.begin() + index);
  pointBlue.erase(pointBlue.begin() + index);
  // Example: with the selection at 4, deleting point 2 moves the selection to 3, which is still
  // the same point.
  if (selectedPoint == index) {
    selectedPoint = -1;
  } else if (selectedPoint > index) {
    --selectedPoint;
  }
  return Count();
}

void PointSet::SetPointPos(int index, int x, int y) {
  // Out-of-range indexes are ignored, as in SetPointColor.
  if (index >= 0 && index < Count()) points[index] = POINT{x, y};
}

void PointSet::SetPointColor(int index, BYTE red, BYTE green, BYTE blue) {
  if (index < 0 || index >= Count()) return;
  pointRed[index] = red;
  pointGreen[index] = green;
  pointBlue[index] = blue;
}

void PointSet::RemoveAllPoints() {
  points.clear();
  pointRed.clear();
  pointGreen.clear();
  pointBlue.clear();
  selectedPoint = -1;
}

int PointSet::FindNearestPoint(int index) const {
  if (index < 0 || index >= Count()) return index;
  // Wide arithmetic: points dragged far away must not overflow the squared distance.
  __int128 best = 10000000;
  int result = index;
  const POINT p = points[index];
  for (int j = 0; j < Count(); ++j) {
    if (j == index) continue;
    const __int128 dx = static_cast<std::int64_t>(p.x) - points[j].x;
    const __int128 dy = static_cast<std::int64_t>(p.y) - points[j].y;
    const __int128 d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      result = j;
    }
  }
  return result;
}

double LineSlope(int x1, int y1, int x2, int y2) {
  // Returns 0 for vertical lines as well as horizontal ones, so callers must test those two cases
  // themselves. Example: (0,0) to (2,4) gives (0-4)/(0-2) = 2.
  if (x1 == x2 || y1 == y2) return 0.0;
  return (static_cast<double>(y1) - y2) / (static_cast<double>(x1) - x2);
}

double NormalSlope(int x1, int y1, int x2, int y2) {
  const double slope = LineSlope(x1, y1, x2, y2);
  // For the slope 2 above, the normal slope is -0.5. A zero slope stays zero.
  return slope == 0.0 ? 0.0 : -1.0 / slope;
}

// Example: slope -0.5 through (2,4) gives the intercept 4 + 1 = 5.
double LineIntercept(double slope, int x, int y) { return y - x * slope; }

bool EdgeHexagon::Contains(std::int64_t x, std::int64_t y) const {
  std::int64_t xs[6], ys[6];
  for (int i = 0; i < 6; ++i) {
    xs[i] = corners[i].x;
    ys[i] = corners[i].y;
  }
  // The corners are split into separate x and y arrays, the form PolygonContainsPoint takes.
  return PolygonContainsPoint(xs, ys, 6, x, y);
}

EdgeHexagon BuildEdgeHexagon(const std::vector<POINT>& points, int index, int a) {
  const int n = static_cast<int>(points.size());
  EdgeHexagon hex{};
  // A bad index yields the all-zero hexagon.
  if (index < 0 || index >= n) return hex;
  const POINT P = points[index];
  // The last point's edge closes onto point 0.
  const POINT Q = points[index + 1 < n ? index + 1 : 0];
  const double m = NormalSlope(Q.x, Q.y, P.x, P.y);
  const double b = LineIntercept(m, P.x, P.y);
  const std::int64_t px = P.x, py = P.y;
  // The tolerance and the distances are squared in 128 bits, so corners far from the picture
  // cannot overflow.
  const __int128 a2 = static_cast<__int128>(a) * a;
  auto far = [&](std::int64_t x, std::int64_t y) {
    const __int128 dx = static_cast<__int128>(x) - px, dy = static_cast<__int128>(y) - py;
    return dx * dx + dy * dy > a2;
  };

  Point64 plus{}, minus{};
  // A horizontal edge has a vertical normal, so A+ and A- lie straight above and below P at a + 1,
  // the first whole distance beyond a.
  if (Q.y == P.y) {
    plus = {px, py + a + 1};
    minus = {px, py - a - 1};
  } else if (Q.x == P.x) {
    plus = {px + a + 1, py};
    minus = {px - a - 1, py};
  } else if (m > -1 && m < 1) {
    // Shallow normal: walk along x.
    for (int dir : {1, -1}) {
      for (std::int64_t x = px;; x += dir) {
        // Steps one pixel at a time from P along the normal line until the truncated point lies
        // farther than a. Example: P=(0,0), Q=(2,4), a=1: m=-0.5 and b=0. At x=1, y=0 and the
        // distance is 1, not far enough. At x=2, y=-1 and the squared distance is 5, so A+ is
        // (2,-1).
        const std::int64_t y = TruncToInt64(b + m * static_cast<double>(x));
        if (far(x, y)) {
          (dir > 0 ? plus : minus) = {x, y};
          break;
        }
      }
    }
  } else {
    // Steep normal: walk along y.
    for (int dir : {1, -1}) {
      for (std::int64_t y = py;; y += dir) {
        // The steep case solves for x from y, so each step moves at most one pixel along the line.
        const std::int64_t x = TruncToInt64((static_cast<double>(y) - b) / m);
        if (far(x, y)) {
          (dir > 0 ? plus : minus) = {x, y};
          break;
        }
      }
    }
  }
  // Adding the edge vector P→Q to A+ and A- gives B+ and B- beside Q, so P and Q lie on the
  // midline of the band.
  const std::int64_t ex = static_cast<std::int64_t>(Q.x) - P.x, ey = static_cast<std::int64_t>(Q.y) - P.y;
  const Point64 bPlus{plus.x + ex, plus.y + ey};
  const Point64 bMinus{minus.x + ex, minus.y + ey};
  // The corners run around the boundary in order, as the containment test needs.
  hex.corners[0] = bMinus;
  hex.corners[1] = {Q.x, Q.y};
  hex.corners[2] = bPlus;
  hex.corners[3] = plus;
  hex.corners[4] = {px, py};
  hex.corners[5] = minus;
  return hex;
}

int HitTestEdge(const std::vector<POINT>& points, int x, int y, int sensitivity, int& edgeWidth) {
  const int n = static_cast<int>(points.size());
  // The sensitivity is capped at kMaxEdgeSensitivity.
  const int limit = std::min(sensitivity, kMaxEdgeSensitivity);
  int t = 1;
  // Because this is a do-while loop, tolerance 1 is always tried. Example: sensitivity 4 tries 1,
  // 2 and 3; on a miss t ends at 4 and edgeWidth becomes 9.
  do {
    for (int i = 0; i < n; ++i) {
      if (BuildEdgeHexagon(points, i, t).Contains(x, y)) return i;
    }
    ++t;
  } while (t < limit);
  edgeWidth = t + 5;
  return -1;
}

}  // namespace kp
