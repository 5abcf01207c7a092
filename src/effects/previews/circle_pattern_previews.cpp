/*
 * Renders the circle pattern previews by running the shared honeycomb kernel over a copy of the
 * crop. Each public renderer forwards to Render with its own HexPattern kind, and Render picks the
 * starting picture from that kind.
 */
#include "effects/previews/circle_pattern_previews.h"

#include "effects/kernels/cell_planes.h"

namespace kp {
namespace {

using kernel::HexPattern;

void Render(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p, HexPattern kind) {
  // The copy comes first, so an empty crop or unusable arguments return the crop unchanged, and
  // the figured and raised kinds keep the picture wherever no disc is painted.
  out = crop;
  const kernel::HexPatternArgs args{p.cellSize, p.shading, p.brightness, p.ratio, p.red, p.green, p.blue,
                                    p.lightPosition};
  if (crop.Empty() || !kernel::HexPatternUsable(args)) return;
  // Unlike the kernels, the mean-colour previews start from the background
  // everywhere: pixels that no cell holds show it too.
  if (kind == HexPattern::Disc || kind == HexPattern::Sphere) {
    // Steps one three-byte pixel at a time and writes blue, green, red in that order.
    for (std::size_t i = 0; i < out.bytes.size(); i += 3) {
      out.bytes[i] = p.blue;
      out.bytes[i + 1] = p.green;
      out.bytes[i + 2] = p.red;
    }
  }
  // The row stride of width × 3 assumes tightly packed rows, as the fill loop does. Rows are taken
  // from the top, matching the crop's layout.
  kernel::HexagonPattern({crop.bytes.data(), out.bytes.data(), crop.width, crop.height, crop.width * 3}, kind, args,
                         kernel::RowOrder::TopDown, false);
}

}  // namespace

void RenderPatternDiscPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p) {
  Render(crop, out, p, HexPattern::Disc);
}

void RenderPatternSpherePreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p) {
  Render(crop, out, p, HexPattern::Sphere);
}

void RenderPatternSphereFiguredPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p) {
  Render(crop, out, p, HexPattern::SphereFigured);
}

void RenderPatternRaisedPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p) {
  Render(crop, out, p, HexPattern::Raised);
}

void RenderPatternDiscFiguredPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CirclePatternParams& p) {
  Render(crop, out, p, HexPattern::DiscFigured);
}

}  // namespace kp
