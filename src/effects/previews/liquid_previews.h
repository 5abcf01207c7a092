// The previews of the liquid dialog: molten metal (the in-place pyramid blur,
// then the metal curve) and illustration (the metal curve of each pixel's
// grey mixed with its own colour).
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct MoltenMetalParams {
  int passes = 1;   // 1..5; any other count renders nothing (the crop stays)
  int amount = 70;  // 80 - the gloss slider
  bool grey = false;
};
// Interior pixels (5 from every edge) get the curve of the blurred, in grey
// mode greyed, value; the 5-pixel border comes out white.
void RenderMoltenMetalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MoltenMetalParams& params);

struct IllustrationParams {
  int amount = 50;  // 80 - the gloss slider
  int weight = 31;  // the effect slider, 31..150
};
// (w x curve[grey] + (255 - w) x channel) / 255, truncated.
void RenderIllustrationPreview(const PreviewBuffer& crop, PreviewBuffer& out, const IllustrationParams& params);

}  // namespace kp
