// Reduced-image effects.
#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/kernels/kernel_pixels.h"

namespace {

// A small private picture, rows of 3 x w bytes without fill.
struct SmallPicture {
  int w = 0;
  int h = 0;
  std::vector<BYTE> bytes;

  void Resize(int width, int height) {
    w = width;
    h = height;
    bytes.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
  }
  BYTE* At(int x, int y) { return bytes.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 3; }
  const BYTE* At(int x, int y) const {
    return bytes.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 3;
  }
};

using kp::kernel::CopyPixel;

// Box-average reduction, one row step per reduced row. A divisor of 1 keeps
// the picture itself: its boxes as written are empty and would turn it black.
void Reduce(const CKpImage& img, int d, SmallPicture& r) {
  const int stride = img.Stride();
  r.Resize(img.width / d, img.height / d);
  if (d == 1) {
    kp::kernel::ForEachRow(r.h, [&](int i) {
      if (r.w > 0) std::memcpy(r.At(0, i), img.srcPixels + static_cast<std::size_t>(i) * stride, r.w * 3u);
    });
    return;
  }
  // d <= min(width, height) here, so both sides are at least 2.
  const double sx = static_cast<double>(r.w) / (img.width - 1);
  const double sy = static_cast<double>(r.h) / (img.height - 1);
  const int boxW = static_cast<int>(1 / sx);
  const int boxH = static_cast<int>(1 / sy);
  std::vector<int> x0(r.w);
  for (int j = 0; j < r.w; ++j) x0[j] = static_cast<int>(j / sx);
  kp::kernel::ForEachRow(r.h, [&](int i) {
    const int y0 = static_cast<int>(i / sy);
    const int y1 = std::min(y0 + boxH, img.height);
    for (int j = 0; j < r.w; ++j) {
      const int x1 = std::min(x0[j] + boxW, img.width);
      int sum[3] = {0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        const BYTE* p = kp::kernel::PixelAt(img.srcPixels, stride, x0[j], y);
        for (int x = x0[j]; x < x1; ++x, p += 3) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
      const int count = std::max(0, x1 - x0[j]) * std::max(0, y1 - y0);
      BYTE* out = r.At(j, i);
      for (int c = 0; c < 3; ++c) out[c] = static_cast<BYTE>(count ? sum[c] / count : 0);
    }
  });
}

// The common start: a black picture in pixels and the reduced picture.
// False when the divisor cannot be used. A divisor beyond the picture's
// shorter side is clamped to it, so the small copy keeps a row and a column.
bool StartReduced(CKpImage& img, int divisor, SmallPicture& r) {
  if (divisor < 1 || !kp::kernel::BeginKernel(img)) return false;
  // Cleared in place: the same picture as a fresh zero-filled layer, with
  // the row fill left alone as every kernel leaves it.
  const int stride = img.Stride();
  for (int row = 0; row < img.height; ++row)
    std::memset(img.pixels + static_cast<std::size_t>(row) * stride, 0, static_cast<std::size_t>(img.width) * 3);
  const int shorter = std::min(img.width, img.height);
  Reduce(img, shorter > 0 ? std::min(divisor, shorter) : divisor, r);
  return true;
}

// Second pass: every pixel from pick(x, row) (null leaves it black).
template <class Pick>
void Tile(CKpImage& img, Pick&& pick) {
  const int stride = img.Stride();
  kp::kernel::ForEachRow(img.height, [&](int row) {
    for (int x = 0; x < img.width; ++x) CopyPixel(kp::kernel::PixelAt(img.pixels, stride, x, row), pick(x, row));
  });
}

}  // namespace

void CKpImage::ReducedTranslucent(int divisor) {
  SmallPicture r;
  if (!StartReduced(*this, divisor, r)) return;
  const int stride = Stride();
  Tile(*this, [&](int x, int row) -> const BYTE* {
    if ((x + row) % 2 != 0) return r.At(x % r.w, row % r.h);
    return kp::kernel::PixelAt(srcPixels, stride, x, row);
  });
}

void CKpImage::ReducedKaleidoscope(int divisor) {
  SmallPicture r;
  if (!StartReduced(*this, divisor, r)) return;
  Tile(*this, [&](int x, int row) -> const BYTE* {
    const bool oddX = (x / r.w) % 2 != 0;
    const bool oddY = (row / r.h) % 2 != 0;
    const int cx = x % r.w;
    const int cy = row % r.h;
    return r.At(oddX ? cx : r.w - 1 - cx, oddY ? cy : r.h - 1 - cy);
  });
}

void CKpImage::ReducedWoven(int divisor) {
  SmallPicture r;
  if (!StartReduced(*this, divisor, r)) return;
  if (width > height) {
    SmallPicture t;
    t.Resize(r.h, r.w);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) CopyPixel(t.At(y, x), r.At(x, y));
    r = std::move(t);
  }
  const int rw = r.w;
  const int rh = r.h;
  const int S = rw + rh;
  if (S == 0) return;
  const int K = (rh - rw) / 2;
  // Only the part of the weave tile that the picture shows is kept: the
  // whole tile can be several times the picture.
  SmallPicture tile;
  tile.Resize(std::min(S, width), std::min(S, height));
  auto put = [&](int tx, int ty, const BYTE* p) {
    if (tx < tile.w && ty < tile.h) CopyPixel(tile.At(tx, ty), p);
  };
  for (int ty = 0; ty < S; ++ty) {
    for (int tx = 0; tx < S; ++tx) {
      if (tx < rw && ty < rh) {
        put(K + tx, ty, r.At(tx, ty));
      } else if (tx < rh && ty >= rh) {
        put(tx, ty, r.At(ty - rh, tx));
      } else if (tx >= rw && ty < rw) {
        put((K + tx) % S, K + ty, r.At(rw - 1 - ty, S - 1 - tx));
      } else if (tx >= rh && ty >= rw) {
        put(tx, (K + ty) % S, r.At(S - 1 - tx, S - 1 - ty));
      }
    }
  }
  Tile(*this, [&](int x, int row) -> const BYTE* { return tile.At(x % S, row % S); });
}
