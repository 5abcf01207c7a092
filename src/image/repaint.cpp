// Repaint: every pixel of the region takes the target colour shifted by its
// own luminance minus the region's mean luminance, so shading survives.
#include <algorithm>
#include <cstring>
#include <vector>

#include "image/KpImage.h"
#include "platform/host.h"
#include "platform/numeric.h"

namespace {

// Calls f(row, x0, x1) for the region's pixels inside both the box and the
// picture, rows in increasing order, after the abortable step of each row.
// Rows outside the picture hold no pixel and are not walked: points may lie
// billions of rows away.
template <class F>
bool ForRegionRows(const CKpImage& img, const kp::PolygonRegion& region, const RECT& box, F&& f) {
  const int rowBegin = std::max(box.top, 0);
  const int rowEnd = std::min(box.bottom, img.height);
  const int colBegin = std::max(box.left, 0);
  const int colEnd = std::min(box.right, img.width);
  std::vector<kp::Span> spans;
  for (int row = rowBegin; row < rowEnd; ++row) {
    if (!kp::AbortableRowStep()) return false;
    if (colBegin >= colEnd) continue;
    region.RowSpans(row, spans);
    for (const kp::Span& s : spans) {
      const int b = static_cast<int>(std::max<std::int64_t>(s.begin, colBegin));
      const int e = static_cast<int>(std::min<std::int64_t>(s.end, colEnd));
      if (b < e) f(row, b, e);
    }
  }
  return true;
}

}  // namespace

bool CKpImage::Repaint(const kp::PolygonRegion& region, RECT box, BYTE red, BYTE green, BYTE blue) {
  const std::size_t stride = static_cast<std::size_t>(Stride());
  FreeLayer(overPixels);
  FreeLayer(pixels);
  overPixels = AllocLayer();
  if (srcPixels) std::memcpy(overPixels, srcPixels, LayerBytes());
  pixels = AllocLayer();
  std::memset(pixels, 255, LayerBytes());
  if (!srcPixels) return true;

  double sB = 0, sG = 0, sR = 0;
  int n = 0;
  const bool meanDone = ForRegionRows(*this, region, box, [&](int row, int x0, int x1) {
    const BYTE* p = srcPixels + row * stride + static_cast<std::size_t>(x0) * 3;
    for (int x = x0; x < x1; ++x, p += 3) {
      sB += p[0];
      sG += p[1];
      sR += p[2];
    }
    n += x1 - x0;
  });
  if (!meanDone) return false;
  const double mB = sB / n, mG = sG / n, mR = sR / n;
  const double J = mB * 0.11 + mG * 0.59 + mR * 0.30;
  const double tB = blue, tG = green, tR = red;

  return ForRegionRows(*this, region, box, [&](int row, int x0, int x1) {
    const std::size_t off = row * stride + static_cast<std::size_t>(x0) * 3;
    const BYTE* s = srcPixels + off;
    BYTE* d = pixels + off;
    BYTE* o = overPixels + off;
    for (int x = x0; x < x1; ++x, s += 3, d += 3, o += 3) {
      const double Y = (s[2] * 0.30 + s[1] * 0.59) + s[0] * 0.11;
      o[0] = d[0] = kp::ToByte((tB + Y) - J);
      o[1] = d[1] = kp::ToByte((tG + Y) - J);
      o[2] = d[2] = kp::ToByte((tR + Y) - J);
    }
  });
}

bool CKpImage::RepaintSolid(const kp::PolygonRegion& region, RECT box, BYTE red, BYTE green, BYTE blue) {
  const std::size_t stride = static_cast<std::size_t>(Stride());
  FreeLayer(overPixels);
  FreeLayer(pixels);
  overPixels = AllocLayer();
  for (int row = 0; row < height; ++row) {
    BYTE* o = overPixels + row * stride;
    for (int x = 0; x < width; ++x, o += 3) {
      o[0] = blue;
      o[1] = green;
      o[2] = red;
    }
  }
  pixels = AllocLayer();
  if (!srcPixels) return true;
  std::memcpy(pixels, srcPixels, LayerBytes());
  return ForRegionRows(*this, region, box, [&](int row, int x0, int x1) {
    const std::size_t off = row * stride + static_cast<std::size_t>(x0) * 3;
    const BYTE* s = srcPixels + off;
    BYTE* d = pixels + off;
    BYTE* o = overPixels + off;
    for (int x = x0; x < x1; ++x, s += 3, d += 3, o += 3) {
      d[0] = blue;
      d[1] = green;
      d[2] = red;
      o[0] = s[0];
      o[1] = s[1];
      o[2] = s[2];
    }
  });
}
