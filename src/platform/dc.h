// The drawing target of the image object's drawing methods. The image code
// prepares a bottom-up 24-bit picture; the target stretches it (nearest
// pixel, never smoothed) into a white area of the target size and copies
// that area to the given position.
#pragma once

#include "platform/types.h"

class CDC {
 public:
  virtual ~CDC() = default;
  // bits: sourceWidth x sourceHeight pixels, bytes blue, green, red, rows
  // bottom-up with the 24-bit stride. Draws them stretched to
  // targetWidth x targetHeight with the top-left corner at (x, y).
  virtual void BlitDib(int x, int y, int targetWidth, int targetHeight, const BYTE* bits, int sourceWidth,
                       int sourceHeight) = 0;
};
