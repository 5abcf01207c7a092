/*
 * Converts a top-down grab of four bytes a pixel into the bottom-up, three-byte layer format, and
 * formats frame numbers as zero-padded decimal text.
 */
#include "image/screen_frame.h"

#include <cstdio>
#include <cstring>

#include "platform/numeric.h"

namespace kp {

void CopyBgrxToLayer(const BYTE* top, std::size_t stride, int width, int height, BYTE* layer) {
  if (width <= 0 || height <= 0) return;
  const std::size_t layerStride = static_cast<std::size_t>(Stride24(width));
  const std::size_t used = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    const BYTE* in = top + static_cast<std::size_t>(y) * stride;
    // Row y of the grab lands at layer row height - 1 - y; the fourth byte of each input pixel is
    // dropped.
    BYTE* out = layer + static_cast<std::size_t>(height - 1 - y) * layerStride;
    for (int x = 0; x < width; ++x) {
      out[3 * x] = in[4 * x];
      out[3 * x + 1] = in[4 * x + 1];
      out[3 * x + 2] = in[4 * x + 2];
    }
    std::memset(out + used, 0, layerStride - used);
  }
}

std::string FrameNumberText(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", number);
  return text;
}

}  // namespace kp
