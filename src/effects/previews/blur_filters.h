// The preview filters of the blur family: the blur dialog (pyramid blurs,
// sharpen, Gaussian passes), the unsharp-mask and correction dialog (focus
// correction, flowing blur, fine detail, the two median rules), the custom
// filter and the shake. The convolutions are ConvolvePreview /
// ConvolvePreviewRepeated of sketch_filters.h with the kernels built here;
// the Gaussian and median previews run the kernels' own arithmetic on the
// crop taken as the whole picture.
// Renderers follow preview_buffer.h: `out` may hold anything on entry and is
// replaced by the result, of the crop's size.
#pragma once

#include <optional>

#include "effects/previews/preview_buffer.h"
#include "effects/previews/sketch_filters.h"

namespace kp {

// ---- kernels (row 0 above the centre on screen) ----------------------------

// Level 1..5: side 2L + 1, 8 minus the rounded distance from the centre,
// divisor the sum (64, 156, 264, 376, 472). None outside 1..5.
std::optional<PreviewKernel> PyramidBlurKernel(int level);
// Level 1..5: 3 x 3, outer -1, centre 14 - L, divisor 6 - L.
std::optional<PreviewKernel> SharpenKernel(int level);
// Level 1..5: the focus-correction kernels, side 2L + 1 (divisors 116, 256,
// 473, 818, 1355).
std::optional<PreviewKernel> FocusKernel(int level);
// Angle step 1..9 ("0°" .. "180°"): 11 x 11, eleven cells 3 4 5 6 7 8 7 6 5 4 3
// along a line through the centre, divisor 58.
std::optional<PreviewKernel> FlowKernel(int step);
// Shake direction 0..5 (水平, 垂直, 右斜め, 左斜め, 縦横四方, 斜め四方): 11 x 11,
// weight 1 on the two or four taps at distance 5, divisor the tap count.
std::optional<PreviewKernel> ShakeKernel(int direction);

// ---- blur dialog ---------------------------------------------------------------

enum class GaussAxes { Both, Horizontal, Vertical };
struct GaussPreviewParams {
  double sigma = 5;
  GaussAxes axes = GaussAxes::Both;
};
// The horizontal and / or vertical pass of GaussBlur on the crop; no border.
void RenderGaussPreview(const PreviewBuffer& crop, PreviewBuffer& out, const GaussPreviewParams& params);

struct BlurPreviewParams {
  int mode = 0;      // 1 blur, 2 sharpen, 3 strong blur, 4..6 Gaussian both / horizontal / vertical
  int position = 0;  // the slider: level 1..5 or sigma 3..30
};
// What the blur dialog shows; any other mode or a level outside 1..5 leaves
// the crop as it is.
void RenderBlurPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlurPreviewParams& params);

// ---- unsharp-mask and correction dialog ------------------------------------------

struct UnsharpPreviewParams {
  PreviewKernel kernel;
  float amount = 0.1f;
};
// Interior: trunc((1 + amount) x pixel - amount x (kernel sum / divisor,
// truncated)), clamped; white border (size - 1) / 2 wide.
void RenderUnsharpPreview(const PreviewBuffer& crop, PreviewBuffer& out, const UnsharpPreviewParams& params);

struct FineDetailPreviewParams {
  int sigma = 5;
  float amount = 0.5f;
};
void RenderFineDetailPreview(const PreviewBuffer& crop, PreviewBuffer& out, const FineDetailPreviewParams& params);

struct MedianBlendPreviewParams {
  int radius = 1;
  double spread = 128;
};
void RenderMedianBlendPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MedianBlendPreviewParams& params);

struct NoiseRemovalPreviewParams {
  int radius = 1;
  double threshold = 1;
};
void RenderNoiseRemovalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const NoiseRemovalPreviewParams& params);

struct CorrectionPreviewParams {
  int mode = 0;      // 4..9
  int strength = 0;  // slider 1066, live
  int effect = 0;    // slider 1067, live
  float effectScale = 0;
};
// What the correction dialog shows by mode; positions outside the mode's
// ranges, or another mode, leave the crop as it is.
void RenderCorrectionPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CorrectionPreviewParams& params);

// ---- custom filter and shake ----------------------------------------------------

// The leading integer of an edit's text as atoi reads it (blanks, a sign,
// digits); no digits give 0, too many saturate at the int range.
int ReadLeadingInt(const char* text);

struct CustomFilterPreviewParams {
  PreviewKernel kernel;  // 11 x 11, the edits' low 16 bits
};
// ConvolvePreview; a divisor of 0 leaves the crop as it is.
void RenderCustomFilterPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CustomFilterPreviewParams& params);

struct ShakePreviewParams {
  int direction = 0;  // -1: no radio checked
};
void RenderShakePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShakePreviewParams& params);

}  // namespace kp
