// Preview renderers of the shape mosaic dialog (triangle, rhombus and hexagon
// cells in their mean colour) and of the glass dialog (facets refilled with
// their neighbourhood's colours sorted by value). Cells and facets are the
// kernels' own, laid from the crop's top-left corner with rows downward.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct ShapeMosaicPreviewParams {
  int side = 20;  // 5..100 from the dialog
};

// A side below 2 leaves `out` as it is.
void RenderTriangleMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShapeMosaicPreviewParams& p);
void RenderDiamondMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShapeMosaicPreviewParams& p);
void RenderHexagonMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShapeMosaicPreviewParams& p);

struct GlassPreviewParams {
  int width = 10;   // block width, 3..30 from the dialog
  int length = 10;  // block length
};

// Sizes below 1 (below 2 for the hexagon's length) leave `out` as it is.
void RenderGlassTrianglePreview(const PreviewBuffer& crop, PreviewBuffer& out, const GlassPreviewParams& p);
void RenderGlassDiamondPreview(const PreviewBuffer& crop, PreviewBuffer& out, const GlassPreviewParams& p);
void RenderGlassHexagonPreview(const PreviewBuffer& crop, PreviewBuffer& out, const GlassPreviewParams& p);

}  // namespace kp
