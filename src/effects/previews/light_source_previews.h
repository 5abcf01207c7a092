// Preview renderers of the light source and frame dialog, drawn on the
// thumbnail: a round or cross-laser light, or a one-colour frame.
#pragma once

#include <cstdint>

#include "effects/previews/preview_buffer.h"

namespace kp {

struct LightSourceParams {
  int centreX = 0;
  int centreRow = 0;  // counted from the bottom row; may lie outside
  int spread = 0;
  int core = 0;
  std::uint8_t red = 255, green = 255, blue = 255;
};

// The fade is one integer division of the weighted sum (the kernel divides
// each term apart): the preview differs from the kernel in the last bit.
void RenderLightSpherePreview(const PreviewBuffer& crop, PreviewBuffer& out, const LightSourceParams& p);
void RenderCrossLaserPreview(const PreviewBuffer& crop, PreviewBuffer& out, const LightSourceParams& p);

struct FrameParams {
  int border = 0;
  std::uint8_t red = 255, green = 255, blue = 255;
};

// Left and bottom bands are border wide, right and top border - 1 (the
// kernel's are all border wide).
void RenderFramePreview(const PreviewBuffer& crop, PreviewBuffer& out, const FrameParams& p);

}  // namespace kp
