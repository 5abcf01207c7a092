// The preview of the Japanese-paper dialog: the spray scatter with the
// roughness, then the painting dialog's per-channel order filter on the
// scattered crop.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct WashiParams {
  int radius = 3;       // 1..7: the (2r + 1)^2 window of the order filter
  int orderIndex = 24;  // ascending position taken from the window; held within it
  int roughness = 10;   // width of the random offsets; below 1 counts as 1
};

void RenderWashiPreview(const PreviewBuffer& crop, PreviewBuffer& out, const WashiParams& params);

}  // namespace kp
