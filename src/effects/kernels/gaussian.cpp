// Gaussian blur and fine detail.
//
// Every output channel is the weighted mean of its window in double
// precision, the terms added in increasing offset. Samples outside the
// picture are left out; adding a zero term instead gives the same sum, so a
// row is padded with zeros and only the weight sums are per position.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "effects/kernels/gauss_core.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/vector_level.h"

#ifdef KP_KERNEL_X86
#include <immintrin.h>
// GCC 12 warns about the undefined upper halves inside its own AVX-512
// intrinsics.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The wide lane types live only inside inlined code of functions built for
// the matching instructions; no call passes them.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

class GaussWeights {
 public:
  // Each weight is exp(-i^2 / (2 sigma^2)) evaluated in long double and
  // rounded once to double; the centre weight is 1 whatever sigma is.
  // Offsets of longestSide or more never meet a sample and are dropped.
  // Plain weights are evaluated in double, and a sigma that is not positive
  // gives the single weight 1.
  enum class Eval { Rounded, Plain };
  GaussWeights(double sigma, int longestSide, Eval eval = Eval::Rounded) {
    int r = eval == Eval::Plain && !(sigma > 0) ? 0 : kp::TruncToInt(3 * sigma);
    radius = std::clamp(r, 0, std::max(longestSide - 1, 0));
    w.resize(2 * static_cast<std::size_t>(radius) + 1);
    const long double twoSigma2 = 2.0L * static_cast<long double>(sigma) * static_cast<long double>(sigma);
    for (int i = -radius; i <= radius; ++i) {
      const long double ii = static_cast<long double>(i) * i;
      if (i == 0)
        w[i + radius] = 1.0;
      else if (eval == Eval::Plain)
        w[i + radius] = std::exp(-static_cast<double>(i) * i / (2 * sigma * sigma));
      else
        w[i + radius] = static_cast<double>(std::exp(-ii / twoSigma2));
    }
  }

  // Weight sum of the window of every position 0 .. n - 1 along an axis.
  std::vector<double> WindowSums(int n) const {
    std::vector<double> sums(static_cast<std::size_t>(std::max(n, 0)));
    const double full = Sum(-radius, radius);
    for (int p = 0; p < n; ++p) {
      const int lo = std::max(-radius, -p);
      const int hi = std::min(radius, n - 1 - p);
      sums[p] = lo == -radius && hi == radius ? full : Sum(lo, hi);
    }
    return sums;
  }

  const double* At(int offset) const { return w.data() + offset + radius; }

  int radius = 0;
  std::vector<double> w;

 private:
  double Sum(int lo, int hi) const {
    double s = 0;
    for (int i = lo; i <= hi; ++i) s += w[i + radius];
    return s;
  }
};

// Each lane is one output channel with its own chain of additions in
// increasing tap order, so every width gives the same bytes as the scalar
// loops that finish the rows. Blocks of six vectors keep six chains in
// flight; with AVX-512 a strip of 32 columns (96 channels) is two blocks.
template <class V>
[[gnu::always_inline]] inline V LoadLanes(const double* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class V>
[[gnu::always_inline]] inline int LaneSums(const double* const* rows, const double* w, int taps, double* acc, int n) {
  constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(double));
  int t = 0;
  for (; t + 6 * kLanes <= n; t += 6 * kLanes) {
    V a[6] = {};
    for (int j = 0; j < taps; ++j) {
      const V k = V{} + w[j];
      const double* p = rows[j] + t;
#pragma GCC unroll 6
      for (int u = 0; u < 6; ++u) a[u] += k * LoadLanes<V>(p + u * kLanes);
    }
#pragma GCC unroll 6
    for (int u = 0; u < 6; ++u) std::memcpy(acc + t + u * kLanes, &a[u], sizeof(V));
  }
  for (; t + kLanes <= n; t += kLanes) {
    V a{};
    for (int j = 0; j < taps; ++j) a += (V{} + w[j]) * LoadLanes<V>(rows[j] + t);
    std::memcpy(acc + t, &a, sizeof(V));
  }
  return t;
}

using Lanes2 = double __attribute__((vector_size(16)));

int PortableSums(const double* const* rows, const double* w, int taps, double* acc, int n) {
  return LaneSums<Lanes2>(rows, w, taps, acc, n);
}

#ifdef KP_KERNEL_X86
using Lanes4 = double __attribute__((vector_size(32)));
using Lanes8 = double __attribute__((vector_size(64)));

KP_TARGET_AVX512 int Avx512Sums(const double* const* rows, const double* w, int taps, double* acc, int n) {
  return LaneSums<Lanes8>(rows, w, taps, acc, n);
}

KP_TARGET_AVX2 int Avx2Sums(const double* const* rows, const double* w, int taps, double* acc, int n) {
  return LaneSums<Lanes4>(rows, w, taps, acc, n);
}

KP_TARGET_AVX512 int Avx512ToDoubles(const BYTE* in, double* out, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i v = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    _mm512_storeu_pd(out + i, _mm512_cvtepi32_pd(_mm512_castsi512_si256(v)));
    _mm512_storeu_pd(out + i + 8, _mm512_cvtepi32_pd(_mm512_extracti64x4_epi64(v, 1)));
  }
  return i;
}

// ToByte of sixteen doubles: the max with 0 comes first and turns NaN into 0.
KP_TARGET_AVX512 inline void Avx512Bytes16(__m512d lo, __m512d hi, BYTE* out) {
  const __m512d zero = _mm512_setzero_pd();
  const __m512d top = _mm512_set1_pd(255);
  const __m256i a = _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_max_pd(lo, zero), top));
  const __m256i b = _mm512_cvttpd_epi32(_mm512_min_pd(_mm512_max_pd(hi, zero), top));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm512_cvtepi32_epi8(_mm512_inserti64x4(_mm512_castsi256_si512(a), b, 1)));
}

// out[t] = ToByte(acc[t] / div[t] + guard) (div[0] for every t unless perLane).
KP_TARGET_AVX512 int Avx512Means(const double* acc, const double* div, bool perLane, double guard, BYTE* out, int n) {
  int t = 0;
  const __m512d d = _mm512_set1_pd(div[0]);
  const __m512d g = _mm512_set1_pd(guard);
  for (; t + 16 <= n; t += 16) {
    const __m512d lo = _mm512_div_pd(_mm512_loadu_pd(acc + t), perLane ? _mm512_loadu_pd(div + t) : d);
    const __m512d hi = _mm512_div_pd(_mm512_loadu_pd(acc + t + 8), perLane ? _mm512_loadu_pd(div + t + 8) : d);
    Avx512Bytes16(_mm512_add_pd(lo, g), _mm512_add_pd(hi, g), out + t);
  }
  return t;
}

// out[t] = ToByte(over[t] * k - amount * acc[t] / div).
KP_TARGET_AVX512 int Avx512Sharpen(const double* acc, double div, const BYTE* over, double k, double amount, BYTE* out,
                                   int n) {
  int t = 0;
  const __m512d d = _mm512_set1_pd(div);
  const __m512d kv = _mm512_set1_pd(k);
  const __m512d av = _mm512_set1_pd(amount);
  for (; t + 16 <= n; t += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + t));
    const __m512d o0 = _mm512_cvtepi32_pd(_mm256_cvtepu8_epi32(bytes));
    const __m512d o1 = _mm512_cvtepi32_pd(_mm256_cvtepu8_epi32(_mm_srli_si128(bytes, 8)));
    const __m512d b0 = _mm512_div_pd(_mm512_loadu_pd(acc + t), d);
    const __m512d b1 = _mm512_div_pd(_mm512_loadu_pd(acc + t + 8), d);
    Avx512Bytes16(_mm512_sub_pd(_mm512_mul_pd(o0, kv), _mm512_mul_pd(av, b0)),
                  _mm512_sub_pd(_mm512_mul_pd(o1, kv), _mm512_mul_pd(av, b1)), out + t);
  }
  return t;
}

KP_TARGET_AVX2 inline __m128i Avx2Ints4(__m256d v) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d top = _mm256_set1_pd(255);
  return _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(v, zero), top));
}

KP_TARGET_AVX2 inline void Avx2Bytes16(const __m256d v[4], BYTE* out) {
  const __m128i a = _mm_packs_epi32(Avx2Ints4(v[0]), Avx2Ints4(v[1]));
  const __m128i b = _mm_packs_epi32(Avx2Ints4(v[2]), Avx2Ints4(v[3]));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
}

KP_TARGET_AVX2 int Avx2Means(const double* acc, const double* div, bool perLane, double guard, BYTE* out, int n) {
  int t = 0;
  const __m256d d = _mm256_set1_pd(div[0]);
  const __m256d g = _mm256_set1_pd(guard);
  for (; t + 16 <= n; t += 16) {
    __m256d v[4];
    for (int u = 0; u < 4; ++u) {
      v[u] = _mm256_add_pd(
          _mm256_div_pd(_mm256_loadu_pd(acc + t + 4 * u), perLane ? _mm256_loadu_pd(div + t + 4 * u) : d), g);
    }
    Avx2Bytes16(v, out + t);
  }
  return t;
}

KP_TARGET_AVX2 int Avx2Sharpen(const double* acc, double div, const BYTE* over, double k, double amount, BYTE* out,
                               int n) {
  int t = 0;
  const __m256d d = _mm256_set1_pd(div);
  const __m256d kv = _mm256_set1_pd(k);
  const __m256d av = _mm256_set1_pd(amount);
  for (; t + 16 <= n; t += 16) {
    __m256d v[4];
    for (int u = 0; u < 4; ++u) {
      int four;
      std::memcpy(&four, over + t + 4 * u, 4);
      const __m256d o = _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)));
      const __m256d b = _mm256_div_pd(_mm256_loadu_pd(acc + t + 4 * u), d);
      v[u] = _mm256_sub_pd(_mm256_mul_pd(o, kv), _mm256_mul_pd(av, b));
    }
    Avx2Bytes16(v, out + t);
  }
  return t;
}
#endif

// acc[t] = sum over j of w[j] * rows[j][t], for t = 0 .. n - 1, each sum
// taken in increasing j from 0.
void WeightedSums(const double* const* rows, const double* w, int taps, double* acc, int n) {
  int t = 0;
  switch (kp::kernel::ActiveVectorLevel()) {
#ifdef KP_KERNEL_X86
    case kp::kernel::VectorLevel::kAvx512:
      t = Avx512Sums(rows, w, taps, acc, n);
      break;
    case kp::kernel::VectorLevel::kAvx2:
      t = Avx2Sums(rows, w, taps, acc, n);
      break;
#endif
    default:
      t = PortableSums(rows, w, taps, acc, n);
  }
  for (; t < n; ++t) {
    double a = 0;
    for (int j = 0; j < taps; ++j) a += w[j] * rows[j][t];
    acc[t] = a;
  }
}

// out[t] = ToByte(acc[t] / div[t] + guard), or div[0] for every t unless
// perLane. The whole-picture passes add a guard of 0, which changes no byte:
// x + 0 is x but for -0, which truncates to 0 all the same.
void MeansToBytes(const double* acc, const double* div, bool perLane, BYTE* out, int n, double guard = 0) {
  int t = 0;
  switch (kp::kernel::ActiveVectorLevel()) {
#ifdef KP_KERNEL_X86
    case kp::kernel::VectorLevel::kAvx512:
      t = Avx512Means(acc, div, perLane, guard, out, n);
      break;
    case kp::kernel::VectorLevel::kAvx2:
      t = Avx2Means(acc, div, perLane, guard, out, n);
      break;
#endif
    default:
      break;
  }
  for (; t < n; ++t) {
    const double mean = acc[t] / div[perLane ? t : 0];
    out[t] = kp::ToByte(mean + guard);
  }
}

// The region blurs' means: the weighted sum and the weight total are rounded
// apart, so a window of one value can divide to a hair below that value and
// truncate a level lower. This much is added first: far more than those
// rounding errors, far less than a level.
constexpr double kRegionMeanGuard = 0x1p-20;

// The unsharp mask of the over bytes against the blur acc[t] / div.
void SharpenToBytes(const double* acc, double div, const BYTE* over, float k, float amount, BYTE* out, int n) {
  int t = 0;
  switch (kp::kernel::ActiveVectorLevel()) {
#ifdef KP_KERNEL_X86
    case kp::kernel::VectorLevel::kAvx512:
      t = Avx512Sharpen(acc, div, over, k, amount, out, n);
      break;
    case kp::kernel::VectorLevel::kAvx2:
      t = Avx2Sharpen(acc, div, over, k, amount, out, n);
      break;
#endif
    default:
      break;
  }
  for (; t < n; ++t) {
    const double blur = acc[t] / div;
    out[t] = kp::ClampByte(kp::TruncToInt(static_cast<double>(over[t]) * k - static_cast<double>(amount) * blur));
  }
}

void ToDoubles(const BYTE* in, double* out, int n) {
  int i = 0;
#ifdef KP_KERNEL_X86
  if (kp::kernel::ActiveVectorLevel() == kp::kernel::VectorLevel::kAvx512) i = Avx512ToDoubles(in, out, n);
#endif
  for (; i < n; ++i) out[i] = in[i];
}

struct StandardStep {
  bool Begin() {
    kp::StepRowProgress(1);
    return true;
  }
  void End() { kp::EndRowStep(); }
};

struct AbortableStep {
  bool Begin() { return kp::AbortableRowStep(); }
  void End() {}
};

// Rows 0 .. height - 1 with one step each; false when a step stopped them.
template <class Step, class F>
bool Rows(int height, Step& step, F&& f) {
  for (int row = 0; row < height; ++row) {
    if (!step.Begin()) return false;
    f(row);
    step.End();
  }
  return true;
}

// The size and row stride of a layer the passes walk, and the part of it
// they write (all of it unless a box is given; windows still read the whole
// picture).
struct Plane {
  int width;
  int height;
  int stride;
  int left = 0, top = 0, right = width, bottom = height;
  explicit Plane(const CKpImage& img) : width(img.width), height(img.height), stride(img.Stride()) {}
  Plane(int w, int h, int s) : width(w), height(h), stride(s) {}
  Plane(int w, int h, int s, const kp::kernel::GaussBox& box)
      : width(w), height(h), stride(s), left(box.left), top(box.top), right(box.right), bottom(box.bottom) {}
};

struct NoStep {
  bool Begin() { return true; }
  void End() {}
};

// Horizontal pass from src into dst, one step per row of the box.
template <class Step>
bool HorizontalPass(const Plane& img, const BYTE* src, BYTE* dst, const GaussWeights& g, Step& step,
                    double guard = 0) {
  const int stride = img.stride;
  const int n = (img.right - img.left) * 3;
  const int r = g.radius;
  // The weight sum of every channel's window, three per pixel.
  std::vector<double> sums(static_cast<std::size_t>(n));
  const std::vector<double> pixelSums = g.WindowSums(img.width);
  for (int t = 0; t < n; ++t) sums[t] = pixelSums[img.left + t / 3];
  std::vector<double> padded(static_cast<std::size_t>(img.width + 2 * r) * 3, 0.0);
  std::vector<double> acc(static_cast<std::size_t>(n));
  std::vector<const double*> rows(2 * static_cast<std::size_t>(r) + 1);
  for (int j = 0; j <= 2 * r; ++j) rows[j] = padded.data() + 3 * (j + img.left);
  for (int row = img.top; row < img.bottom; ++row) {
    if (!step.Begin()) return false;
    const std::size_t off = static_cast<std::size_t>(row) * stride;
    ToDoubles(src + off, padded.data() + 3 * r, img.width * 3);
    WeightedSums(rows.data(), g.At(-r), 2 * r + 1, acc.data(), n);
    MeansToBytes(acc.data(), sums.data(), true, dst + off + 3 * img.left, n, guard);
    step.End();
  }
  return true;
}

// Vertical pass over src, one step per column of the box. store(x0, row,
// sums, weight, count) receives the weighted sums of count pixels (3 per
// pixel) of a row starting at column x0, and the weight sum that divides them
// into means. Columns are computed in blocks for the cache; the steps of a
// block's columns come before it, and after a stopped step only the columns
// before it are computed.
template <class Step, class StoreFn>
bool VerticalPass(const Plane& img, const BYTE* src, const GaussWeights& g, Step& step, StoreFn&& store) {
  // 32 columns: the ring of a sigma up to 5 stays in the first-level cache.
  constexpr int kBlock = 32;
  const int stride = img.stride;
  const int h = img.height;
  const int r = g.radius;
  const std::vector<double> sums = g.WindowSums(h);
  const int slots = std::max(1, std::min(2 * r + 1, h));
  std::vector<double> ring(static_cast<std::size_t>(slots) * kBlock * 3);
  std::vector<double> acc(kBlock * 3);
  std::vector<const double*> rows(2 * static_cast<std::size_t>(r) + 1);
  for (int x0 = img.left; x0 < img.right; x0 += kBlock) {
    const int want = std::min(kBlock, img.right - x0);
    int cols = 0;
    while (cols < want && step.Begin()) ++cols;
    const int n = cols * 3;
    auto slot = [&](int row) { return ring.data() + static_cast<std::size_t>(row % slots) * kBlock * 3; };
    auto load = [&](int row) { ToDoubles(src + static_cast<std::size_t>(row) * stride + 3 * x0, slot(row), n); };
    // The rows above the first window's last one, then one more per row.
    for (int row = std::max(img.top - r, 0); row < std::min(img.top + r, h); ++row) load(row);
    for (int y = img.top; y < img.bottom && n > 0; ++y) {
      if (y + r < h) load(y + r);
      const int lo = std::max(-r, -y);
      const int hi = std::min(r, h - 1 - y);
      for (int i = lo; i <= hi; ++i) rows[i - lo] = slot(y + i);
      WeightedSums(rows.data(), g.At(lo), hi - lo + 1, acc.data(), n);
      store(x0, y, acc.data(), sums[y], cols);
    }
    for (int c = 0; c < cols; ++c) step.End();
    if (cols < want) return false;
  }
  return true;
}

template <class Step>
bool Blur(CKpImage& img, double sigma, Step step) {
  if (!kp::kernel::BeginKernel(img)) return true;
  if (img.width <= 0 || img.height <= 0) return true;  // no lane to fill
  const GaussWeights g(sigma, std::max(img.width, img.height));
  if (!HorizontalPass(Plane(img), img.srcPixels, img.pixels, g, step)) return false;
  std::memcpy(img.srcPixels, img.pixels, img.LayerBytes());
  const int stride = img.Stride();
  return VerticalPass(Plane(img), img.srcPixels, g, step, [&](int x0, int row, const double* sums, double weight, int count) {
    MeansToBytes(sums, &weight, false, kp::kernel::PixelAt(img.pixels, stride, x0, row), count * 3);
  });
}

// Per-channel means of a layer, one step per row.
bool ChannelMeans(const CKpImage& img, const BYTE* layer, AbortableStep& step, double means[3]) {
  const int stride = img.Stride();
  unsigned long long sum[3] = {0, 0, 0};
  const bool done = Rows(img.height, step, [&](int row) {
    const BYTE* p = layer + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < img.width; ++x, p += 3) {
      sum[0] += p[0];
      sum[1] += p[1];
      sum[2] += p[2];
    }
  });
  const double count = static_cast<double>(img.width) * img.height;
  for (int c = 0; c < 3; ++c) means[c] = count > 0 ? static_cast<double>(sum[c]) / count : 0.0;
  return done;
}

}  // namespace

namespace kp::kernel {

void GaussPassHorizontal(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma) {
  if (width <= 0 || height <= 0) return;
  const GaussWeights g(sigma, std::max(width, height));
  NoStep step;
  HorizontalPass(Plane(width, height, stride), src, dst, g, step);
}

void GaussPassVertical(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma) {
  if (width <= 0 || height <= 0) return;
  const GaussWeights g(sigma, std::max(width, height));
  NoStep step;
  VerticalPass(Plane(width, height, stride), src, g, step, [&](int x0, int row, const double* sums, double weight, int count) {
    MeansToBytes(sums, &weight, false, PixelAt(dst, stride, x0, row), count * 3);
  });
}

bool GaussBoxPassHorizontal(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma,
                            const GaussBox& box) {
  if (box.left >= box.right || box.top >= box.bottom) return true;
  const GaussWeights g(sigma, std::max(width, height), GaussWeights::Eval::Plain);
  ::AbortableStep step;
  return HorizontalPass(Plane(width, height, stride, box), src, dst, g, step, kRegionMeanGuard);
}

bool GaussBoxPassVertical(const BYTE* src, BYTE* dst, int width, int height, int stride, double sigma,
                          const GaussBox& box) {
  if (box.left >= box.right || box.top >= box.bottom) return true;
  const GaussWeights g(sigma, std::max(width, height), GaussWeights::Eval::Plain);
  ::AbortableStep step;
  return VerticalPass(Plane(width, height, stride, box), src, g, step,
                      [&](int x0, int row, const double* sums, double weight, int count) {
                        MeansToBytes(sums, &weight, false, PixelAt(dst, stride, x0, row), count * 3,
                                     kRegionMeanGuard);
                      });
}

}  // namespace kp::kernel

void CKpImage::GaussBlur(double sigma) { Blur(*this, sigma, StandardStep{}); }

bool CKpImage::GaussBlurAbortable(double sigma) { return Blur(*this, sigma, AbortableStep{}); }

bool CKpImage::FineDetail(double sigma, float amount) {
  if (!kp::kernel::BeginKernel(*this)) return true;
  if (width <= 0 || height <= 0) return true;
  // The picture to sharpen is the source as it is now. A missing over layer
  // becomes that copy and is left behind; one already there (from an earlier
  // effect) is neither read nor changed.
  std::unique_ptr<BYTE[]> privateCopy;
  if (!overPixels) {
    overPixels = AllocLayerToOverwrite(width, height);
    std::memcpy(overPixels, srcPixels, LayerBytes());
  } else {
    privateCopy.reset(AllocLayerToOverwrite(width, height));
    std::memcpy(privateCopy.get(), srcPixels, LayerBytes());
  }
  const BYTE* sharp = privateCopy ? privateCopy.get() : overPixels;

  AbortableStep step;
  const int stride = Stride();
  double sourceMeans[3];
  if (!ChannelMeans(*this, srcPixels, step, sourceMeans)) return false;
  const GaussWeights g(sigma, std::max(width, height));
  if (!HorizontalPass(Plane(*this), srcPixels, pixels, g, step)) return false;
  std::memcpy(srcPixels, pixels, LayerBytes());
  const float k = 1 + amount;
  const bool done = VerticalPass(Plane(*this), srcPixels, g, step, [&](int x0, int row, const double* sums, double weight, int count) {
    SharpenToBytes(sums, weight, kp::kernel::PixelAt(sharp, stride, x0, row), k, amount,
                   kp::kernel::PixelAt(pixels, stride, x0, row), count * 3);
  });
  if (!done) return false;
  double resultMeans[3];
  if (!ChannelMeans(*this, pixels, step, resultMeans)) return false;
  const double shift[3] = {resultMeans[0] - sourceMeans[0], resultMeans[1] - sourceMeans[1],
                           resultMeans[2] - sourceMeans[2]};
  return Rows(height, step, [&](int row) {
    BYTE* p = pixels + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x, p += 3)
      for (int c = 0; c < 3; ++c) p[c] = kp::ToByte(p[c] - shift[c]);
  });
}
