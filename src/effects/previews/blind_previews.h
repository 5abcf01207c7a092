// Preview renderers of the blind and button dialogs: brightness offsets by
// position, measured within the crop (the button's: the thumbnail).
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

// The slat directions of one ramp.
enum class BlindSlats { Horizontal, Vertical, LeftDiagonal, RightDiagonal };

struct BlindParams {
  int stripeWidth = 30;
  double factor1 = 3.0;
  double factor2 = 3.0;  // crossed modes only
};

void RenderBlindHorizontalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p);
void RenderBlindVerticalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p);
void RenderBlindLeftDiagonalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p);
void RenderBlindRightDiagonalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p);
// Vertical with factor1, then horizontal with factor2 on the clamped result.
void RenderBlindCrossPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p);
// Left diagonal with factor1, then right diagonal with factor2.
void RenderBlindDoubleDiagonalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p);

struct ButtonParams {
  int border = 0;  // strip width in thumbnail pixels
  int side = 128;
  int vertical = 128;
};

// The bevel on the thumbnail. Unlike the kernel, distances to the right and
// top edges count from 1 (those strips are border - 1 wide) and the
// bottom-left corner pixel takes the side offset.
void RenderButtonPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ButtonParams& p);

}  // namespace kp
