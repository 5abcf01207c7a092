// Median smoothing, noise removal, brightness and chroma.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/median_core.h"
#include "effects/kernels/vector_level.h"

#ifdef KP_KERNEL_X86
#include <immintrin.h>
#endif

// The wide lane types live only inside inlined code of functions built for
// the matching instructions; no call passes them.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Far beyond what the commands pass (13); keeps the window count in range.
constexpr int kMaxRadius = 127;

// Histogram of one channel's window with the median kept up to date: med is
// the current candidate and below the number of samples smaller than it.
struct RunningMedian {
  int count[256];
  int med;
  int below;

  void Clear() {
    std::memset(count, 0, sizeof count);
    med = 0;
    below = 0;
  }
  // Takes out the samples of one column of the window (none when out is
  // null) and puts in those of another, stride bytes apart.
  void Swap(const BYTE* out, const BYTE* in, int samples, int stride) {
    int b = below;
    const int m = med;
    for (int i = 0; i < samples; ++i, in += stride) {
      ++count[*in];
      b += *in < m;
    }
    for (int i = 0; out && i < samples; ++i, out += stride) {
      --count[*out];
      b -= *out < m;
    }
    below = b;
  }
  // The value at index k of the sorted window.
  int Median(int k) {
    int b = below;
    int m = med;
    while (b > k) b -= count[--m];
    while (b + count[m] <= k) b += count[m++];
    below = b;
    med = m;
    return m;
  }
};

// Medians of the windows of neighbouring channels side by side, one lane
// per channel, by forgetful selection: of the first n / 2 + 2 samples the
// smallest and the largest cannot be the median, so both are dropped and the
// next sample taken in, until three remain; the middle one is the median.
// Any order of the samples gives the same median.
template <class V>
[[gnu::always_inline]] inline V LoadLanes(const BYTE* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Sample i of the window around the lanes at centre (in SelectMedians and
// RadixMedians).
#define KP_SAMPLE(i) LoadLanes<V>(centre + ((i) / kSide - R) * stride + 3 * ((i) % kSide - R))

template <class V>
[[gnu::always_inline]] inline void Order(V& a, V& b) {
  const V lo = a < b ? a : b;
  b = a < b ? b : a;
  a = lo;
}

// centre points at the first channel; the window of radius R around each of
// the sizeof(V) channels lies inside the picture.
template <int R, class V>
[[gnu::always_inline]] inline void SelectMedians(const BYTE* centre, std::ptrdiff_t stride, BYTE* out) {
  constexpr int kSide = 2 * R + 1;
  constexpr int kCount = kSide * kSide;
  constexpr int kFirst = kCount / 2 + 2;
  V buf[kFirst];
#pragma GCC unroll 64
  for (int i = 0; i < kFirst; ++i) buf[i] = KP_SAMPLE(i);
#pragma GCC unroll 64
  for (int m = kFirst; m >= 3; --m) {
#pragma GCC unroll 64
    for (int i = 1; i < m; ++i) Order(buf[0], buf[i]);
#pragma GCC unroll 64
    for (int i = 1; i < m - 1; ++i) Order(buf[i], buf[m - 1]);
    if (m > 3) {
      buf[0] = buf[m - 2];
      buf[m - 2] = KP_SAMPLE(kFirst + (kFirst - m));
    }
  }
  std::memcpy(out, &buf[1], sizeof(V));
}

// The same medians for larger windows, bit by bit from the top: the median
// is the largest value v with at most (n - 1) / 2 samples below v.
template <int R, class V>
[[gnu::always_inline]] inline void RadixMedians(const BYTE* centre, std::ptrdiff_t stride, BYTE* out) {
  constexpr int kSide = 2 * R + 1;
  constexpr int kCount = kSide * kSide;
  static_assert(kCount < 256, "counts are bytes");
  V median{};
  const V most = median + static_cast<BYTE>((kCount - 1) / 2);
#pragma GCC unroll 8
  for (int bit = 128; bit >= 1; bit >>= 1) {
    const V candidate = median | static_cast<BYTE>(bit);
    V below{};
#pragma GCC unroll 64
    for (int i = 0; i < kCount; ++i) below -= reinterpret_cast<V>(KP_SAMPLE(i) < candidate);
    median = below <= most ? candidate : median;
  }
  std::memcpy(out, &median, sizeof(V));
}

template <int R, class V>
[[gnu::always_inline]] inline void Medians(const BYTE* centre, std::ptrdiff_t stride, BYTE* out) {
  if constexpr (R <= 2) {
    SelectMedians<R, V>(centre, stride, out);
  } else {
    RadixMedians<R, V>(centre, stride, out);
  }
}

// Medians of the channels from..to - 1 of buffer row y, written to out at the
// same indices; every window lies inside. to - from is at least sizeof(V);
// the last block is taken again rather than reaching past the end.
template <int R, class V>
[[gnu::always_inline]] inline void SelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, BYTE* out) {
  constexpr int kLanes = static_cast<int>(sizeof(V));
  int t = from;
  for (; t + kLanes <= to; t += kLanes) Medians<R, V>(row + t, stride, out + t);
  if (t < to) Medians<R, V>(row + to - kLanes, stride, out + to - kLanes);
}

using Lanes16 = unsigned char __attribute__((vector_size(16)));

template <int R>
void PortableSelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, BYTE* out) {
  SelectRow<R, Lanes16>(row, stride, from, to, out);
}

#ifdef KP_KERNEL_X86
using Lanes32 = unsigned char __attribute__((vector_size(32)));
using Lanes64 = unsigned char __attribute__((vector_size(64)));

template <int R>
KP_TARGET_AVX2 void Avx2SelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, BYTE* out) {
  if (to - from >= 32) {
    SelectRow<R, Lanes32>(row, stride, from, to, out);
  } else {
    SelectRow<R, Lanes16>(row, stride, from, to, out);
  }
}

// RadixMedians in 64 lanes with mask registers: the comparison gives a mask
// and the count rises by one where it is set. Four counts shorten the chain
// of additions.
template <int R>
KP_TARGET_AVX512 inline void Avx512RadixMedians(const BYTE* centre, std::ptrdiff_t stride, BYTE* out) {
  constexpr int kSide = 2 * R + 1;
  constexpr int kCount = kSide * kSide;
  static_assert(kCount < 256, "counts are bytes");
  const __m512i one = _mm512_set1_epi8(1);
  const __m512i most = _mm512_set1_epi8(static_cast<char>((kCount - 1) / 2));
  __m512i median = _mm512_setzero_si512();
  // Not unrolled: the samples are read again for every bit rather than kept
  // (and spilled) across bits.
#pragma GCC unroll 1
  for (int bit = 128; bit >= 1; bit >>= 1) {
    const __m512i candidate = _mm512_or_si512(median, _mm512_set1_epi8(static_cast<char>(bit)));
    __m512i below[4] = {_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512()};
#pragma GCC unroll 256
    for (int i = 0; i < kCount; ++i) {
      const __m512i sample = _mm512_loadu_si512(centre + (i / kSide - R) * stride + 3 * (i % kSide - R));
      below[i % 4] = _mm512_mask_add_epi8(below[i % 4], _mm512_cmplt_epu8_mask(sample, candidate), below[i % 4], one);
    }
    const __m512i count = _mm512_add_epi8(_mm512_add_epi8(below[0], below[1]), _mm512_add_epi8(below[2], below[3]));
    median = _mm512_mask_mov_epi8(median, _mm512_cmple_epu8_mask(count, most), candidate);
  }
  _mm512_storeu_si512(out, median);
}

template <int R>
KP_TARGET_AVX512 void Avx512SelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, BYTE* out) {
  if (R >= 3 && to - from >= 64) {
    int t = from;
    for (; t + 64 <= to; t += 64) Avx512RadixMedians<R>(row + t, stride, out + t);
    if (t < to) Avx512RadixMedians<R>(row + to - 64, stride, out + to - 64);
  } else if (to - from >= 64) {
    SelectRow<R, Lanes64>(row, stride, from, to, out);
  } else if (to - from >= 32) {
    SelectRow<R, Lanes32>(row, stride, from, to, out);
  } else {
    SelectRow<R, Lanes16>(row, stride, from, to, out);
  }
}
#endif

using SelectRowFn = void (*)(const BYTE*, std::ptrdiff_t, int, int, BYTE*);

template <int R>
SelectRowFn SelectRowFor() {
  switch (kp::kernel::ActiveVectorLevel()) {
#ifdef KP_KERNEL_X86
    case kp::kernel::VectorLevel::kAvx512:
      return &Avx512SelectRow<R>;
    case kp::kernel::VectorLevel::kAvx2:
      return &Avx2SelectRow<R>;
#endif
    default:
      return &PortableSelectRow<R>;
  }
}

// The lane-parallel medians for the radii where they beat the sliding
// histogram (counts in bytes reach radius 7), or null.
SelectRowFn SelectRowForRadius(int r) {
  if (r == 1) return SelectRowFor<1>();
  if (r == 2) return SelectRowFor<2>();
  if (r == 3) return SelectRowFor<3>();
  if (r == 4) return SelectRowFor<4>();
  if (r == 5) return SelectRowFor<5>();
  if (r == 6) return SelectRowFor<6>();
  if (r == 7) return SelectRowFor<7>();
  return nullptr;
}

// Window medians row by row: where the window lies inside the picture a
// histogram slides along the row; elsewhere the mirrored window is gathered
// afresh. Either gives the medians of sorting the window.
class MedianWindows {
 public:
  MedianWindows(const kp::kernel::MedianPlane& img, int radius)
      : img_(img),
        stride_(img.stride),
        r_(std::clamp(radius, 0, kMaxRadius)),
        k_(((2 * r_ + 1) * (2 * r_ + 1) - 1) / 2),
        select_(SelectRowForRadius(r_)),
        medians_(select_ ? 3 * static_cast<std::size_t>(img.width) : 0) {}

  // Medians of every pixel of a row, handed to apply(x, medians).
  template <class Apply>
  void Row(int y, Apply&& apply) {
    const int w = img_.width;
    const bool sliding = y >= r_ && y + r_ < img_.height && w > 2 * r_;
    const int slideEnd = sliding ? w - r_ : 0;
    int x = 0;
    for (; x < (sliding ? r_ : w); ++x) Mirrored(x, y, apply);
    if (sliding && select_ && 3 * (slideEnd - r_) >= 16) {
      select_(At(0, y), stride_, 3 * r_, 3 * slideEnd, medians_.data());
      for (; x < slideEnd; ++x) {
        const int m[3] = {medians_[3 * x], medians_[3 * x + 1], medians_[3 * x + 2]};
        apply(x, m);
      }
      for (; x < w; ++x) Mirrored(x, y, apply);
    } else if (sliding) {
      for (auto& h : hist_) h.Clear();
      for (int col = 0; col < 2 * r_ + 1; ++col) Slide(-1, col, y);
      for (; x < slideEnd; ++x) {
        if (x > r_) Slide(x - r_ - 1, x + r_, y);
        Emit(x, apply);
      }
      for (; x < w; ++x) Mirrored(x, y, apply);
    }
  }

 private:
  const BYTE* At(int x, int y) const { return kp::kernel::PixelAt(img_.pixels, stride_, x, y); }

  // Moves the window one column: out (-1 for none) leaves, in enters.
  void Slide(int out, int in, int y) {
    for (int c = 0; c < 3; ++c)
      hist_[c].Swap(out < 0 ? nullptr : At(out, y - r_) + c, At(in, y - r_) + c, 2 * r_ + 1, stride_);
  }

  template <class Apply>
  void Emit(int x, Apply&& apply) {
    const int m[3] = {hist_[0].Median(k_), hist_[1].Median(k_), hist_[2].Median(k_)};
    apply(x, m);
  }

  // Window sample at offset (dx, dy): the first of (x+dx, y+dy),
  // (x-dx, y-dy), (x-dx, y+dy), (x+dx, y-dy) inside the picture. When none
  // is (a picture at most 2 x radius wide or high), the picture's pixel
  // nearest to (x+dx, y+dy).
  const BYTE* Sample(int x, int y, int dx, int dy) const {
    const int cand[4][2] = {{x + dx, y + dy}, {x - dx, y - dy}, {x - dx, y + dy}, {x + dx, y - dy}};
    for (const auto& c : cand)
      if (c[0] >= 0 && c[0] < img_.width && c[1] >= 0 && c[1] < img_.height) return At(c[0], c[1]);
    return At(std::clamp(x + dx, 0, img_.width - 1), std::clamp(y + dy, 0, img_.height - 1));
  }

  template <class Apply>
  void Mirrored(int x, int y, Apply&& apply) {
    for (auto& h : hist_) h.Clear();
    for (int dx = -r_; dx <= r_; ++dx) {
      for (int dy = -r_; dy <= r_; ++dy) {
        const BYTE* p = Sample(x, y, dx, dy);
        for (int c = 0; c < 3; ++c) hist_[c].Swap(nullptr, p + c, 1, 0);
      }
    }
    Emit(x, apply);
  }

  const kp::kernel::MedianPlane img_;
  const int stride_;
  const int r_;
  const int k_;
  const SelectRowFn select_;
  std::vector<BYTE> medians_;
  RunningMedian hist_[3];
};

// Rows 0 .. height - 1, each after rowStep() (false stops the walk);
// perPixel(source, medians, out).
template <class RowStep, class PerPixel>
bool MedianRows(const kp::kernel::MedianPlane& src, BYTE* dst, int radius, RowStep&& rowStep, PerPixel&& perPixel) {
  MedianWindows windows(src, radius);
  for (int y = 0; y < src.height; ++y) {
    if (!rowStep()) return false;
    windows.Row(y, [&](int x, const int m[3]) {
      perPixel(kp::kernel::PixelAt(src.pixels, src.stride, x, y), m, kp::kernel::PixelAt(dst, src.stride, x, y));
    });
  }
  return true;
}

// The median blend of a source byte s and its window median m, as a table
// over (s, m): the result depends on the two bytes alone. A spread that is
// not positive would divide by zero; the channel then keeps its value.
std::vector<BYTE> MedianBlendTable(double spread) {
  std::vector<BYTE> table(256 * 256);
  for (int s = 0; s < 256; ++s) {
    for (int m = 0; m < 256; ++m) {
      const int d = std::abs(s - m);
      table[s * 256 + m] = spread > 0 ? kp::ToByte((1 - d / spread) * m + (s * d) / spread) : static_cast<BYTE>(s);
    }
  }
  return table;
}

template <class RowStep>
bool MedianBlendRows(const kp::kernel::MedianPlane& src, BYTE* dst, int radius, double spread, RowStep&& rowStep) {
  const std::vector<BYTE> table = MedianBlendTable(spread);
  return MedianRows(src, dst, radius, rowStep, [&](const BYTE* s, const int m[3], BYTE* out) {
    for (int c = 0; c < 3; ++c) out[c] = table[s[c] * 256 + m[c]];
  });
}

template <class RowStep>
bool RemoveNoiseRows(const kp::kernel::MedianPlane& src, BYTE* dst, int radius, double threshold, RowStep&& rowStep) {
  return MedianRows(src, dst, radius, rowStep, [&](const BYTE* s, const int m[3], BYTE* out) {
    bool noisy = false;
    for (int c = 0; c < 3; ++c) noisy = noisy || std::abs(s[c] - m[c]) > threshold;
    for (int c = 0; c < 3; ++c) out[c] = noisy ? static_cast<BYTE>(m[c]) : s[c];
  });
}

kp::kernel::MedianPlane SourcePlane(const CKpImage& img) { return {img.srcPixels, img.width, img.height, img.Stride()}; }

}  // namespace

namespace kp::kernel {

void MedianBlendPlane(const MedianPlane& src, BYTE* dst, int radius, double spread) {
  MedianBlendRows(src, dst, radius, spread, [] { return true; });
}

void RemoveNoisePlane(const MedianPlane& src, BYTE* dst, int radius, double threshold) {
  RemoveNoiseRows(src, dst, radius, threshold, [] { return true; });
}

}  // namespace kp::kernel

bool CKpImage::MedianFilter(int radius, double spread) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  return MedianBlendRows(SourcePlane(*this), pixels, radius, spread, [] { return kp::AbortableRowStep(); });
}

bool CKpImage::RemoveNoiseMedian(int radius, double threshold) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  return RemoveNoiseRows(SourcePlane(*this), pixels, radius, threshold, [] { return kp::AbortableRowStep(); });
}

namespace {

BYTE Limit(double v) {
  const int i = kp::TruncToInt(v);
  return kp::ClampByte(i);
}

void Ycc(const BYTE* p, short hueShift, short chromaShift, short brightnessShift, BYTE* out) {
  const double b = p[0], g = p[1], r = p[2];
  const double y = (0.30 * r + 0.59 * g) + 0.11 * b;
  const double c1 = 0.7 * r - 0.59 * g - 0.11 * b;
  const double c2 = 0.89 * b - (0.30 * r + 0.59 * g);
  double s = std::sqrt(c1 * c1 + c2 * c2);
  const double h = std::atan2(c1, c2);
  double y2 = y + brightnessShift;
  if (y2 > 255) y2 = 255;
  if (y2 < 0) y2 = 0;
  s += chromaShift;
  if (!(s > 0)) s = 0;
  if (s > 255) s = 255;
  double deg = h * 180 / kp::kPi + hueShift;
  if (deg < 0) deg += 360;
  if (deg > 360) deg -= 360;
  const double theta = deg * kp::kPi * (1.0 / 180);
  const double sn = std::sin(theta);
  const double cs = std::cos(theta);
  out[2] = Limit(y2 + s * sn);
  out[0] = Limit(y2 + s * cs);
  out[1] = Limit(y2 + s * (-0.3 * sn - 0.11 * cs) * (1 / 0.59));
}

}  // namespace

bool CKpImage::AdjustYcc(short hueShift, short chromaShift, short brightnessShift) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  const int stride = Stride();
  // Photographs repeat colours a lot; a small cache of results by colour
  // saves the trigonometry without changing a byte.
  struct Entry {
    std::uint32_t key = 0;
    BYTE out[3] = {0, 0, 0};
  };
  std::vector<Entry> cache(1 << 16);
  return kp::kernel::ForEachRowAbortable(height, [&](int row) {
    for (int x = 0; x < width; ++x) {
      const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, x, row);
      BYTE* d = kp::kernel::PixelAt(pixels, stride, x, row);
      const std::uint32_t colour = s[0] | (s[1] << 8) | (s[2] << 16);
      Entry& e = cache[(colour ^ (colour >> 8) * 0x9E37u) & 0xFFFF];
      if (e.key != (colour | 0x1000000u)) {
        Ycc(s, hueShift, chromaShift, brightnessShift, e.out);
        e.key = colour | 0x1000000u;
      }
      d[0] = e.out[0];
      d[1] = e.out[1];
      d[2] = e.out[2];
    }
  });
}
