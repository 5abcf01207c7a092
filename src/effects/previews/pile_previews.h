// The previews of the pile dialog: pile, random tile and brightness pile, one
// tile walk in four directions.
#pragma once

#include "effects/previews/preview_buffer.h"

namespace kp {

// Where k grows within a tile: toward its right end, left end, lower end (on
// screen) or upper end.
enum class PileRamp { Right, Left, Down, Up };

struct PileParams {
  PileRamp ramp = PileRamp::Right;
  bool brightness = false;  // ramp on each pixel's own colour, not the tile's
  int maxLength = 10;       // lengths 0 .. maxLength - 1
  double step = 10.0;       // per pixel of k
  int band = 1;             // rows (or columns) a tile covers
  int lighten = 1;          // 1 adds k x step, 0 subtracts it
};

// Tiles of random length (the generator seeded with 0 on every render) along
// every band, from the crop's top-left. A maximum below 2 or a band below 1
// leaves the crop (the walk would never end).
void RenderPilePreview(const PreviewBuffer& crop, PreviewBuffer& out, const PileParams& params);

}  // namespace kp
