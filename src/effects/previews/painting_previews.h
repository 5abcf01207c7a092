// The preview of the painting dialog: every channel of every pixel becomes
// the value of a chosen rank in its (2r + 1) x (2r + 1) window.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

inline constexpr int kMaxPaintingRadius = 4096;

struct PaintingParams {
  int radius = 3;  // 1..7
  int rank = 24;   // 0 .. (2r + 1)^2 - 1
};

// A window offset outside the crop takes its first mirror inside it; when
// none is inside (a narrow crop) the nearest inside pixel. The rank is held
// within the window, a radius below 0 counts as 0; a radius above
// kMaxPaintingRadius (its window count would overflow) leaves the crop.
void RenderPaintingPreview(const PreviewBuffer& crop, PreviewBuffer& out, const PaintingParams& params);

}  // namespace kp
