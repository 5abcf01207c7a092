// Spray, metal and illustration kernels.
#include "effects/kernels/kernel_frame.h"

void CKpImage::Spray(int size) {
  // A size below 1 would divide by zero; nothing is drawn or written then.
  if (!srcPixels || size < 1) return;
  kp::kernel::EnsurePixels(*this);
  kp::srand(0);
  const int stride = Stride();
  const int half = size / 2;
  kp::kernel::ForEachRow(height, [&](int row) {
    for (int x = 0; x < width; ++x) {
      const int dy = kp::rand() % size - half;
      const int dx = kp::rand() % size - half;
      int sx, sy;
      if (kp::kernel::MirrorSource(*this, x, row, dx, dy, sx, sy)) {
        const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, sx, sy);
        BYTE* d = kp::kernel::PixelAt(pixels, stride, x, row);
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  });
}
