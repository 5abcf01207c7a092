// Resizing, smooth reduction, rolls, full-picture noise and the diagonal
// edge effects.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "effects/kernels/kernel_frame.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/roll_columns.h"

namespace {

using kp::kernel::PixelAt;

// ---- kernels that change the picture's size --------------------------------------

// What a layer holds: a picture (pixels, the over layer) or grey weights,
// which follow the geometry but take no shading and leave no colour out.
enum class Layer { Picture, Mask };

using OwnedLayer = std::unique_ptr<BYTE[]>;

OwnedLayer AllocIf(bool present, int w, int h) { return OwnedLayer(present ? CKpImage::AllocLayer(w, h) : nullptr); }

void Install(BYTE*& layer, OwnedLayer& fresh) {
  CKpImage::FreeLayer(layer);
  layer = fresh.release();
}

// Builds the picture again at the new size, fill(from, to, row, kind) once per
// destination row, one frame step per such row. The over and mask layers,
// when present, are rebuilt alike so that every layer keeps the picture's
// size, and srcPixels becomes a copy of the new picture. All new layers are
// allocated before anything changes, and the size and the layers change
// together at the end, so nothing pumped meanwhile sees them disagree.
template <class Fill>
void Rebuild(CKpImage& img, int newW, int newH, Fill&& fill) {
  OwnedLayer picture = AllocIf(true, newW, newH);
  OwnedLayer source = AllocIf(true, newW, newH);
  OwnedLayer over = AllocIf(img.overPixels != nullptr, newW, newH);
  OwnedLayer mask = AllocIf(img.maskPixels != nullptr, newW, newH);
  for (int row = 0; row < newH; ++row) {
    kp::RowStep step;
    fill(img.srcPixels, picture.get(), row, Layer::Picture);
  }
  for (int row = 0; over && row < newH; ++row) fill(img.overPixels, over.get(), row, Layer::Picture);
  for (int row = 0; mask && row < newH; ++row) fill(img.maskPixels, mask.get(), row, Layer::Mask);
  std::memcpy(source.get(), picture.get(),
              static_cast<std::size_t>(kp::Stride24(newW)) * static_cast<std::size_t>(newH));
  Install(img.pixels, picture);
  Install(img.srcPixels, source);
  if (over) Install(img.overPixels, over);
  if (mask) Install(img.maskPixels, mask);
  img.width = newW;
  img.height = newH;
}

// A size the resizing kernels accept: a source to sample and a picture of at
// least one pixel to make.
bool CanResize(const CKpImage& img, int newW, int newH) {
  return img.srcPixels && img.width >= 1 && img.height >= 1 && newW >= 1 && newH >= 1 &&
         CKpImage::IsValidSize(newW, newH);
}

// new / (old - 1); a source one pixel long maps every position to 0.
double ScaleFactor(int newN, int oldN) {
  return oldN > 1 ? static_cast<double>(newN) / (oldN - 1) : std::numeric_limits<double>::infinity();
}

// Per destination position of a roll: the source position and the shade
// times the factor.
struct RollColumn {
  int source;
  double shade;
};

std::vector<RollColumn> RollColumns(int r, int n, double shadeFactor, int shift) {
  std::vector<RollColumn> cols;
  for (const kp::roll::Column& c : kp::roll::Columns(r, n, shift)) cols.push_back({c.source, c.depth * shadeFactor});
  return cols;
}

int RollRadius(int n) { return kp::roll::Radius(n); }

void ShadePixel(BYTE* d, const BYTE* s, double shade, Layer kind) {
  if (kind == Layer::Mask) {
    kp::kernel::CopyPixel(d, s);
    return;
  }
  for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(s[c] - shade);
}

// ---- noise and edges ---------------------------------------------------------------

// Adds a fixed amount whose sign flips whenever a draw is odd; one draw per
// channel, or one per pixel for grey noise. An amount of 0 would divide by
// zero: such a call changes nothing.
void FullNoise(CKpImage& img, int amount, bool grey) {
  if (amount == 0 || !kp::kernel::BeginKernel(img)) return;
  kp::srand(0);
  // rand() mod a is the same for either sign of a, so the fixed amount
  // divides; a is wide enough to negate any amount.
  long long a = amount;
  auto flip = [&] {
    if (kp::rand() % amount % 2 != 0) a = -a;
  };
  kp::kernel::ForEachPixel(img, [&](int, int, const BYTE* s, BYTE* d) {
    for (int c = 0; c < 3; ++c) {
      if (!grey || c == 0) flip();
      d[c] = kp::ClampByte(s[c] + a);
    }
  });
}

// Every pixel but the last row and column against its diagonal neighbour
// (one right, one up): f(dst, own, neighbour).
template <class F>
void DiagonalEdges(CKpImage& img, F&& f) {
  if (!kp::kernel::BeginKernel(img)) return;
  const int stride = img.Stride();
  kp::kernel::ForEachRow(img.height - 1, [&](int row) {
    const BYTE* s = PixelAt(static_cast<const BYTE*>(img.srcPixels), stride, 0, row);
    BYTE* d = PixelAt(img.pixels, stride, 0, row);
    for (int x = 0; x + 1 < img.width; ++x, s += 3, d += 3) f(d, s, s + stride + 3);
  });
}

double EdgeLuma(const BYTE* p) { return kp::kernel::LumaEdge(p); }

// The shaded and given-colour edges: where the two luminances differ by at
// least threshold, paint(dst, darker of the two).
template <class Paint>
void ThresholdEdges(CKpImage& img, int threshold, Paint&& paint) {
  DiagonalEdges(img, [&](BYTE* d, const BYTE* own, const BYTE* nb) {
    const double yo = EdgeLuma(own);
    const double yn = EdgeLuma(nb);
    if (std::fabs(yo - yn) >= threshold) paint(d, yo > yn ? nb : own);
  });
}

}  // namespace

void CKpImage::ScaleNearest(int newWidth, int newHeight) {
  if (!CanResize(*this, newWidth, newHeight)) return;
  const int oldW = width, oldH = height, oldStride = Stride(), newStride = kp::Stride24(newWidth);
  const double sx = ScaleFactor(newWidth, oldW);
  const double sy = ScaleFactor(newHeight, oldH);
  std::vector<int> cols(static_cast<std::size_t>(newWidth));
  for (int j = 0; j < newWidth; ++j) cols[j] = std::min(kp::TruncToInt(j / sx + 0.5), oldW - 1);
  Rebuild(*this, newWidth, newHeight, [&](const BYTE* from, BYTE* to, int i, Layer) {
    const int srcRow = std::min(kp::TruncToInt(i / sy + 0.5), oldH - 1);
    BYTE* d = PixelAt(to, newStride, 0, i);
    for (int j = 0; j < newWidth; ++j, d += 3) kp::kernel::CopyPixel(d, PixelAt(from, oldStride, cols[j], srcRow));
  });
}

void CKpImage::ScaleBilinear(int newWidth, int newHeight) {
  if (!CanResize(*this, newWidth, newHeight)) return;
  const int oldW = width, oldH = height, oldStride = Stride(), newStride = kp::Stride24(newWidth);
  const double sx = ScaleFactor(newWidth, oldW);
  const double sy = ScaleFactor(newHeight, oldH);
  struct Column {
    int d0, d1;
    double fx;
  };
  std::vector<Column> cols(static_cast<std::size_t>(newWidth));
  for (int j = 0; j < newWidth; ++j) {
    const int d = kp::TruncToInt(j / sx);
    // A one-pixel-wide source has no second column; its weight is 0 then.
    cols[j] = Column{d, std::min(d + 1, oldW - 1), j / sx - d};
  }
  Rebuild(*this, newWidth, newHeight, [&](const BYTE* from, BYTE* to, int i, Layer) {
    const int a = kp::TruncToInt(i / sy);
    const double fy = i / sy - a;
    const int a1 = std::min(a + 1, oldH - 1);
    BYTE* d = PixelAt(to, newStride, 0, i);
    for (int j = 0; j < newWidth; ++j, d += 3) {
      const Column& col = cols[j];
      const double fx = col.fx;
      const double w00 = (1 - fx) * (1 - fy), w01 = fx * (1 - fy), w10 = (1 - fx) * fy, w11 = fx * fy;
      const BYTE* p00 = PixelAt(from, oldStride, col.d0, a);
      const BYTE* p01 = PixelAt(from, oldStride, col.d1, a);
      const BYTE* p10 = PixelAt(from, oldStride, col.d0, a1);
      const BYTE* p11 = PixelAt(from, oldStride, col.d1, a1);
      for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(w00 * p00[c] + w01 * p01[c] + w10 * p10[c] + w11 * p11[c]);
    }
  });
}

void CKpImage::SmoothReduce(int newWidth, int newHeight, COLORREF ignoredColour) {
  if (!CanResize(*this, newWidth, newHeight)) return;
  const int oldW = width, oldH = height, oldStride = Stride(), newStride = kp::Stride24(newWidth);
  const double sx = ScaleFactor(newWidth, oldW);
  const double sy = ScaleFactor(newHeight, oldH);
  const kp::kernel::Colour ig = kp::kernel::Unpack(ignoredColour);
  const BYTE ignored[3] = {ig.b, ig.g, ig.r};
  const int boxW = kp::TruncToInt(1 / sx);
  const int boxH = kp::TruncToInt(1 / sy);
  std::vector<int> x0s(static_cast<std::size_t>(newWidth));
  for (int j = 0; j < newWidth; ++j) x0s[j] = kp::TruncToInt(j / sx);
  Rebuild(*this, newWidth, newHeight, [&](const BYTE* from, BYTE* to, int i, Layer kind) {
    const int y0 = kp::TruncToInt(i / sy);
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y0) + boxH, oldH));
    BYTE* d = PixelAt(to, newStride, 0, i);
    for (int j = 0; j < newWidth; ++j, d += 3) {
      const int x0 = x0s[j];
      const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x0) + boxW, oldW));
      long long sum[3] = {0, 0, 0};
      long long n = 0;
      for (int y = y0; y < y1; ++y) {
        const BYTE* s = PixelAt(from, oldStride, x0, y);
        for (int x = x0; x < x1; ++x, s += 3) {
          if (kind == Layer::Picture && s[0] == ignored[0] && s[1] == ignored[1] && s[2] == ignored[2]) continue;
          sum[0] += s[0];
          sum[1] += s[1];
          sum[2] += s[2];
          ++n;
        }
      }
      if (n > 0) {
        for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(sum[c] / n);
      } else if (kind == Layer::Picture) {
        kp::kernel::CopyPixel(d, ignored);
      }
    }
  });
}

void CKpImage::RollH(double shadeFactor, int shift) {
  const int oldW = width, oldStride = Stride();
  const int r = RollRadius(oldW);
  // A picture narrower than 7 pixels would roll to width 0.
  if (!srcPixels || r < 1 || height < 1) return;
  const int newStride = kp::Stride24(2 * r);
  const std::vector<RollColumn> cols = RollColumns(r, oldW, shadeFactor, shift);
  Rebuild(*this, 2 * r, height, [&](const BYTE* from, BYTE* to, int row, Layer kind) {
    BYTE* d = PixelAt(to, newStride, 0, row);
    for (int j = 0; j < 2 * r; ++j, d += 3)
      ShadePixel(d, PixelAt(from, oldStride, cols[j].source, row), cols[j].shade, kind);
  });
}

void CKpImage::RollV(double shadeFactor, int shift) {
  const int oldH = height, stride = Stride();
  const int r = RollRadius(oldH);
  // A picture lower than 7 pixels would roll to height 0.
  if (!srcPixels || r < 1 || width < 1) return;
  const std::vector<RollColumn> rows = RollColumns(r, oldH, shadeFactor, shift);
  // Rows are counted from the top of the picture on both sides.
  Rebuild(*this, width, 2 * r, [&](const BYTE* from, BYTE* to, int row, Layer kind) {
    const RollColumn& rc = rows[2 * r - 1 - row];
    const BYTE* s = PixelAt(from, stride, 0, oldH - 1 - rc.source);
    BYTE* d = PixelAt(to, stride, 0, row);
    for (int x = 0; x < width; ++x, s += 3, d += 3) ShadePixel(d, s, rc.shade, kind);
  });
}

void CKpImage::NoiseFullColor(int amount) { FullNoise(*this, amount, false); }

void CKpImage::NoiseFullGray(int amount) { FullNoise(*this, amount, true); }

void CKpImage::EdgeBlackBase() {
  DiagonalEdges(*this, [](BYTE* d, const BYTE* own, const BYTE* nb) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(own[c] ^ nb[c]);
  });
}

void CKpImage::EdgeWhiteBase() {
  DiagonalEdges(*this, [](BYTE* d, const BYTE* own, const BYTE* nb) {
    for (int c = 0; c < 3; ++c) d[c] = static_cast<BYTE>(255 - (own[c] ^ nb[c]));
  });
}

void CKpImage::EdgeShaded(int threshold, int amount) {
  ThresholdEdges(*this, threshold, [&](BYTE* d, const BYTE* darker) {
    for (int c = 0; c < 3; ++c) d[c] = kp::ClampByte(static_cast<long long>(darker[c]) + amount);
  });
}

void CKpImage::EdgeGivenColor(int threshold, COLORREF colour) {
  const kp::kernel::Colour k = kp::kernel::Unpack(colour);
  ThresholdEdges(*this, threshold, [&](BYTE* d, const BYTE*) { kp::kernel::PutColour(d, k); });
}
