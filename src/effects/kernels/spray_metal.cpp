// Spray, metal and illustration kernels.
#include <array>
#include <vector>

#include "effects/kernels/kernel_pixels.h"
#include "effects/previews/sketch_filters.h"

void CKpImage::Spray(int size) { kp::kernel::SprayFromMirroredSource(*this, size, kp::kernel::CopyPixel); }

namespace {

// The metal curve scaled by the gloss. The low byte is kept on purpose: a
// high gloss wraps the darkest entries over to bright ones.
std::array<BYTE, 256> MetalTable(int gloss) { return kp::MetalCurve(gloss); }

BYTE Grey(const BYTE* p) { return kp::ToByte(kp::kernel::LumaBlueGreenFirst(p)); }

// Every channel of pixels := table(the same channel of srcPixels).
void MapThroughTable(CKpImage& img, const std::array<BYTE, 256>& table) {
  const int stride = img.Stride();
  kp::kernel::ForEachRow(img.height, [&](int row) {
    const BYTE* s = kp::kernel::PixelAt(img.srcPixels, stride, 0, row);
    BYTE* d = kp::kernel::PixelAt(img.pixels, stride, 0, row);
    for (int i = 0; i < img.width * 3; ++i) d[i] = table[s[i]];
  });
}

}  // namespace

void CKpImage::MetalGray(int gloss) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const int stride = Stride();
  // srcPixels stays grey afterwards.
  kp::kernel::ForEachRow(height, [&](int row) {
    BYTE* p = kp::kernel::PixelAt(srcPixels, stride, 0, row);
    for (int x = 0; x < width; ++x, p += 3) p[0] = p[1] = p[2] = Grey(p);
  });
  MapThroughTable(*this, MetalTable(gloss));
}

void CKpImage::MetalColor(int gloss) {
  if (!kp::kernel::BeginKernel(*this)) return;
  MapThroughTable(*this, MetalTable(gloss));
}

void CKpImage::Illustration(int gloss, int blend) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const int stride = Stride();
  // One grey byte per pixel is all the second pass reads.
  std::vector<BYTE> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  kp::kernel::ForEachRow(height, [&](int row) {
    const BYTE* p = kp::kernel::PixelAt(srcPixels, stride, 0, row);
    BYTE* g = grey.data() + static_cast<std::size_t>(row) * width;
    for (int x = 0; x < width; ++x, p += 3) g[x] = Grey(p);
  });
  const std::array<BYTE, 256> table = MetalTable(gloss);
  const long long b = blend;
  kp::kernel::ForEachRow(height, [&](int row) {
    const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, 0, row);
    BYTE* d = kp::kernel::PixelAt(pixels, stride, 0, row);
    const BYTE* g = grey.data() + static_cast<std::size_t>(row) * width;
    for (int x = 0; x < width; ++x, s += 3, d += 3) {
      const long long m = table[g[x]];
      // A blend outside 0..255 would leave the byte range: clamped, not wrapped.
      for (int c = 0; c < 3; ++c) {
        d[c] = kp::ToByte(static_cast<double>(b * m + (255 - b) * s[c]) * 0.00392156862745098);
      }
    }
  });
}
