// Preview renderers of the disc mosaics (circle mosaic and beads): cells on a
// staggered lattice, each in the mean colour of the crop under a disc around
// its centre. The lattices are laid from the crop's top-left pixel (the
// full-image kernels lay theirs from the picture's bottom row: the preview
// differs on purpose), and a cell whose mean disc holds no crop pixel paints
// nothing rather than a colour made from an empty mean.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

struct CircleMosaicParams {
  int radius = 10;     // 3..100
  int squareness = 0;  // 0..50: the disc grows to radius + squareness
};

struct BeadsParams {
  int radius = 10;        // 3..100
  double light = 100;     // added to every channel
  double shade = 10;      // shading slider x 0.1, per pixel of distance from the centre
  int squareness = 0;     // 0..50: growth of the staggered beads' painted shape
  bool twoLayers = false;  // "ダブル": a rectilinear layer of beads underneath
};

// A radius below 1 (the lattice would not advance) or beyond 2^20 (squared
// distances would overflow) leaves the crop; so does a squareness beyond 2^20
// either way.
void RenderCircleMosaicPreview(const PreviewBuffer& crop, PreviewBuffer& out, const CircleMosaicParams& params);
void RenderBeadsPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BeadsParams& params);

}  // namespace kp
