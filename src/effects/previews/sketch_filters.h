// The preview filters of the sketch family: three convolutions on the crop,
// the metal tone curve, the random displacement of the spray looks, the
// directional line kernels of the edge step and the outline preview.
// Renderers follow preview_buffer.h: `out` may hold anything on entry and is
// replaced by the result, of the crop's size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "effects/previews/preview_buffer.h"

namespace kp {

// size x size weights, row-major, row 0 above the centre on screen; size is
// odd, divisor not 0 (a kernel that breaks either leaves the crop as it is).
struct PreviewKernel {
  std::vector<std::int16_t> weights;
  int size = 0;
  int divisor = 1;
};

// The pyramid blur of the ink looks.
PreviewKernel PyramidPreviewKernel();

// Interior pixels (d = (size - 1) / 2 from every edge) get
// sum(weight x pixel) / divisor per channel, truncated, clamped to 0..255;
// the border d pixels wide comes out white.
void ConvolvePreview(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& kernel);
// The same with 255 - the quotient (then clamped).
void ConvolveInvertedPreview(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& kernel);

struct RepeatedConvolveParams {
  PreviewKernel kernel;
  int passes = 1;
};
// Each clamped value goes back into the working copy at once, so the pixels
// after it in the same pass and every later pass read it; white border.
void ConvolvePreviewRepeated(const PreviewBuffer& crop, PreviewBuffer& out, const RepeatedConvolveParams& params);

// The three convolutions written plainly, pixel by pixel, tap by tap: the
// reference the fast forms above are checked against.
enum class ConvolveStore { Plain, Inverted, WriteBack };
void ConvolvePreviewReference(const PreviewBuffer& crop, PreviewBuffer& out, const PreviewKernel& kernel,
                              ConvolveStore store, int passes);

// 255 - trunc(|36 - (i mod 73)| x amount / 10), low byte: the metal tone curve
// for an amount (80 - the gloss slider). The metal kernels use it too.
std::array<std::uint8_t, 256> MetalCurve(int amount);

struct MetalParams {
  int amount = 70;
  bool grey = false;  // the grey look: every pixel takes its luminance first
};
void RenderMetalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const MetalParams& params);

struct SprayParams {
  int radius = 1;  // below 1 counts as 1 (no displacement)
};
// Every pixel takes the crop's pixel at a random offset (mirrored into the
// crop where it can), from a generator seeded with 0 on every call.
void RenderSprayPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SprayParams& params);

// The direction radios' indices: 0 upper left .. 8 lower right, 4 (centre)
// builds no kernel.
inline constexpr int kDirectionCentre = 4;

// The edge kernel of a direction, sensitivity s (kernel 2s + 1 square) and
// strength t: +1 on the t outermost cells of the ray toward the direction,
// -1 on their mirror images, divisor 1. None for the centre, an index
// outside 0..8, s outside 1..5 or t outside 1..s.
std::optional<PreviewKernel> BuildDirectionalKernel(int direction, int sensitivity, int strength);

struct OutlineParams {
  int direction = 0;  // -1 for no radio checked
  int sensitivity = 3;
  int strength = 2;
};
// ConvolvePreview with the directional kernel; without a kernel the crop
// stays as it is.
void RenderOutlinePreview(const PreviewBuffer& crop, PreviewBuffer& out, const OutlineParams& params);

}  // namespace kp
