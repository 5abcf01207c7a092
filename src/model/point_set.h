// The outline the user draws: an ordered list of points forming a closed
// polygon, each with its own marker colour, and at most one selected point.
// Coordinates are image pixels with rows from the top; points may lie
// anywhere, far outside the picture too.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace kp {

class PointSet {
 public:
  int Count() const { return static_cast<int>(points.size()); }

  // Appends; the new point becomes the selection. Returns the new count.
  int AddPoint(int x, int y, BYTE red, BYTE green, BYTE blue);
  // 0 <= index <= Count(); the new point takes index and becomes the selection.
  int InsertPoint(int x, int y, BYTE red, BYTE green, BYTE blue, int index);
  // 0 <= index < Count(). The selection follows its point, or is cleared
  // when its point is the one removed.
  int DeletePoint(int index);
  void SetPointPos(int index, int x, int y);
  void SetPointColor(int index, BYTE red, BYTE green, BYTE blue);
  void RemoveAllPoints();

  // The other point nearest to point index (squared distance below
  // 10,000,000; ties keep the lower index); index itself when none.
  int FindNearestPoint(int index) const;

  // The four arrays always have the same length.
  std::vector<POINT> points;
  std::vector<BYTE> pointRed;
  std::vector<BYTE> pointGreen;
  std::vector<BYTE> pointBlue;
  int selectedPoint = -1;
};

struct Point64 {
  std::int64_t x;
  std::int64_t y;
  friend bool operator==(const Point64&, const Point64&) = default;
};

// The band of half-width just over tolerance around edge index (from point
// index to the next, the last closing onto point 0): corners B-, Q, B+, A+,
// P, A- in this order.
struct EdgeHexagon {
  Point64 corners[6];
  bool Contains(std::int64_t x, std::int64_t y) const;
};

double LineSlope(int x1, int y1, int x2, int y2);
double NormalSlope(int x1, int y1, int x2, int y2);
double LineIntercept(double slope, int x, int y);

EdgeHexagon BuildEdgeHexagon(const std::vector<POINT>& points, int index, int tolerance);

// The work of a hit test grows with the square of the sensitivity; a value
// edited into the profile by hand is taken only up to this.
inline constexpr int kMaxEdgeSensitivity = 255;

// Index of the edge whose band holds (x, y), trying tolerances 1 up to
// sensitivity - 1 (narrower first, then lower edge index), or -1. On a miss
// edgeWidth becomes the last tolerance + 5; a hit leaves it alone.
int HitTestEdge(const std::vector<POINT>& points, int x, int y, int sensitivity, int& edgeWidth);

}  // namespace kp
