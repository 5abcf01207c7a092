// The anchors of the hue benchmarks: hue and saturation computed for every
// pixel, and the hue gradients' walk as it was before the turns were formed
// ahead (a cache of 1,024 slots by hue, which one row of a wide picture
// overruns). Both give the kernels' bytes.
#pragma once

#include <functional>

#include "effects/kernels/hue_model.h"
#include "effects/kernels/kernel_pixels.h"
#include "image/KpImage.h"
#include "image/hsb_pixel.h"

namespace kpbench {

using Kernel = std::function<void(CKpImage&)>;

// The hue, saturation and brightness change computed for every pixel.
inline Kernel PlainHsb(short hue, short sat, short bri) {
  return [=](CKpImage& img) {
    const int stride = img.Stride();
    for (int row = 0; row < img.height; ++row) {
      const BYTE* s = img.srcPixels + static_cast<std::size_t>(row) * stride;
      BYTE* d = img.pixels + static_cast<std::size_t>(row) * stride;
      for (int x = 0; x < img.width; ++x, s += 3, d += 3) kp::HsbPixel(s, d, hue, sat, bri);
    }
  };
}

// The hue gradients as they were: every pixel's turn through the cache of
// 1,024 slots by hue, which one row of a wide picture overruns.
template <class HueOf>
Kernel Before(HueOf hueOf) {
  return [hueOf](CKpImage& img) {
    static kp::hue::TurnCache turns;
    kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* s, BYTE* d) {
      kp::hue::Recolour(s, d, turns.At(hueOf(img, x, row)));
    });
  };
}

}  // namespace kpbench
