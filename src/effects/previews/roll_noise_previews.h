// Preview renderers of the roll and rotate dialog (drawn on the thumbnail
// itself, at its scale) and of the add-noise dialog (dots over the crop).
#pragma once

#include <cstdint>

#include "effects/previews/preview_buffer.h"

namespace kp {

struct RollPreviewParams {
  int side = 0;            // the picture's width (height) that the thumbnail shows
  double shadeFactor = 0;  // -shading / side x 30
  int angle = 0;           // degrees; 360 is one turn
};

// The cylinder's 2r columns (rows) from the left (top); the rest of `out`
// stays. The scale is the thumbnail's own (its side over `side`), and the
// turn is angle / 360 of the thumbnail's side, truncated. A thumbnail
// narrower (lower) than 2 pi pixels, or no picture side, draws nothing.
void RenderRollHPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RollPreviewParams& p);
void RenderRollVPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RollPreviewParams& p);

struct RotatePreviewParams {
  int shade = 0;  // 10 x shading (horizontal), -10 x shading (vertical)
  int angle = 0;  // degrees, -89..89
  std::uint8_t red = 255, green = 255, blue = 255;  // the uncovered margins
};

void RenderRotateHPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RotatePreviewParams& p);
void RenderRotateVPreview(const PreviewBuffer& thumb, PreviewBuffer& out, const RotatePreviewParams& p);

struct NoisePreviewParams {
  bool uniform = true;  // grid, else random dots
  int size = 1;         // dot side
  int roughness = 100;  // grid step, or one dot in `roughness`
  std::uint8_t red = 255, green = 255, blue = 255;
};

// Dots are clipped to the crop. A roughness below 1 draws none.
void RenderNoisePreview(const PreviewBuffer& crop, PreviewBuffer& out, const NoisePreviewParams& p);

}  // namespace kp
