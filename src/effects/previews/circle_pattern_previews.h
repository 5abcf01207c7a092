// Preview renderers of the circle pattern dialog: the honeycomb of hexagonal
// cells with discs, spheres and domes, on the crop.
#pragma once

#include <cstdint>

#include "effects/previews/preview_buffer.h"

namespace kp {

struct CirclePatternParams {
  int cellSize = 20;      // the hexagon's side a
  int shading = 5;        // darkening per pixel of distance
  int brightness = 50;    // added inside the disc
  double ratio = 0.8;     // disc radius / a
  std::uint8_t red = 0, green = 0, blue = 0;  // background colour
  int lightPosition = 0;  // 0 the centre, 1..6 "左上" .. "左下"
};

// Cells whose rows start at the crop's top; light positions named for the
// screen. Cell sizes below 2 (a row height of 0), sizes beyond the largest
// picture and light positions outside 0..6 leave the crop.

// Discs of each cell's mean colour on the background colour.
void RenderPatternDiscPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p);
// Discs of each cell's mean colour shaded from the light point, on the background.
void RenderPatternSpherePreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p);
// The picture shaded from the light point inside the discs, background outside.
void RenderPatternSphereFiguredPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p);
// The picture shaded from each cell's centre inside the discs, unchanged outside.
void RenderPatternRaisedPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p);
// The picture inside the discs, background outside.
void RenderPatternDiscFiguredPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p);

}  // namespace kp
