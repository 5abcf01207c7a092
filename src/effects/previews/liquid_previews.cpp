/*
 * Renders the molten metal and illustration previews. Molten metal blurs the crop into out by
 * repeated pyramid convolution, then maps each interior pixel through MetalCurve, greying it first
 * when asked. Illustration mixes each channel with the curve value of the pixel's grey, weighted
 * by weight over 255.
 */
#include "effects/previews/liquid_previews.h"

#include <array>
#include <cstdint>

#include "effects/kernels/kernel_pixels.h"
#include "effects/previews/pyramid_kernel.h"
#include "effects/previews/sketch_filters.h"

namespace kp {

namespace {

// 0.11 B + 0.59 G + 0.30 R, clamped and truncated.
std::uint8_t Grey(const std::uint8_t* p) {
  const double y = kernel::LumaBlueGreenFirst(p);
  if (y >= 255.0) return 255;
  if (y <= 0.0) return 0;
  return static_cast<std::uint8_t>(y);
}

}  // namespace

void RenderMoltenMetalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MoltenMetalParams& params) {
  // A pass count outside 1..5 only copies the crop.
  if (params.passes < 1 || params.passes > 5) {
    out = crop;
    return;
  }
  // The in-place blur with the white border is the one of the ink looks.
  ConvolvePreviewRepeated(crop, out, RepeatedConvolveParams{PyramidPreviewKernel(), params.passes});
  const std::array<std::uint8_t, 256> e = MetalCurve(params.amount);
  // f is half the kernel size; the loop skips f pixels at each edge.
  const int f = (kPyramidKernelSize - 1) / 2;
  for (int y = f; y < crop.height - f; ++y)
    for (int x = f; x < crop.width - f; ++x) {
      std::uint8_t* p = out.Pixel(x, y);
      // Greying first makes all three channels equal, so the curve gives a grey result.
      if (params.grey) p[0] = p[1] = p[2] = Grey(p);
      p[0] = e[p[0]];
      p[1] = e[p[1]];
      p[2] = e[p[2]];
    }
}

void RenderIllustrationPreview(const PreviewBuffer& crop, PreviewBuffer& out, const IllustrationParams& params) {
  const std::array<std::uint8_t, 256> e = MetalCurve(params.amount);
  const double w = params.weight;
  out = PreviewBuffer(crop.width, crop.height);
  for (std::size_t i = 0; i + 2 < crop.bytes.size(); i += 3) {
    const std::uint8_t* p = crop.bytes.data() + i;
    const double metal = w * e[Grey(p)];
    for (int c = 0; c < 3; ++c) {
      // With w = 31, curve value 200 and channel 100: (6200 + 22400) / 255 = 112.15, stored as
      // 112.
      const double v = (metal + (255.0 - w) * p[c]) / 255.0;
      // Weights above 255 would go negative; the slider stops at 150.
      out.bytes[i + c] = static_cast<std::uint8_t>(v <= 0.0 ? 0 : v >= 255.0 ? 255 : static_cast<int>(v));
    }
  }
}

}  // namespace kp
