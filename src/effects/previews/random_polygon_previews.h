// Preview renderer of the random triangle and quadrilateral mosaics: one
// random point per cell of a grid that starts one cell left of and above the
// crop (generator seeded with 0 on every render, so a repaint draws the same
// polygons), each polygon filled with its pixels' truncated mean.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct RandomPolygonPreviewParams {
  int mode = 0;     // 0 triangles, 1 quadrilaterals, other: crop unchanged
  int columns = 1;  // 0 counts as 1
  int rows = 1;     // 0 counts as 1
};

// Uses the process-wide generator of platform/msrand.h: call on one thread.
void RenderRandomPolygonPreview(const PreviewBuffer& crop, PreviewBuffer& out, const RandomPolygonPreviewParams& params);

}  // namespace kp
