// A drawing target for tests: records every blit and keeps a copy of the
// picture it was given.
#pragma once

#include <vector>

#include "platform/dc.h"
#include "platform/numeric.h"

namespace kptest {

struct Blit {
  int x, y, targetWidth, targetHeight, sourceWidth, sourceHeight;
  std::vector<BYTE> bits;  // sourceHeight rows of the 24-bit stride, bottom-up

  // Pixel (column, dibRow) of the given picture; dibRow 0 is its bottom row.
  const BYTE* At(int column, int dibRow) const {
    return bits.data() + static_cast<std::size_t>(dibRow) * kp::Stride24(sourceWidth) + column * 3;
  }
};

class RecordingDC : public CDC {
 public:
  void BlitDib(int x, int y, int tw, int th, const BYTE* b, int sw, int sh) override {
    Blit blit{x, y, tw, th, sw, sh, {}};
    blit.bits.assign(b, b + static_cast<std::size_t>(kp::Stride24(sw)) * sh);
    blits.push_back(std::move(blit));
  }
  std::vector<Blit> blits;
};

}  // namespace kptest
