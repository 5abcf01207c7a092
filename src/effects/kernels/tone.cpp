// Tone kernels: levels, histogram, gamma, negative, greyscale, posterisation
// and threshold. A channel's result depends on its own value alone, so most
// of them map through a 256-entry table built with the kernel's own
// arithmetic.
#include <array>
#include <cmath>
#include <limits>

#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/tone_formulas.h"

namespace {

using Table = kp::kernel::ToneTable;

// Y = 0.11 B + 0.59 G + 0.3 R, added in that order.
inline double Luminance(const BYTE* p) { return kp::kernel::LumaBlueGreenFirst(p); }

}  // namespace

void CKpImage::AdjustLevels(float outLow, float outHigh, float inLow, float inHigh, int channel) {
  // Equal input bounds would divide by zero, so they are widened by one inside 0..255: 255, 255
  // becomes 254, 255 and 40, 40 becomes 40, 41.
  if (inLow == inHigh) {
    if (inLow == 255) {
      inLow = inHigh - 1;
    } else {
      inHigh = inLow + 1;
    }
  }
  if (!kp::kernel::BeginKernel(*this)) return;
  if (channel < 0 || channel > 3) return;
  // Example: outputs 0..255 and inputs 50..200 give m = 1.7, so v = 100 maps to 85, and v = 20
  // falls below 0, which ToByte limits.
  const double m = (static_cast<double>(outHigh) - outLow) / (static_cast<double>(inHigh) - inLow);
  Table map;
  for (int v = 0; v < 256; ++v) map[v] = kp::ToByte(static_cast<float>(outLow + m * (v - static_cast<double>(inLow))));
  // Codes 1, 2, 3 are red, green, blue: bytes 2, 1, 0.
  const int only = channel == 0 ? -1 : 3 - channel;
  // Channels other than the selected one are not written by this loop.
  kp::kernel::ForEachPixel(*this, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) {
      if (only < 0 || c == only) d[c] = map[s[c]];
    }
  });
}

// Counts the composed picture, composing it first if needed; null tables are skipped, and the
// others are zeroed even when no picture results.
void CKpImage::GetHistogram(int* redCounts, int* greenCounts, int* blueCounts) {
  if (!pixels) Compose();
  // Ordered like the bytes of a pixel, blue first, so counts[c] pairs with p[c].
  int* counts[3] = {blueCounts, greenCounts, redCounts};
  for (int* table : counts) {
    if (table) std::fill(table, table + 256, 0);
  }
  if (!pixels) return;
  const int stride = Stride();
  for (int row = 0; row < height; ++row) {
    const BYTE* p = kp::kernel::PixelAt(pixels, stride, 0, row);
    for (int x = 0; x < width; ++x, p += 3) {
      for (int c = 0; c < 3; ++c) {
        if (counts[c]) ++counts[c][p[c]];
      }
    }
  }
}

void CKpImage::ApplyGamma(double gammaRed, double gammaGreen, double gammaBlue) {
  if (!kp::kernel::BeginKernel(*this)) return;
  // Same blue, green, red order as the pixel bytes.
  const Table map[3] = {kp::kernel::GammaTable(gammaBlue), kp::kernel::GammaTable(gammaGreen),
                        kp::kernel::GammaTable(gammaRed)};
  kp::kernel::ForEachPixel(*this, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = map[c][s[c]];
  });
}

void CKpImage::Invert() {
  if (!kp::kernel::BeginKernel(*this)) return;
  kp::kernel::ForEachPixel(*this, [](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(255 - s[c]);
  });
}

void CKpImage::Grayscale() {
  if (!kp::kernel::BeginKernel(*this)) return;
  kp::kernel::ForEachPixel(*this, [](int, int, const BYTE* s, BYTE* d) { d[0] = d[1] = d[2] = kp::ToByte(Luminance(s)); });
}

void CKpImage::Posterize(int levels) {
  if (!kp::kernel::BeginKernel(*this)) return;
  // No bins at all: nothing to map to.
  if (levels < 1) return;
  // Example: levels 4 gives step 63, so 100 falls in bin 1 and becomes 126, and 200 falls in the
  // last bin and becomes 255.
  const Table map = kp::kernel::PosterizeTable(levels);
  kp::kernel::ForEachPixel(*this, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) d[c] = map[s[c]];
  });
}

void CKpImage::Binarize(int threshold) {
  if (!kp::kernel::BeginKernel(*this)) return;
  // Strictly greater: a luminance equal to threshold becomes black.
  kp::kernel::ForEachPixel(*this, [&](int, int, const BYTE* s, BYTE* d) { d[0] = d[1] = d[2] = Luminance(s) > threshold ? 255 : 0; });
}
