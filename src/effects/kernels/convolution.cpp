// Square convolutions of the kernel frame: all share the nine-region walk of
// the image object's own convolution.
#include "effects/kernels/convolution_frame.h"
#include "effects/kernels/kernel_frame.h"

namespace {

// Callers never pass these; refusing them keeps every read inside the kernel
// array and every division defined.
bool UsableKernel(const short* kernel, int size, int divisor) {
  return kernel && size >= 1 && size % 2 == 1 && divisor != 0;
}

bool StandardStep(int) {
  kp::StepRowProgress(1);
  kp::EndRowStep();
  return true;
}

}  // namespace

void CKpImage::ConvolveOver(const short* kernel, int size, int divisor) {
  if (!overPixels || !UsableKernel(kernel, size, divisor)) return;
  const int stride = Stride();
  BYTE* layer = overPixels;
  kp::conv::RunNineRegions(
      layer, stride, width, height, kernel, size, true,
      [&](int x, int row, const kp::conv::Sum3& s) {
        BYTE* d = kp::kernel::PixelAt(layer, stride, x, row);
        d[0] = kp::ClampByte(s.b / divisor);
        d[1] = kp::ClampByte(s.g / divisor);
        d[2] = kp::ClampByte(s.r / divisor);
      },
      StandardStep);
}

bool CKpImage::UnsharpMask(const short* kernel, int size, int divisor, float amount) {
  if (!srcPixels || !UsableKernel(kernel, size, divisor)) return true;
  kp::kernel::EnsurePixels(*this);
  const int stride = Stride();
  const BYTE* src = srcPixels;
  BYTE* out = pixels;
  const double a = amount;
  return kp::conv::RunNineRegions(
      src, stride, width, height, kernel, size, false,
      [&](int x, int row, const kp::conv::Sum3& s) {
        const BYTE* p = kp::kernel::PixelAt(src, stride, x, row);
        BYTE* d = kp::kernel::PixelAt(out, stride, x, row);
        const int blur[3] = {s.b / divisor, s.g / divisor, s.r / divisor};
        for (int c = 0; c < 3; ++c) {
          d[c] = kp::ClampByte(kp::TruncToInt((1 + a) * p[c] - a * blur[c]));
        }
      },
      [](int) { return kp::AbortableRowStep(); });
}

void CKpImage::ConvolveInverted(const short* kernel, int size, int divisor) {
  if (!srcPixels || !UsableKernel(kernel, size, divisor)) return;
  kp::kernel::EnsurePixels(*this);
  const int stride = Stride();
  BYTE* out = pixels;
  kp::conv::RunNineRegions(
      srcPixels, stride, width, height, kernel, size, false,
      [&](int x, int row, const kp::conv::Sum3& s) {
        BYTE* d = kp::kernel::PixelAt(out, stride, x, row);
        d[0] = kp::ClampByte(255 - s.b / divisor);
        d[1] = kp::ClampByte(255 - s.g / divisor);
        d[2] = kp::ClampByte(255 - s.r / divisor);
      },
      StandardStep);
}
