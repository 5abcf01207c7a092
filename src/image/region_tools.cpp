// Region tools: mosaics, fills, inversion, spray and Gaussian blurs inside the
// outlined polygon. Region pixels are found by walking the region's row spans;
// anchors are tested against the spans of their row.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/kernels/gauss_core.h"
#include "image/KpImage.h"
#include "platform/host.h"
#include "platform/msrand.h"
#include "platform/numeric.h"

namespace {

using i64 = std::int64_t;

// The box after clipping to the picture; right and bottom exclusive.
struct Box {
  int left, top, right, bottom;
  int Width() const { return std::max(right - left, 0); }
  int Height() const { return std::max(bottom - top, 0); }
};

class Layer {
 public:
  Layer(BYTE* bytes, const CKpImage& img)
      : bytes_(bytes), stride_(static_cast<std::size_t>(img.Stride())), width_(img.width), height_(img.height) {}
  BYTE* At(i64 x, i64 y) const { return bytes_ + static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x) * 3; }
  bool Inside(i64 x, i64 y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
  // Writes the colour over [x0, x1) x [y0, y1), clipped to the picture.
  void Fill(i64 x0, i64 x1, i64 y0, i64 y1, const BYTE bgr[3]) const {
    x0 = std::max<i64>(x0, 0), x1 = std::min<i64>(x1, width_);
    y0 = std::max<i64>(y0, 0), y1 = std::min<i64>(y1, height_);
    for (i64 y = y0; y < y1; ++y)
      for (i64 x = x0; x < x1; ++x) std::memcpy(At(x, y), bgr, 3);
  }
  // Integer mean of [x0, x1) x [y0, y1) clipped to the picture; false when
  // none of it lies inside.
  bool Mean(i64 x0, i64 x1, i64 y0, i64 y1, std::uint64_t mean[3]) const {
    x0 = std::max<i64>(x0, 0), x1 = std::min<i64>(x1, width_);
    y0 = std::max<i64>(y0, 0), y1 = std::min<i64>(y1, height_);
    if (x0 >= x1 || y0 >= y1) return false;
    std::uint64_t sum[3] = {0, 0, 0};
    for (i64 y = y0; y < y1; ++y)
      for (i64 x = x0; x < x1; ++x) {
        const BYTE* p = At(x, y);
        sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
      }
    const auto count = static_cast<std::uint64_t>((x1 - x0) * (y1 - y0));
    for (int c = 0; c < 3; ++c) mean[c] = sum[c] / count;
    return true;
  }

 private:
  BYTE* bytes_;
  std::size_t stride_;
  int width_, height_;
};

// The common start: clip the box in place, pixels := copy of srcPixels.
// False when there is no source to work from.
bool Begin(CKpImage& img, RECT* rect, Box& box) {
  rect->top = std::max(rect->top, 0);
  rect->bottom = std::min(rect->bottom, img.height);
  rect->left = std::max(rect->left, 0);
  rect->right = std::min(rect->right, img.width);
  box = {rect->left, rect->top, rect->right, rect->bottom};
  if (!img.srcPixels) return false;
  if (!img.pixels) img.pixels = CKpImage::AllocLayerToOverwrite(img.width, img.height);
  std::memcpy(img.pixels, img.srcPixels, img.LayerBytes());
  return true;
}

// Tests increasing columns of one row against the row's spans.
class SpanCursor {
 public:
  SpanCursor(const kp::PolygonRegion& region, i64 row, std::vector<kp::Span>& spans) : spans_(spans) {
    region.RowSpans(row, spans_);
  }
  bool Contains(i64 x) {
    while (next_ < spans_.size() && spans_[next_].end <= x) ++next_;
    return next_ < spans_.size() && spans_[next_].begin <= x;
  }

 private:
  std::vector<kp::Span>& spans_;
  std::size_t next_ = 0;
};

// Calls f(x0, x1) for each run of region pixels of the row inside the box.
template <class F>
void ForRowSpans(const kp::PolygonRegion& region, const Box& box, int row, std::vector<kp::Span>& spans, F&& f) {
  region.ForEachSpanInRow(row, box.left, box.right, spans,
                          [&](i64 b, i64 e) { f(static_cast<int>(b), static_cast<int>(e)); });
}

// Anchored cells: for each anchor row (one abort check each) the anchors
// x = first(y), first(y) + pitch, ... below right; cell(x, y) runs for the
// anchors inside the region.
template <class First, class Cell>
bool ForEachAnchor(const kp::PolygonRegion& region, const Box& box, i64 rowBegin, i64 rowPitch, i64 colPitch,
                   First&& first, Cell&& cell) {
  std::vector<kp::Span> spans;
  for (i64 y = rowBegin; y < box.bottom; y += rowPitch) {
    if (!kp::AbortableRowStep()) return false;
    SpanCursor inRegion(region, y, spans);
    for (i64 x = first(y); x < box.right; x += colPitch)
      if (inRegion.Contains(x)) cell(x, y);
  }
  return true;
}

// The mosaic cell of an anchor: columns x - a/2 .. x - a/2 + a - 1, rows
// y - b/2 .. y - b/2 + b - 1, all of it set to its mean over the picture.
void MosaicCell(const Layer& src, const Layer& dst, i64 x, i64 y, int a, int b) {
  const i64 x0 = x - a / 2, y0 = y - b / 2;
  std::uint64_t mean[3];
  if (!src.Mean(x0, x0 + a, y0, y0 + b, mean)) return;
  const BYTE bgr[3] = {BYTE(mean[0]), BYTE(mean[1]), BYTE(mean[2])};
  dst.Fill(x0, x0 + a, y0, y0 + b, bgr);
}

// Calls f(x0, x1) for each run of box pixels of the row outside the region.
template <class F>
void ForRowGaps(const kp::PolygonRegion& region, const Box& box, int row, std::vector<kp::Span>& spans, F&& f) {
  int x = box.left;
  ForRowSpans(region, box, row, spans, [&](int b, int e) {
    if (x < b) f(x, b);
    x = e;
  });
  if (x < box.right) f(x, box.right);
}

// The source pixels of the box outside the region, packed row by row, for
// the restore pass (the blurs write the whole box).
bool SaveOutside(const CKpImage& img, const kp::PolygonRegion& region, const Box& box, std::vector<BYTE>& saved) {
  const Layer src(img.srcPixels, img);
  std::vector<kp::Span> spans;
  for (int y = box.top; y < box.bottom; ++y) {
    if (!kp::AbortableRowStep()) return false;
    ForRowGaps(region, box, y, spans, [&](int b, int e) {
      const BYTE* p = src.At(b, y);
      saved.insert(saved.end(), p, p + std::size_t(e - b) * 3);
    });
  }
  return true;
}

// Box pixels outside the region get their saved values back.
bool RestoreOutside(CKpImage& img, const kp::PolygonRegion& region, const Box& box, const std::vector<BYTE>& saved) {
  const Layer dst(img.pixels, img);
  std::vector<kp::Span> spans;
  std::size_t at = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    if (!kp::AbortableRowStep()) return false;
    ForRowGaps(region, box, y, spans, [&](int b, int e) {
      const std::size_t bytes = std::size_t(e - b) * 3;
      std::memcpy(dst.At(b, y), saved.data() + at, bytes);
      at += bytes;
    });
  }
  return true;
}

enum class Passes { Both, Horizontal, Vertical };

bool BlurInRegion(CKpImage& img, const kp::PolygonRegion& region, RECT* rect, double sigma, Passes passes) {
  Box box{};
  if (!Begin(img, rect, box)) return true;
  std::vector<BYTE> saved;
  if (!SaveOutside(img, region, box, saved)) return false;
  const kp::kernel::GaussBox pass{box.left, box.top, box.right, box.bottom};
  if (passes != Passes::Vertical) {
    if (!kp::kernel::GaussBoxPassHorizontal(img.srcPixels, img.pixels, img.width, img.height, img.Stride(), sigma, pass))
      return false;
    std::memcpy(img.srcPixels, img.pixels, img.LayerBytes());
  }
  if (passes != Passes::Horizontal) {
    if (!kp::kernel::GaussBoxPassVertical(img.srcPixels, img.pixels, img.width, img.height, img.Stride(), sigma, pass))
      return false;
    std::memcpy(img.srcPixels, img.pixels, img.LayerBytes());
  }
  return RestoreOutside(img, region, box, saved);
}

}  // namespace

bool CKpImage::MosaicRegion(const kp::PolygonRegion& region, RECT* rect, int a, int b) {
  Box box{};
  if (!Begin(*this, rect, box) || a < 1 || b < 1) return true;
  const Layer src(srcPixels, *this), dst(pixels, *this);
  return ForEachAnchor(
      region, box, box.top, b, a, [&](i64) { return i64{box.left}; },
      [&](i64 x, i64 y) { MosaicCell(src, dst, x, y, a, b); });
}

bool CKpImage::ShiftMosaicRegion(const kp::PolygonRegion& region, RECT* rect, int a, int b, int gw, int gl) {
  Box box{};
  const i64 colPitch = i64{a} + gw, rowPitch = 2 * (i64{b} + gl);
  if (!Begin(*this, rect, box) || a < 1 || b < 1 || colPitch < 1 || rowPitch < 1) return true;
  const Layer src(srcPixels, *this), dst(pixels, *this);
  const auto cell = [&](i64 x, i64 y) { MosaicCell(src, dst, x, y, a, b); };
  if (!ForEachAnchor(region, box, box.top, rowPitch, colPitch, [&](i64) { return i64{box.left}; }, cell))
    return false;
  return ForEachAnchor(region, box, box.top + i64{b} + gl, rowPitch, colPitch,
                       [&](i64) { return i64{box.left} - a / 2; }, cell);
}

bool CKpImage::FillRegion(const kp::PolygonRegion& region, RECT* rect, COLORREF colour) {
  Box box{};
  if (!Begin(*this, rect, box)) return true;
  const BYTE bgr[3] = {BYTE(colour >> 16), BYTE(colour >> 8), BYTE(colour)};
  const Layer dst(pixels, *this);
  std::vector<kp::Span> spans;
  for (int y = box.top; y < box.bottom; ++y) {
    if (!kp::AbortableRowStep()) return false;
    ForRowSpans(region, box, y, spans, [&](int b, int e) { dst.Fill(b, e, y, y + 1, bgr); });
  }
  return true;
}

bool CKpImage::InvertRegion(const kp::PolygonRegion& region, RECT* rect) {
  Box box{};
  if (!Begin(*this, rect, box)) return true;
  const Layer src(srcPixels, *this), dst(pixels, *this);
  std::vector<kp::Span> spans;
  for (int y = box.top; y < box.bottom; ++y) {
    if (!kp::AbortableRowStep()) return false;
    ForRowSpans(region, box, y, spans, [&](int b, int e) {
      const BYTE* p = src.At(b, y);
      BYTE* q = dst.At(b, y);
      for (int i = 0; i < 3 * (e - b); ++i) q[i] = BYTE(255 - p[i]);
    });
  }
  return true;
}

bool CKpImage::FillRegionAverage(const kp::PolygonRegion& region, RECT* rect) {
  Box box{};
  if (!Begin(*this, rect, box)) return true;
  const Layer src(srcPixels, *this), dst(pixels, *this);
  std::vector<kp::Span> spans;
  double sum[3] = {0, 0, 0};
  i64 count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    if (!kp::AbortableRowStep()) return false;
    ForRowSpans(region, box, y, spans, [&](int b, int e) {
      for (const BYTE* p = src.At(b, y); p != src.At(e, y); p += 3) {
        sum[0] += p[0], sum[1] += p[1], sum[2] += p[2];
      }
      count += e - b;
    });
  }
  if (count == 0) return true;  // an empty region: nothing to fill, nothing to divide
  BYTE mean[3];
  for (int c = 0; c < 3; ++c) mean[c] = kp::ClampByte(kp::TruncToInt(sum[c] / static_cast<double>(count)));
  for (int y = box.top; y < box.bottom; ++y) {
    if (!kp::AbortableRowStep()) return false;
    ForRowSpans(region, box, y, spans, [&](int b, int e) { dst.Fill(b, e, y, y + 1, mean); });
  }
  return true;
}

bool CKpImage::TileMosaicRegion(const kp::PolygonRegion& region, RECT* rect, int a, int b, int c, int d, int e,
                                int f) {
  Box box{};
  if (!Begin(*this, rect, box) || a < 1 || b < 1 || f < 1) return true;
  const Layer src(srcPixels, *this), dst(pixels, *this);
  const int lighten = static_cast<short>(d), darken = static_cast<short>(e);
  const i64 h = height;
  return ForEachAnchor(
      region, box, box.top, b, a, [&](i64 y) { return box.left - ((y / b) % f) * (a / f); },
      [&](i64 x, i64 y) {
        const i64 x0 = x - a / 2, y0 = y - b / 2;  // column j = 0 and row r = 0 of the cell
        std::uint64_t mean[3];
        if (!src.Mean(x0, x0 + a, y0, y0 + b, mean)) return;
        BYTE flat[3], light[3], dark[3];
        for (int ch = 0; ch < 3; ++ch) {
          const int m = static_cast<int>(mean[ch]);
          flat[ch] = BYTE(m);
          light[ch] = kp::ClampByte(m + lighten);
          dark[ch] = kp::ClampByte(m - darken);
        }
        dst.Fill(x0, x0 + a, y0, y0 + b, flat);
        dst.Fill(x0, x0 + c, y0, y0 + b, light);              // left band
        dst.Fill(x0 + a - c - 1, x0 + a, y0, y0 + b, dark);   // right band, one column wider
        // Bottom and top bands step in by one column per row (mitred corners);
        // only the rows inside the picture are walked.
        for (i64 k = std::max<i64>(0, -y0); k < std::min<i64>(c, h - y0); ++k)
          dst.Fill(x0 + k, x0 + a, y0 + k, y0 + k + 1, dark);
        for (i64 k = std::max<i64>(0, y0 + b - h); k < std::min<i64>(c, y0 + b); ++k)
          dst.Fill(x0, x0 + a - 1 - k, y0 + b - 1 - k, y0 + b - k, light);
      });
}

bool CKpImage::SprayRegion(const kp::PolygonRegion& region, RECT* rect, int delta) {
  Box box{};
  if (!Begin(*this, rect, box) || delta < 1) return true;
  const Layer src(srcPixels, *this), dst(pixels, *this);
  kp::srand(0);
  std::vector<kp::Span> spans;
  for (int y = box.top; y < box.bottom; ++y) {
    if (!kp::AbortableRowStep()) return false;
    ForRowSpans(region, box, y, spans, [&](int b, int e) {
      for (int x = b; x < e; ++x) {
        const i64 dy = kp::rand() % delta - delta / 2;
        const i64 dx = kp::rand() % delta - delta / 2;
        const i64 candidates[4][2] = {{x + dx, y + dy}, {x + dx, y - dy}, {x - dx, y + dy}, {x - dx, y - dy}};
        for (const auto& [cx, cy] : candidates)
          if (src.Inside(cx, cy)) {
            std::memcpy(dst.At(x, y), src.At(cx, cy), 3);
            break;
          }
      }
    });
  }
  return true;
}

bool CKpImage::BlurRegion(const kp::PolygonRegion& region, RECT* rect, double sigma) {
  return BlurInRegion(*this, region, rect, sigma, Passes::Both);
}

bool CKpImage::BlurRegionH(const kp::PolygonRegion& region, RECT* rect, double sigma) {
  return BlurInRegion(*this, region, rect, sigma, Passes::Horizontal);
}

bool CKpImage::BlurRegionV(const kp::PolygonRegion& region, RECT* rect, double sigma) {
  return BlurInRegion(*this, region, rect, sigma, Passes::Vertical);
}
