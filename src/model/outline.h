// The point set as repaint, the crop saves and the region tools take it: a
// polygon region in the layers' buffer rows (row 0 at the bottom) and the
// points' bounding box.
#pragma once

#include <vector>

#include "platform/region.h"
#include "platform/types.h"

namespace kp {

// Left and top the minima, right and bottom the maxima of the points; all 0
// without points.
RECT BoundingBox(const std::vector<POINT>& points);

struct BufferOutline {
  // Points in picture rows from the top, of a picture height rows high. A row
  // that would overflow is clamped (only points billions of rows away).
  BufferOutline(const std::vector<POINT>& points, int height);

  std::vector<POINT> points;  // in buffer rows, in list order
  PolygonRegion region;       // even-odd fill
  RECT box;
};

}  // namespace kp
