// Preview renderer of the pyramid dialog: the diamond lattice cut into four
// faces per block, each face's colours sorted and laid back, on the crop.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct PyramidParams {
  int blockWidth = 40;   // pixels (4 x the slider)
  int blockHeight = 40;
  int apexX = 20;        // from the block's left corner
  int apexY = 20;        // above the block's bottom corner
};

// Block rows start at the crop's top. Heights below 2 (no block row step)
// and sizes beyond the largest picture leave the crop.
void RenderPyramidPreview(const PreviewBuffer& crop, PreviewBuffer& out, const PyramidParams& p);

}  // namespace kp
