// Preview renderers of the hue gradient dialog (on the 1:1 crop) and of the
// single-hue filter dialog (on the thumbnail).
#pragma once

#include "effects/previews/preview_buffer.h"
#include "platform/types.h"

namespace kp {

// Modes 0..5 of the hue gradient on a crop of the picture: the crop's
// bottom-left pixel is picture column previewX, row previewY counted from
// the picture's bottom row; the picture is imageWidth x imageHeight.
struct HueGradientPreviewParams {
  int mode = 0;
  int step = 10;  // degrees per ten units (the interval, x 5 in mode 4)
  int startHue = 0;
  int previewX = 0;
  int previewY = 0;
  int imageWidth = 0;
  int imageHeight = 0;
};
void RenderHueGradientPreview(const PreviewBuffer& crop, PreviewBuffer& out, const HueGradientPreviewParams& p);

// Mode 6: hexagon cells of the given side laid from the crop's own
// bottom-left corner, each cell's hue turning round its centre.
struct HueHexagonPreviewParams {
  int step = 5;
  int startHue = 0;
  int side = 20;
};
void RenderHueGradientHexagonPreview(const PreviewBuffer& crop, PreviewBuffer& out, const HueHexagonPreviewParams& p);

// One pixel of the hexagon preview, packed red | green << 8 | blue << 16.
COLORREF PreviewHueAtPoint(int step, int startHue, BYTE red, BYTE green, BYTE blue, int centreX, int centreY, int x,
                           int y);

struct SingleHuePreviewParams {
  int hue = 0;  // degrees
};
void RenderSingleHueFilterPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SingleHuePreviewParams& p);

}  // namespace kp
