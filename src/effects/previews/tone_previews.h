// The preview renderers of the tone dialogs: colour adjustment (seven modes),
// tone (contrast, brightness, posterisation, two levels) and histogram
// correction, brightness maximum and minimum, plus the column heights of the histogram graph.
// Renderers follow preview_buffer.h: `out` starts equal to the crop.
#pragma once

#include <array>

#include "effects/previews/preview_buffer.h"

namespace kp {

struct ColorAdjustParams {
  int mode = 0;  // 1..7; any other renders nothing
  int p1 = 0, p2 = 0, p3 = 0;
  // Mode 4: the mean red, green and blue of the picture.
  int meanRed = 0, meanGreen = 0, meanBlue = 0;
};
void RenderColorAdjustPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColorAdjustParams& params);

struct ToneParams {
  int mode = 0;  // 1 contrast, 2 brightness, 3 posterisation, 4 two levels
  int value = 0;
};
void RenderTonePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ToneParams& params);

struct HistogramParams {
  int minValue = 0;
  int maxValue = 255;
  int channel = 0;  // 0 all, 1 red, 2 green, 3 blue; any other renders nothing
};
void RenderHistogramPreview(const PreviewBuffer& crop, PreviewBuffer& out, const HistogramParams& params);

struct ExtremeParams {
  bool maximum = true;  // else the minimum
  int radius = 10;
  int shape = 0;  // 0..8 as the kernel's shapes; any other renders nothing
};
// Each channel becomes the extreme over the shape around the pixel; offsets
// outside the crop are skipped (the preview's edges can differ from the
// finished picture's, as the kernel sees beyond the crop).
void RenderExtremePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ExtremeParams& params);
// The same, offset by offset as written (the check of the one above).
void RenderExtremePreviewReference(const PreviewBuffer& crop, PreviewBuffer& out, const ExtremeParams& params);

// Top row of each of the 256 columns of a graph whose field is `fieldHeight`
// pixels high (the column runs from fieldHeight up to its top, the top
// excluded; a top of fieldHeight draws nothing). All three channels are
// scaled by the largest sum of the three over the values 1..254; when that
// is 0 every column reaches row 0. Channel as HistogramParams; any other
// channel leaves every column empty.
std::array<int, 256> HistogramColumnTops(const int* red, const int* green, const int* blue, int channel,
                                         int fieldHeight);

}  // namespace kp
