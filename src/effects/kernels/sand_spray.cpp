// Sand painting and the displacement sprays: every pixel draws a random
// offset, turns it into a displacement and takes its colour from the first
// mirrored source position that lies inside the picture.
#include <algorithm>
#include <cmath>

#include "effects/kernels/axis_mirror.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/spray_move_offsets.h"

namespace {

using kp::kernel::CentredDraw;
using kp::kernel::PixelAt;
using kp::kernel::RadialDisplacement;
using kp::kernel::TruncatedDistance;

// One-axis mirror rule along an axis of n positions.
bool MirrorAxis(int v, int d, int n, int& out) {
  out = kp::kernel::MirrorAxis(v, d, n);
  return out >= 0;
}

// The common frame of the sprays here: pick(x, row, sx, sy) makes the
// pixel's draws and returns whether a source was found, which the pixel then
// copies. A size below 1 would divide by zero: such a call draws and writes
// nothing.
template <class Pick>
void RunSpray(CKpImage& img, int size, Pick&& pick) {
  const int stride = img.Stride();
  kp::kernel::ForEachSeededPixel(img, size, [&](int x, int row) {
    int sx, sy;
    if (pick(x, row, sx, sy))
      kp::kernel::CopyPixel(PixelAt(img.pixels, stride, x, row), PixelAt(img.srcPixels, stride, sx, sy));
  });
}

void RadialSpray(CKpImage& img, int size, long long cx, long long cy, int reach) {
  RunSpray(img, size, [&](int x, int row, int& sx, int& sy) {
    int dx, dy;
    RadialDisplacement(cx, cy, reach, x, row, CentredDraw(size), dx, dy);
    return kp::kernel::MirrorSource(img, x, row, dx, dy, sx, sy);
  });
}

// One draw scaled by weight(x, row) / extent of the axis (the product first,
// in double precision), then the one-axis mirror rule along the row or the
// column.
template <class Weight>
void MovingSpray(CKpImage& img, int size, bool alongRow, Weight&& weight) {
  const int extent = alongRow ? img.width : img.height;
  RunSpray(img, size, [&](int x, int row, int& sx, int& sy) {
    const int d = kp::kernel::ScaledDraw(CentredDraw(size), weight(x, row), extent);
    sx = x;
    sy = row;
    return alongRow ? MirrorAxis(x, d, extent, sx) : MirrorAxis(row, d, extent, sy);
  });
}

}  // namespace

void CKpImage::SandPainting(int size) {
  kp::kernel::SprayFromMirroredSource(*this, size, [](BYTE* d, const BYTE* s) {
    // The own pixel as pixels holds it, the neighbour from the source.
    const double own = kp::kernel::LumaBlueGreenFirst(d);
    const double nb = kp::kernel::LumaBlueGreenFirst(s);
    if (own >= nb) {
      d[0] = d[1] = d[2] = 255;
    } else {
      kp::kernel::CopyPixel(d, s);
    }
  });
}

void CKpImage::SprayH(int size) {
  RunSpray(*this, size, [&](int x, int row, int& sx, int& sy) {
    sy = row;
    return MirrorAxis(x, CentredDraw(size), width, sx);
  });
}

void CKpImage::SprayV(int size) {
  RunSpray(*this, size, [&](int x, int row, int& sx, int& sy) {
    sx = x;
    return MirrorAxis(row, CentredDraw(size), height, sy);
  });
}

void CKpImage::SprayRisingRight(int size) {
  RunSpray(*this, size, [&](int x, int row, int& sx, int& sy) {
    const int d = CentredDraw(size);
    return kp::kernel::MirrorSource(*this, x, row, d, d, sx, sy);
  });
}

void CKpImage::SprayRisingLeft(int size) {
  RunSpray(*this, size, [&](int x, int row, int& sx, int& sy) {
    const int d = CentredDraw(size);
    return kp::kernel::MirrorSource(*this, x, row, -d, d, sx, sy);
  });
}

void CKpImage::SprayAngle(int size, int angle) {
  const double theta = angle * kp::kPi * (1.0 / 180);
  const double t = std::tan(theta);
  const bool steep = std::fabs(t) >= 1;
  RunSpray(*this, size, [&](int x, int row, int& sx, int& sy) {
    const int g = CentredDraw(size);
    int dx, dy;
    if (steep) {
      dy = g;
      dx = kp::TruncToInt(g * (1 / t));
    } else {
      dx = g;
      dy = kp::TruncToInt(g * t);
    }
    return kp::kernel::MirrorSource(*this, x, row, dx, dy, sx, sy);
  });
}

void CKpImage::SprayMoveLeftToRight(int size) {
  MovingSpray(*this, size, true, [](int x, int) { return x; });
}

void CKpImage::SprayMoveRightToLeft(int size) {
  MovingSpray(*this, size, true, [&](int x, int) { return width - x; });
}

void CKpImage::SprayMoveTopToBottom(int size) {
  MovingSpray(*this, size, false, [&](int, int row) { return height - row; });
}

void CKpImage::SprayMoveBottomToTop(int size) {
  MovingSpray(*this, size, false, [](int, int row) { return row; });
}

void CKpImage::SprayMoveFromCenter(int size) {
  const int cx = width / 2;
  const int cy = height / 2;
  RadialSpray(*this, size, cx, cy, TruncatedDistance(cx, cy));
}

void CKpImage::SprayMoveFromPoint(int size, int pointX, int pointRow) {
  const long long px = pointX, py = pointRow;
  RadialSpray(*this, size, px, py, kp::kernel::FarthestCorner(px, py, width, height));
}
