// Noise and neighbourhood kernels: dots of one colour on a grid or at random,
// the 3 x 3 median, the shake, and the brightness maximum and minimum over a
// shaped neighbourhood.
//
// The median and the extremes work on whole rows as flat byte runs (all three
// channels alike), sixteen bytes at a time; a median or an extreme is the
// same value whatever order finds it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "effects/kernels/extreme_shapes.h"
#include "effects/kernels/kernel_pixels.h"

namespace {

using kp::kernel::PixelAt;

typedef BYTE V16 __attribute__((vector_size(16)));
constexpr int kLanes = 16;

inline V16 Load(const BYTE* p) {
  V16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(BYTE* p, V16 v) { std::memcpy(p, &v, sizeof v); }

inline BYTE Lower(BYTE a, BYTE b) { return a < b ? a : b; }
inline BYTE Upper(BYTE a, BYTE b) { return a < b ? b : a; }
inline V16 Lower(V16 a, V16 b) { return a < b ? a : b; }
inline V16 Upper(V16 a, V16 b) { return a < b ? b : a; }

struct TakeMax {
  static constexpr BYTE kNone = 0;
  template <class T>
  static T Pick(T a, T b) {
    return Upper(a, b);
  }
};
struct TakeMin {
  static constexpr BYTE kNone = 255;
  template <class T>
  static T Pick(T a, T b) {
    return Lower(a, b);
  }
};

// out[k] := Pick(a[k], b[k]) for k < n.
template <class Op>
void PickRuns(const BYTE* a, const BYTE* b, BYTE* out, int n) {
  int k = 0;
  for (; k + kLanes <= n; k += kLanes) Store(out + k, Op::Pick(Load(a + k), Load(b + k)));
  for (; k < n; ++k) out[k] = Op::Pick(a[k], b[k]);
}

// ---- dots -------------------------------------------------------------------

// A dot with lower-left pixel (x, y), clipped at the right and top edges.
void PaintDot(CKpImage& img, long long x, long long y, int dotWidth, int dotHeight, kp::kernel::Colour c) {
  const long long right = std::min<long long>(x + dotWidth, img.width);
  const long long top = std::min<long long>(y + dotHeight, img.height);
  const int stride = img.Stride();
  for (long long row = y; row < top; ++row) {
    BYTE* p = PixelAt(img.pixels, stride, static_cast<int>(x), static_cast<int>(row));
    for (long long col = x; col < right; ++col, p += 3) kp::kernel::PutColour(p, c);
  }
}

// First pass of both noise kernels: the picture copied, one row step a row.
void CopyPass(CKpImage& img) {
  const int stride = img.Stride();
  kp::kernel::ForEachRow(img.height, [&](int row) {
    std::memcpy(PixelAt(img.pixels, stride, 0, row), PixelAt(img.srcPixels, stride, 0, row),
                static_cast<std::size_t>(img.width) * 3);
  });
}

// ---- median -------------------------------------------------------------------

template <class T>
inline void Order(T& a, T& b) {
  const T low = Lower(a, b);
  b = Upper(a, b);
  a = low;
}

// The fifth smallest of nine: a known 19-exchange network.
template <class T>
T Median9(T p[9]) {
  Order(p[1], p[2]), Order(p[4], p[5]), Order(p[7], p[8]);
  Order(p[0], p[1]), Order(p[3], p[4]), Order(p[6], p[7]);
  Order(p[1], p[2]), Order(p[4], p[5]), Order(p[7], p[8]);
  Order(p[0], p[3]), Order(p[5], p[8]), Order(p[4], p[7]);
  Order(p[3], p[6]), Order(p[1], p[4]), Order(p[2], p[5]);
  Order(p[4], p[7]), Order(p[4], p[2]), Order(p[6], p[4]);
  Order(p[4], p[2]);
  return p[4];
}

// Medians of flat indices t .. t + 15 (or the one byte t) of a row: the
// neighbours are one pixel (3 bytes) and one row (stride bytes) away.
template <class T, T (*Get)(const BYTE*), void (*Put)(BYTE*, T)>
inline void MedianAt(const BYTE* s, std::ptrdiff_t stride, BYTE* d) {
  T p[9];
  int k = 0;
  for (std::ptrdiff_t dy : {-stride, std::ptrdiff_t{0}, stride}) {
    for (int dx : {-3, 0, 3}) p[k++] = Get(s + dy + dx);
  }
  Put(d, Median9(p));
}

inline BYTE GetByte(const BYTE* p) { return *p; }
inline void PutByte(BYTE* p, BYTE v) { *p = v; }

// ---- brightness extremes -------------------------------------------------------

using kp::kernel::ShapeSpans;
using kp::kernel::Span;

// Rows of the source prepared for the extremes: each padded on both sides
// with values that change no extreme, and with the extremes over runs of
// 1, 2, 4, ... pixels starting at every position, so that any run is the
// extreme of two overlapping power-of-two runs. Recently used rows are kept.
template <class Op>
class RowLevels {
 public:
  RowLevels(const CKpImage& img, int pad, int maxRun, int rowsWanted)
      : img_(img), pad_(pad), len_(3 * (img.width + 2 * pad)) {
    while ((1 << (levels_ - 1)) * 2 <= maxRun) ++levels_;
    // At most 256 MB of kept rows; fewer kept rows only cost time.
    const std::size_t slotBytes = static_cast<std::size_t>(len_) * levels_;
    const std::size_t budget = std::size_t{256} << 20;
    slots_ = static_cast<int>(std::max<std::size_t>(1, std::min<std::size_t>(rowsWanted, budget / slotBytes)));
    data_.resize(slotBytes * slots_);
    tags_.assign(static_cast<std::size_t>(slots_), -1);
  }

  // The extreme over the run of `run` pixels (1 <= run) starting at pixel
  // position x (may be negative down to -pad), for source row `row`: a
  // pointer to the flat byte of pixel x; two reads combine into any run.
  struct Run {
    const BYTE* first;
    const BYTE* second;
  };
  Run Get(int row, int x, int run) {
    int level = 0;
    while ((2 << level) <= run) ++level;
    const BYTE* base = Level(row, level);
    const int width = 1 << level;
    return Run{base + 3 * (x + pad_), base + 3 * (x + run - width + pad_)};
  }

 private:
  const BYTE* Level(int row, int level) {
    const int slot = row % slots_;
    BYTE* s = data_.data() + static_cast<std::size_t>(slot) * len_ * levels_;
    if (tags_[slot] != row) {
      Fill(row, s);
      tags_[slot] = row;
    }
    return s + static_cast<std::size_t>(level) * len_;
  }

  void Fill(int row, BYTE* s) {
    std::fill(s, s + len_, Op::kNone);
    std::memcpy(s + 3 * pad_, PixelAt(img_.srcPixels, img_.Stride(), 0, row), static_cast<std::size_t>(img_.width) * 3);
    for (int level = 1; level < levels_; ++level) {
      const BYTE* prev = s + static_cast<std::size_t>(level - 1) * len_;
      BYTE* cur = s + static_cast<std::size_t>(level) * len_;
      const int shift = 3 * (1 << (level - 1));
      PickRuns<Op>(prev, prev + shift, cur, len_ - shift);
      std::fill(cur + len_ - shift, cur + len_, Op::kNone);
    }
  }

  const CKpImage& img_;
  int pad_;
  int len_;
  int levels_ = 1;
  int slots_ = 1;
  std::vector<BYTE> data_;
  std::vector<int> tags_;
};

template <class Op>
void Extreme(CKpImage& img, int radius, int shape) {
  if (!kp::kernel::BeginKernel(img)) return;
  if (shape < 0 || shape > 8) return;
  const int w = img.width, h = img.height;
  if (w <= 0) {
    kp::kernel::ForEachRow(h, [](int) {});
    return;
  }
  // A negative radius is taken as 0 (the picture itself). Beyond w + h every
  // shape already holds every offset that can reach inside the picture.
  const int r = static_cast<int>(std::min<long long>(std::max(radius, 0), static_cast<long long>(w) + h));
  const std::vector<Span> spans = ShapeSpans(r, shape, w, h);
  int pad = 0, maxRun = 1, maxJ = 0;
  for (const Span& s : spans) {
    pad = std::max(pad, std::abs(s.centre) + s.half);
    maxRun = std::max(maxRun, 2 * s.half + 1);
    maxJ = std::max(maxJ, std::abs(s.j));
  }
  RowLevels<Op> levels(img, pad, maxRun, 2 * maxJ + 1);
  const int stride = img.Stride();
  const int n = 3 * w;
  std::vector<BYTE> acc(static_cast<std::size_t>(n));
  kp::kernel::ForEachRow(h, [&](int row) {
    std::fill(acc.begin(), acc.end(), Op::kNone);
    for (const Span& s : spans) {
      const int from = row + s.j;
      if (from < 0 || from >= h) continue;
      const auto run = levels.Get(from, s.centre - s.half, 2 * s.half + 1);
      PickRuns<Op>(acc.data(), run.first, acc.data(), n);
      PickRuns<Op>(acc.data(), run.second, acc.data(), n);
    }
    std::memcpy(PixelAt(img.pixels, stride, 0, row), acc.data(), static_cast<std::size_t>(n));
  });
}

}  // namespace

void CKpImage::AddNoiseGrid(BYTE red, BYTE green, BYTE blue, int columnStep, int rowStep, int dotWidth,
                            int dotHeight) {
  if (!kp::kernel::BeginKernel(*this)) return;
  CopyPass(*this);
  // Steps below 1 would never advance: no dots then.
  if (columnStep < 1 || rowStep < 1) return;
  const kp::kernel::Colour c{red, green, blue};
  // A step beyond the height only has one dot row; its progress increment is
  // cut to the height, which keeps the position from overflowing and shows
  // the same bar.
  const int increment = std::min(rowStep, std::max(height, 1));
  for (long long y = 0; y < height; y += rowStep) {
    kp::RowStep step(increment);
    for (long long x = 0; x < width; x += columnStep) PaintDot(*this, x, y, dotWidth, dotHeight, c);
  }
}

void CKpImage::AddNoiseRandom(BYTE red, BYTE green, BYTE blue, int dotWidth, int dotHeight, int rarity) {
  if (!kp::kernel::BeginKernel(*this)) return;
  kp::srand(0);
  CopyPass(*this);
  // Rarity 0 would divide by zero, and an empty dot paints nothing: no
  // second pass then.
  if (rarity == 0 || dotWidth < 1 || dotHeight < 1) return;
  const kp::kernel::Colour c{red, green, blue};
  const int lastRow = height - dotHeight;  // exclusive ends
  const int lastCol = width - dotWidth;
  kp::kernel::ForEachRow(std::max(lastRow, 0), [&](int y) {
    for (int x = 0; x < lastCol; ++x) {
      if (kp::rand() % rarity == 0) PaintDot(*this, x, y, dotWidth, dotHeight, c);
    }
  });
}

void CKpImage::Median3x3() {
  if (!kp::kernel::BeginKernel(*this)) return;
  const int stride = Stride();
  const int t0 = 3, t1 = 3 * (width - 1);  // flat indices of columns 1 .. width - 2
  for (int row = 1; row < height - 1; ++row) {
    kp::RowStep step;
    const BYTE* s = PixelAt(srcPixels, stride, 0, row);
    BYTE* d = PixelAt(pixels, stride, 0, row);
    int t = t0;
    if (t1 - t0 >= kLanes) {
      for (; t + kLanes <= t1; t += kLanes) MedianAt<V16, Load, Store>(s + t, stride, d + t);
      // The last sixteen again rather than reading past the row.
      if (t < t1) MedianAt<V16, Load, Store>(s + t1 - kLanes, stride, d + t1 - kLanes);
      continue;
    }
    for (; t < t1; ++t) MedianAt<BYTE, GetByte, PutByte>(s + t, stride, d + t);
  }
}

void CKpImage::Shake(int dx, int dy) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const int stride = Stride();
  // Columns whose partner x - dx lies inside: [dx, width + dx) within the row.
  const int blendFrom = static_cast<int>(std::clamp<long long>(dx, 0, width));
  const int blendTo = static_cast<int>(std::clamp<long long>(static_cast<long long>(width) + dx, 0, width));
  kp::kernel::ForEachRow(height, [&](int row) {
    const long long partnerRow = static_cast<long long>(row) + dy;
    if (partnerRow < 0 || partnerRow >= height) return;
    const BYTE* a = PixelAt(srcPixels, stride, 0, row);
    const BYTE* b = PixelAt(srcPixels, stride, 0, static_cast<int>(partnerRow));
    BYTE* d = PixelAt(pixels, stride, 0, row);
    const std::ptrdiff_t from = 3 * std::ptrdiff_t{blendFrom}, to = 3 * std::ptrdiff_t{blendTo};
    const std::ptrdiff_t shift = 3 * std::ptrdiff_t{dx};
    std::memcpy(d, a, static_cast<std::size_t>(from));
    for (std::ptrdiff_t t = from; t < to; ++t) d[t] = static_cast<BYTE>((a[t] + b[t - shift]) / 2);
    std::memcpy(d + to, a + to, static_cast<std::size_t>(3 * std::ptrdiff_t{width} - to));
  });
}

void CKpImage::MaxBrightness(int radius, int shape) { Extreme<TakeMax>(*this, radius, shape); }

void CKpImage::MinBrightness(int radius, int shape) { Extreme<TakeMin>(*this, radius, shape); }
