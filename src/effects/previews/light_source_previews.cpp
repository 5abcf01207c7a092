/*
 * Draws a light source or a frame on the thumbnail by copying the crop into out and overwriting
 * pixels. RenderLight serves both light renderers, which differ only in the distance function
 * passed in. A pixel whose distance is below core takes the light colour, one below spread fades
 * linearly from light to pixel, and any other keeps its crop colour.
 */
#include "effects/previews/light_source_previews.h"

#include "effects/kernels/light_source.h"
#include "platform/numeric.h"

namespace kp {

namespace {

template <class Distance>
void RenderLight(const PreviewBuffer& crop, PreviewBuffer& out, const LightSourceParams& p, Distance distance) {
  out = crop;
  const int w = crop.width, h = crop.height;
  const double light[3] = {double(p.blue), double(p.green), double(p.red)};
  const double core = p.core, spread = p.spread;
  for (int y = 0; y < h; ++y) {
    // dy is measured from the bottom row: with h = 100, top row y = 0 is row 99, so dy = 99 -
    // centreRow.
    const std::int64_t dy = std::int64_t(h - 1 - y) - p.centreRow;
    for (int k = 0; k < w; ++k) {
      const double u = distance(std::int64_t(k) - p.centreX, dy);
      const std::uint8_t* src = crop.Pixel(k, y);
      std::uint8_t* dst = out.Pixel(k, y);
      if (core - u > 0) {
        dst[0] = p.blue, dst[1] = p.green, dst[2] = p.red;
      } else if (spread - u > 0) {
        // Here spread > u >= core, so the divisor is positive.
        for (int c = 0; c < 3; ++c)
          dst[c] = ClampByte(TruncToInt(((u - core) * src[c] + (spread - u) * light[c]) / (spread - core)));
      }
    }
  }
}

}  // namespace

void RenderLightSpherePreview(const PreviewBuffer& crop, PreviewBuffer& out, const LightSourceParams& p) {
  RenderLight(crop, out, p, LightSphereDistance);
}

void RenderCrossLaserPreview(const PreviewBuffer& crop, PreviewBuffer& out, const LightSourceParams& p) {
  RenderLight(crop, out, p, LightCrossDistance);
}

void RenderFramePreview(const PreviewBuffer& crop, PreviewBuffer& out, const FrameParams& p) {
  out = crop;
  const int w = crop.width, h = crop.height;
  for (int y = 0; y < h; ++y) {
    const int i = h - 1 - y;
    for (int j = 0; j < w; ++j) {
      if (j >= p.border && h - i >= p.border && i >= p.border && w - j >= p.border) continue;
      std::uint8_t* dst = out.Pixel(j, y);
      dst[0] = p.blue, dst[1] = p.green, dst[2] = p.red;
    }
  }
}

}  // namespace kp
