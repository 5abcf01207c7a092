// Preview renderers of the colour filter dialog: the two-colour filter, the
// colour gradients and the fade-outs on the thumbnail of the whole picture
// (rows top-down, any black margin included).
#pragma once

#include "effects/previews/preview_buffer.h"
#include "platform/types.h"

namespace kp {

struct ColourFilterPreviewParams {
  // The bytes of the dialog's color1 and color2.
  BYTE red1 = 255, green1 = 255, blue1 = 255;
  BYTE red2 = 255, green2 = 255, blue2 = 255;
  double bias = 0.5;  // colorBias
  // Centre of the centred gradients and the circle fade, top-down.
  int centreX = 0;
  int centreY = 0;
};

using ColourFilterRenderer = void (*)(const PreviewBuffer&, PreviewBuffer&, const ColourFilterPreviewParams&);

void RenderTwoColorFilterPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderGradationLRBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderGradationLRWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderGradationTBBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderGradationTBWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderGradationCircleBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p);
void RenderGradationCircleWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p);
void RenderGradationCenterLRBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p);
void RenderGradationCenterLRWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p);
void RenderGradationCenterTBBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p);
void RenderGradationCenterTBWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                             const ColourFilterPreviewParams& p);
void RenderGradationSquareBlackBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p);
void RenderGradationSquareWhiteBasePreview(const PreviewBuffer& crop, PreviewBuffer& out,
                                           const ColourFilterPreviewParams& p);
void RenderFadeOutRightPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderFadeOutDownPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderFadeOutCirclePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderFadeOutLeftPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);
void RenderFadeOutUpPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColourFilterPreviewParams& p);

// The renderer a mode (1..23) runs with the checked base radio (0 white,
// 1 black, -1 none) on a width x height thumbnail, and the centre it gets.
// A gradient mode without a base, or an unknown mode, has no renderer.
struct ColourFilterPreviewChoice {
  ColourFilterRenderer render = nullptr;
  int centreX = 0;
  int centreY = 0;
};
ColourFilterPreviewChoice PickColourFilterPreview(int mode, int base, int width, int height);

}  // namespace kp
