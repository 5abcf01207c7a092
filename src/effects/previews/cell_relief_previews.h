// Preview renderers of the cell-relief mosaics (crystal, weave, cylinder): every cell
// or tile takes the mean of its crop pixels, lifted by `light` and darkened by
// `shade` times a relief value. The lattice is anchored at the crop's top-left
// pixel (the full-image kernels anchor theirs at the picture's bottom row: the
// preview differs on purpose).
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct WeavePreviewParams {
  int mode = 0;        // 0 square cells, 1 diamond cells, other: crop unchanged
  int radius = 10;     // 3..100
  double light = 100;  // added to every channel
  double shade = 10;   // shading slider x scale (1/255 for patterns 8, 9, else 0.1)
  int pattern = 0;     // 0..11 in the dialog's button order; other: crop unchanged
};

struct CylinderPreviewParams {
  int tileWidth = 100;  // 1..300
  int tileLength = 50;  // 1..300
  double light = 100;
  double shade = 5;     // shading slider x 0.1
  bool across = false;  // true: rounding across the width (横)
  bool rowFeed = true;  // true: 横送り
  int fraction = 1;     // stagger divisor, 1..10
};

// The crystal styles in the order of the dialog's buttons.
enum class CrystalStyle { Type1, Upward, Downward, Type4 };

struct CrystalPreviewParams {
  CrystalStyle style = CrystalStyle::Upward;
  int radius = 10;     // 3..100
  double light = 100;  // added to every channel
  double shade = 10;   // shading slider x 0.1, per unit of city-block distance
};

void RenderCrystalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CrystalPreviewParams& params);
void RenderWeavePreview(const PreviewBuffer& crop, PreviewBuffer& out, const WeavePreviewParams& params);
void RenderCylinderPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CylinderPreviewParams& params);

}  // namespace kp
