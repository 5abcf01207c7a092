// The polygon region of the point set in the layers' buffer rows (row 0 at
// the bottom), with the points' bounding box, as repaint and the crop saves
// build it.
#pragma once

#include <vector>

#include "platform/region.h"
#include "platform/types.h"

struct RegionOfPoints {
  // Points of picture rows counted from the top, in a picture height rows high.
  RegionOfPoints(const std::vector<POINT>& points, int height);

  std::vector<POINT> buffer;  // the points in buffer rows, in list order
  kp::PolygonRegion region;   // even-odd fill
  RECT box{0, 0, 0, 0};       // minima and maxima of the buffer points
};
