#include "effects/previews/square_pyramid_previews.h"

#include "effects/kernels/cell_planes.h"

namespace kp {

void RenderPyramidPreview(const PreviewBuffer& crop, PreviewBuffer& out, const PyramidParams& p) {
  out = crop;
  // The kernel's faces on the crop's rows: its first block row is the top one,
  // so the apex row counts down from the block's top corner.
  const long long apexRow = static_cast<long long>(p.blockHeight) - p.apexY;
  if (crop.Empty() || apexRow < -2147483647LL || apexRow > 2147483647LL) return;
  if (!kernel::PyramidUsable(p.blockWidth, p.blockHeight, p.apexX, static_cast<int>(apexRow))) return;
  kernel::PyramidFaces({crop.bytes.data(), out.bytes.data(), crop.width, crop.height, crop.width * 3}, p.blockWidth,
                       p.blockHeight, p.apexX, static_cast<int>(apexRow), false);
}

}  // namespace kp
