// The previews of the spray dialog's modes: random scatter, lines, noise,
// cut glass, oil painting, edges and the four soft-focus looks. Each one is
// a renderer of preview_buffer.h on the crop; the random ones draw from a
// generator of their own seeded with 0, so a preview repeats exactly and
// never moves the kernels' shared sequence.
#pragma once

#include <cstdint>

#include "effects/previews/preview_buffer.h"

namespace kp {

struct SprayPreviewParams {
  int p1 = 10;                       // trackbar 1066
  int p2 = 0;                        // trackbar 1067
  std::uint32_t colour = 0xFFFFFF;   // 0x00BBGGRR, the drawing colour
};

using SprayPreviewRenderer = void (*)(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams&);

// Random scatter, lines and noise.
void RenderGlassBlockPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSandPaintingPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSprayHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSprayVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSprayRisingRightPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSprayRisingLeftPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSprayAnglePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderLinesHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderLinesVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderRandomHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderRandomVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderNoiseFullColorPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderNoiseFullGrayPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSandPaintingWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSandPaintingBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSprayOutlinePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSprayWhitePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);

// Cut glass, oil painting, edges and soft focus.
void RenderGlassCutGridPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderOilPaintingPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderCutGlassHPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderCutGlassVPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderEdgeShadedPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderEdgeGivenColorPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderPearlPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderHazePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderDullPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderSoftGlowPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);
void RenderEdgeColorPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);

// The spray-move preview on the zoomed picture: direction 0..5 (right to
// left, left to right, top to bottom, bottom to top, from the centre, from
// (cx, cy)); cx, cy (row counted from the bottom) and r in zoomed pixels. An r
// below 1 counts as 1; a reference distance of 0 leaves the picture.
struct SprayMoveParams {
  int direction = 0;
  int cx = 0;
  int cy = 0;
  int r = 10;
};
void RenderSprayMovePreview(const PreviewBuffer& zoomed, PreviewBuffer& out, const SprayMoveParams& p);

// Mode 0: RenderSprayPreview of the sketch filters with radius p1.
void RenderSprayModePreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayPreviewParams& p);

}  // namespace kp
