// Preview renderers of the tile mosaic dialog: mean-colour tiles, tiles in
// shifted bands with gaps, and bevelled tiles (plain or brick bond). Tiles are
// laid from the crop's top-left corner, so the grid moves with the crop.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct MosaicPreviewParams {
  int tileWidth = 10;
  int tileLength = 10;
};

struct ShiftMosaicPreviewParams {
  int tileWidth = 10;
  int tileLength = 10;
  int gapWidth = 0;
  int gapLength = 0;
};

struct TileMosaicPreviewParams {
  int tileWidth = 10;
  int tileLength = 10;
  int depth = 4;
  int light = 25;
  int dark = 25;
  int kind = 1;  // 1: straight bands, 2: brick bond
};

// Sizes below 1 (and a kind below 1) leave `out` as it is.
void RenderMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MosaicPreviewParams& params);
void RenderShiftMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ShiftMosaicPreviewParams& params);
void RenderTileMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const TileMosaicPreviewParams& params);

}  // namespace kp
