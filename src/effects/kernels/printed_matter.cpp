// Printed-matter kernels: ordered dithers and gathered error diffusions.
#include <cstdint>
#include <vector>

#include "effects/kernels/kernel_pixels.h"

namespace {

using kp::kernel::LumaBlueGreenFirst;

// write(pixel, srcPixel, threshold) for every pixel; the matrix is anchored
// at the bottom-left corner.
template <class Write>
void OrderedDither(CKpImage& img, const int* matrix, int n, Write&& write) {
  // n is a divisor: without a matrix of at least one entry nothing is done.
  if (!matrix || n < 1 || !kp::kernel::BeginKernel(img)) return;
  kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* s, BYTE* d) {
    write(d, s, matrix[static_cast<std::int64_t>(row % n) * n + x % n]);
  });
}

// Output levels by trunc(v). Against whole-number bounds v itself compares
// the same way as its truncation (trunc(v) >= 171 exactly when v >= 171,
// trunc(v) <= 85 exactly when v < 86), which spares the conversion; the
// levels are picked without branches, as dithered levels follow no pattern.
constexpr auto kTwoLevels = [](double v) -> BYTE { return static_cast<BYTE>(-static_cast<int>(v >= 128)); };
constexpr auto kThreeLevels = [](double v) -> BYTE {
  constexpr BYTE levels[3] = {0, 128, 255};
  return levels[static_cast<int>(v >= 86) + static_cast<int>(v >= 171)];
};

// The black-and-white kernels measure a pixel by its luminance and write
// the level into all three channels.
struct LumaPlanes {
  using Value = double;
  static constexpr int kLanes = 1;
  static Value Measure(const BYTE* p, int) { return LumaBlueGreenFirst(p); }
  static void Write(BYTE* p, int, BYTE level) { p[0] = p[1] = p[2] = level; }
  // The measure of a pixel written with the level.
  static Value OfLevel(BYTE level) {
    const BYTE p[3] = {level, level, level};
    return LumaBlueGreenFirst(p);
  }
  static void CopyFrame(BYTE* to, const BYTE* from) { to[0] = to[1] = to[2] = from[0]; }
};

// The colour kernels diffuse each channel by itself, one pass per channel.
// A pass reads and writes only its own channel, so the three passes run side
// by side in one sweep and give the same bytes.
struct ChannelPlanes {
  using Value = int;
  static constexpr int kLanes = 3;
  static Value Measure(const BYTE* p, int lane) { return p[lane]; }
  static void Write(BYTE* p, int lane, BYTE level) { p[lane] = level; }
  static Value OfLevel(BYTE level) { return level; }
  static void CopyFrame(BYTE* to, const BYTE* from) { kp::kernel::CopyPixel(to, from); }
};

// The gathered error diffusion: every interior pixel adds the weighted
// errors (source measure - output measure) of twelve finished neighbours.
// The errors are kept for the two rows below and the current row only; each
// is taken once its pixel is final, which gives the same sums as reading the
// neighbours afresh. Every interior row steps the progress once per pass.
template <class Planes, class Level>
void GatheredDiffusion(CKpImage& img, Level&& level) {
  using V = typename Planes::Value;
  constexpr int L = Planes::kLanes;
  const int w = img.width;
  const int h = img.height;
  const int stride = img.Stride();
  const BYTE* src = img.srcPixels;
  BYTE* dst = img.pixels;
  const std::size_t rowValues = static_cast<std::size_t>(w) * L;
  std::vector<V> errors(rowValues * 3);
  V measureOf[256];
  for (int l = 0; l < 256; ++l) measureOf[l] = Planes::OfLevel(static_cast<BYTE>(l));
  auto errorRow = [&](int row) { return errors.data() + static_cast<std::size_t>(row % 3) * rowValues; };
  auto takeErrors = [&](int row, int x0, int x1) {
    V* e = errorRow(row);
    for (int x = x0; x < x1; ++x) {
      const BYTE* s = kp::kernel::PixelAt(src, stride, x, row);
      const BYTE* d = kp::kernel::PixelAt(dst, stride, x, row);
      for (int lane = 0; lane < L; ++lane) e[x * L + lane] = Planes::Measure(s, lane) - Planes::Measure(d, lane);
    }
  };
  takeErrors(0, 0, w);
  takeErrors(1, 0, w);
  for (int row = 2; row <= h - 3; ++row) {
    kp::RowStep step(L);
    V* e0 = errorRow(row);
    const V* e1 = errorRow(row - 1);
    const V* e2 = errorRow(row - 2);
    takeErrors(row, 0, 2);
    takeErrors(row, w - 2, w);
    const BYTE* s = kp::kernel::PixelAt(src, stride, 2, row);
    BYTE* d = kp::kernel::PixelAt(dst, stride, 2, row);
    for (int x = 2; x <= w - 3; ++x, s += 3, d += 3) {
      for (int lane = 0; lane < L; ++lane) {
        const int i = x * L + lane;
        const V sum = e2[i - 2 * L] * 1 + e2[i - L] * 3 + e2[i] * 5 + e2[i + L] * 3 + e2[i + 2 * L] * 1 +
                      e1[i - 2 * L] * 3 + e1[i - L] * 5 + e1[i] * 7 + e1[i + L] * 5 + e1[i + 2 * L] * 3 +
                      e0[i - 2 * L] * 5 + e0[i - L] * 7;
        const V sv = Planes::Measure(s, lane);
        const BYTE out = level(sv + sum * 0.020833333333333332);
        Planes::Write(d, lane, out);
        e0[i] = sv - measureOf[out];
      }
    }
  }
  // The two-pixel frame repeats the values two pixels inward: rows first,
  // then the columns of every row.
  auto copy = [&](int x, int row, int fromX, int fromRow) {
    Planes::CopyFrame(kp::kernel::PixelAt(dst, stride, x, row), kp::kernel::PixelAt(dst, stride, fromX, fromRow));
  };
  for (int x = 0; x < w; ++x) {
    copy(x, 0, x, 2);
    copy(x, 1, x, 3);
  }
  for (int x = 0; x < w; ++x) {
    copy(x, h - 2, x, h - 4);
    copy(x, h - 1, x, h - 3);
  }
  for (int row = 0; row < h; ++row) {
    copy(0, row, 2, row);
    copy(1, row, 3, row);
    copy(w - 2, row, w - 4, row);
    copy(w - 1, row, w - 3, row);
  }
}

// Pictures narrower or lower than 5 pixels have no interior, and below 4 the
// frame copy would leave the picture: such pictures are left as they are.
bool CanDiffuse(CKpImage& img) { return kp::kernel::BeginKernel(img) && img.width >= 5 && img.height >= 5; }

template <class Planes, class Level>
void Diffuse(CKpImage& img, Level&& level) {
  if (CanDiffuse(img)) GatheredDiffusion<Planes>(img, level);
}

}  // namespace

void CKpImage::PrintBWOrdered(const int* matrix, int n) {
  OrderedDither(*this, matrix, n, [](BYTE* d, const BYTE* s, int t) {
    d[0] = d[1] = d[2] = t < static_cast<int>(LumaBlueGreenFirst(s)) ? 255 : 0;
  });
}

void CKpImage::PrintColorOrdered(const int* matrix, int n) {
  OrderedDither(*this, matrix, n, [](BYTE* d, const BYTE* s, int t) {
    for (int c = 0; c < 3; ++c) d[c] = t < s[c] ? 255 : 0;
  });
}

void CKpImage::PrintBWDiffusion() { Diffuse<LumaPlanes>(*this, kTwoLevels); }
void CKpImage::PrintColorDiffusion() { Diffuse<ChannelPlanes>(*this, kTwoLevels); }
void CKpImage::PrintBWThreeLevel() { Diffuse<LumaPlanes>(*this, kThreeLevels); }
void CKpImage::PrintColorThreeLevel() { Diffuse<ChannelPlanes>(*this, kThreeLevels); }
