// Printed-matter dither kernels in one ink on white or in two colours.
#include <cstddef>
#include <cstring>
#include <vector>

#include "effects/kernels/kernel_pixels.h"

namespace {

using kp::kernel::Colour;
using kp::kernel::PixelAt;

constexpr COLORREF kWhite = 0xFFFFFF;

// The threshold follows the buffer row, so the pattern is anchored at the
// bottom-left corner; k must exceed it for the light colour.
void Ordered(CKpImage& img, const int* matrix, int n, COLORREF dark, COLORREF light) {
  // n is a divisor: without a matrix of at least one entry nothing is done.
  if (!matrix || n < 1 || !kp::kernel::BeginKernel(img)) return;
  const Colour lo = kp::kernel::Unpack(dark);
  const Colour hi = kp::kernel::Unpack(light);
  kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* s, BYTE* d) {
    const int t = matrix[static_cast<std::size_t>(row % n) * static_cast<std::size_t>(n) + x % n];
    const int k = static_cast<int>(kp::kernel::LumaBlueGreenFirst(s));
    kp::kernel::PutColour(d, k > t ? hi : lo);
  });
}

// The two-pixel frame that the diffusion never visits becomes a copy of the
// pixels two places inward (shifted, not mirrored). Only the pixel bytes of
// a row are copied, never its fill bytes.
void CopyFrame(CKpImage& img) {
  const int w = img.width;
  const int h = img.height;
  const int stride = img.Stride();
  BYTE* p = img.pixels;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
  auto copyRow = [&](int to, int from) {
    std::memcpy(PixelAt(p, stride, 0, to), PixelAt(p, stride, 0, from), rowBytes);
  };
  copyRow(0, 2);
  copyRow(1, 3);
  copyRow(h - 2, h - 4);
  copyRow(h - 1, h - 3);
  for (int row = 0; row < h; ++row) {
    auto copyColumn = [&](int to, int from) {
      kp::kernel::CopyPixel(PixelAt(p, stride, to, row), PixelAt(p, stride, from, row));
    };
    copyColumn(0, 2);
    copyColumn(1, 3);
    copyColumn(w - 2, w - 4);
    copyColumn(w - 1, w - 3);
  }
}

// Error diffusion gathered from twelve visited neighbours (weights total 48):
//   row - 2:  1 3 5 3 1
//   row - 1:  3 5 7 5 3
//   row:      5 7 (pixel)
// A neighbour's error is its source luminance minus the luminance that the
// current layer holds there. Every neighbour is final before it is read
// (visited earlier, or in the frame that is filled only at the end), so its
// error is computed once into three rolling rows instead of twelve times.
void Diffuse(CKpImage& img, COLORREF dark, COLORREF light, bool threeLevels) {
  if (!kp::kernel::BeginKernel(img)) return;
  const Colour lo = kp::kernel::Unpack(dark);
  const Colour hi = kp::kernel::Unpack(light);
  const Colour mid{static_cast<BYTE>((lo.r + hi.r) >> 1), static_cast<BYTE>((lo.g + hi.g) >> 1),
                   static_cast<BYTE>((lo.b + hi.b) >> 1)};
  enum { kDark, kMiddle, kLight };
  const Colour levels[3] = {lo, mid, hi};
  double levelLuma[3];
  for (int i = 0; i < 3; ++i) {
    const BYTE bytes[3] = {levels[i].b, levels[i].g, levels[i].r};
    levelLuma[i] = kp::kernel::LumaGreenRedFirst(bytes);
  }
  const int w = img.width;
  const int h = img.height;
  const int stride = img.Stride();
  const BYTE* src = img.srcPixels;
  BYTE* out = img.pixels;

  auto errorAt = [&](int x, int row) {
    return kp::kernel::LumaGreenRedFirst(PixelAt(src, stride, x, row)) -
           kp::kernel::LumaGreenRedFirst(PixelAt(out, stride, x, row));
  };

  if (h - 2 > 2) {
    const bool columns = w - 2 > 2;
    std::vector<double> errors;
    if (columns) {
      errors.resize(static_cast<std::size_t>(w) * 3);
      for (int row = 0; row < 2; ++row)
        for (int x = 0; x < w; ++x) errors[static_cast<std::size_t>(row) * w + x] = errorAt(x, row);
    }
    auto errorRow = [&](int row) { return errors.data() + static_cast<std::size_t>(row % 3) * w; };
    constexpr double kInv48 = 1.0 / 48.0;
    kp::kernel::ForEachRow(h - 4, [&](int i) {
      if (!columns) return;
      const int row = i + 2;
      const double* e2 = errorRow(row - 2);
      const double* e1 = errorRow(row - 1);
      double* e0 = errorRow(row);
      e0[0] = errorAt(0, row);
      e0[1] = errorAt(1, row);
      for (int x = 2; x < w - 2; ++x) {
        double sum = 0.0;
        sum += 1 * e2[x - 2];
        sum += 3 * e2[x - 1];
        sum += 5 * e2[x];
        sum += 3 * e2[x + 1];
        sum += 1 * e2[x + 2];
        sum += 3 * e1[x - 2];
        sum += 5 * e1[x - 1];
        sum += 7 * e1[x];
        sum += 5 * e1[x + 1];
        sum += 3 * e1[x + 2];
        sum += 5 * e0[x - 2];
        sum += 7 * e0[x - 1];
        const BYTE* sp = PixelAt(src, stride, x, row);
        const double v = kp::kernel::LumaBlueGreenFirst(sp) + sum * kInv48;
        const int k = kp::TruncToInt(v);
        int level;
        if (threeLevels)
          level = k >= 171 ? kLight : (k <= 85 ? kDark : kMiddle);
        else
          level = k < 128 ? kDark : kLight;
        kp::kernel::PutColour(PixelAt(out, stride, x, row), levels[level]);
        // What was just written is a level colour: its luminance is known.
        e0[x] = kp::kernel::LumaGreenRedFirst(sp) - levelLuma[level];
      }
      e0[w - 2] = errorAt(w - 2, row);
      e0[w - 1] = errorAt(w - 1, row);
    });
  }
  // The frame copy would reach rows or columns that do not exist.
  if (w >= 4 && h >= 4) CopyFrame(img);
}

}  // namespace

void CKpImage::PrintMonoOrdered(const int* matrix, int n, COLORREF ink) { Ordered(*this, matrix, n, ink, kWhite); }
void CKpImage::PrintMonoDiffusion(COLORREF ink) { Diffuse(*this, ink, kWhite, false); }
void CKpImage::PrintMonoThree(COLORREF ink) { Diffuse(*this, ink, kWhite, true); }
void CKpImage::PrintDuoOrdered(const int* matrix, int n, COLORREF dark, COLORREF light) {
  Ordered(*this, matrix, n, dark, light);
}
void CKpImage::PrintDuoDiffusion(COLORREF dark, COLORREF light) { Diffuse(*this, dark, light, false); }
void CKpImage::PrintDuoThree(COLORREF dark, COLORREF light) { Diffuse(*this, dark, light, true); }
