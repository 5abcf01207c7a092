/*
 * Applies position-dependent brightness offsets to a preview crop for the blind and button
 * dialogs. Each blind renderer copies the crop into out and runs BlindPass, which looks up one
 * offset per pixel in a table from BlindOffsets and adds it to all three channels with clamping.
 * The crossed modes run a second pass over out in place, so that pass sees the clamped result of
 * the first. The button renderer instead asks ButtonOffset for each pixel's offset, given its
 * distances to the four edges.
 */
#include "effects/previews/blind_previews.h"

#include <cstddef>
#include <vector>

#include "effects/kernels/blind_ramp.h"
#include "platform/numeric.h"

namespace kp {

namespace {

// Phase position s of (x, y from the top): s = base(y) + step * x.
void BlindPass(const PreviewBuffer& from, PreviewBuffer& to, BlindSlats rule, int stripeWidth, double factor) {
  const int w = from.width, h = from.height;
  // Nothing is written for an empty source or for a target of another size; for a 0 x 0 crop this
  // check also comes before the table length w + h - 1 is formed.
  if (from.Empty() || to.width != w || to.height != h) return;
  // The phase s spans 0 .. w + h - 2 across the modes, hence w + h - 1 entries. For w = 4, h = 3,
  // RightDiagonal at y = 0, x = 0 gives s = 3 + 2 = 5, the last entry.
  const std::vector<int> offsets = BlindOffsets(std::size_t(w) + std::size_t(h) - 1, stripeWidth, factor);
  for (int y = 0; y < h; ++y) {
    int base = 0, step = 0;
    switch (rule) {
      case BlindSlats::Horizontal: base = y, step = 0; break;
      case BlindSlats::Vertical: base = 0, step = 1; break;
      case BlindSlats::LeftDiagonal: base = h - 1 - y, step = 1; break;
      // Stepping -1 per column keeps s from going negative: at y = h - 1, x = w - 1 it is 0.
      case BlindSlats::RightDiagonal: base = (w - 1) + (h - 1 - y), step = -1; break;
    }
    const std::uint8_t* src = from.Pixel(0, y);
    std::uint8_t* dst = to.Pixel(0, y);
    for (int x = 0; x < w; ++x, src += 3, dst += 3) {
      const int o = offsets[std::size_t(base + step * x)];
      for (int c = 0; c < 3; ++c) dst[c] = ClampByte(int(src[c]) + o);
    }
  }
}

void Single(const PreviewBuffer& crop, PreviewBuffer& out, BlindSlats rule, const BlindParams& p) {
  out = crop;
  BlindPass(crop, out, rule, p.stripeWidth, p.factor1);
}

void Crossed(const PreviewBuffer& crop, PreviewBuffer& out, BlindSlats first, BlindSlats second,
             const BlindParams& p) {
  out = crop;
  BlindPass(crop, out, first, p.stripeWidth, p.factor1);
  // from and to are the same buffer here. Each byte is read before it is written at the same
  // position, so the pass works in place.
  BlindPass(out, out, second, p.stripeWidth, p.factor2);
}

}  // namespace

void RenderBlindHorizontalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p) {
  Single(crop, out, BlindSlats::Horizontal, p);
}
void RenderBlindVerticalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p) {
  Single(crop, out, BlindSlats::Vertical, p);
}
void RenderBlindLeftDiagonalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p) {
  Single(crop, out, BlindSlats::LeftDiagonal, p);
}
void RenderBlindRightDiagonalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p) {
  Single(crop, out, BlindSlats::RightDiagonal, p);
}
void RenderBlindCrossPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p) {
  Crossed(crop, out, BlindSlats::Vertical, BlindSlats::Horizontal, p);
}
void RenderBlindDoubleDiagonalPreview(const PreviewBuffer& crop, PreviewBuffer& out, const BlindParams& p) {
  Crossed(crop, out, BlindSlats::LeftDiagonal, BlindSlats::RightDiagonal, p);
}

void RenderButtonPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ButtonParams& p) {
  out = crop;
  const int w = crop.width, h = crop.height;
  for (int y = 0; y < h; ++y) {
    // Pixel addresses rows top-down, while i and h - i measure from the bottom and top edges for
    // ButtonOffset.
    const int i = h - 1 - y;  // row from the bottom
    for (int j = 0; j < w; ++j) {
      const int o = int(ButtonOffset(j, w - j, i, h - i, p.border, p.side, p.vertical, true));
      const std::uint8_t* src = crop.Pixel(j, y);
      std::uint8_t* dst = out.Pixel(j, y);
      for (int c = 0; c < 3; ++c) dst[c] = ClampByte(int(src[c]) + o);
    }
  }
}

}  // namespace kp
