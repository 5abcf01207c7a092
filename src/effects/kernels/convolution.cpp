// Square convolutions of the kernel frame: all share the nine-region walk of
// the image object's own convolution.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/kernels/convolution_frame.h"
#include "effects/kernels/kernel_frame.h"

#include "effects/kernels/vector_level.h"

#ifdef KP_KERNEL_X86
#include <immintrin.h>
#endif

namespace kp::conv {

namespace {

// The vector code needs AVX2; a processor with AVX-512 has it too.
bool Vector() { return kp::kernel::ActiveVectorLevel() >= kp::kernel::VectorLevel::kAvx2; }

void ScalarSums(const BYTE* target, const std::ptrdiff_t* offsets, const int* weights, std::size_t taps, int n, int* sums) {
  // Unsigned: the sums wrap as 32-bit sums do.
  unsigned* acc = reinterpret_cast<unsigned*>(sums);
  std::fill(acc, acc + n, 0u);
  for (std::size_t k = 0; k < taps; ++k) {
    const BYTE* p = target + offsets[k];
    const int w = weights[k];
    for (int t = 0; t < n; ++t) acc[t] += Product(w, p[t]);
  }
}

#ifdef KP_KERNEL_X86
#define KP_AVX2 KP_TARGET_AVX2

// Sixteen flat entries from target: the taps go in pairs through vpmaddwd,
// which multiplies bytes widened to 16 bits by two 16-bit weights and adds the
// two products exactly in 32 bits.
KP_AVX2 inline void Avx2Chunk(const BYTE* target, const std::ptrdiff_t* offsets, const int* pairWeights,
                               std::size_t pairs, int* sums) {
  __m256i acc0 = _mm256_setzero_si256();
  __m256i acc1 = _mm256_setzero_si256();
  for (std::size_t k = 0; k < pairs; ++k) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + offsets[2 * k]));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + offsets[2 * k + 1]));
    const __m256i w = _mm256_set1_epi32(pairWeights[k]);
    const __m256i lo = _mm256_cvtepu8_epi16(_mm_unpacklo_epi8(a, b));
    const __m256i hi = _mm256_cvtepu8_epi16(_mm_unpackhi_epi8(a, b));
    acc0 = _mm256_add_epi32(acc0, _mm256_madd_epi16(lo, w));
    acc1 = _mm256_add_epi32(acc1, _mm256_madd_epi16(hi, w));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums), acc0);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + 8), acc1);
}

KP_AVX2 void Avx2Sums(const BYTE* target, const std::ptrdiff_t* offsets, const int* pairWeights, std::size_t pairs,
                      int n, int* sums) {
  int t = 0;
  for (; t + 16 <= n; t += 16) Avx2Chunk(target + t, offsets, pairWeights, pairs, sums + t);
  // The last sixteen again rather than reading past the row.
  if (t < n) Avx2Chunk(target + n - 16, offsets, pairWeights, pairs, sums + n - 16);
}

// Thirty-two flat entries from target for small weights: vpmaddubsw multiplies
// each pair of bytes by two signed byte weights and adds the two products; a
// group's products add up in 16 bits without reaching their limit, and only
// then are widened to 32 bits. The 16-bit lanes hold entries 0..7 | 16..23 and
// 8..15 | 24..31, split by even and odd entries when widened; the stores put
// them back in order.
KP_AVX2 inline void Avx2SmallChunk(const BYTE* target, const std::ptrdiff_t* offsets, const short* bytePairWeights,
                                   const int* groupEnds, std::size_t groups, int* sums) {
  __m256i even[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
  __m256i odd[2] = {_mm256_setzero_si256(), _mm256_setzero_si256()};
  int k = 0;
  for (std::size_t g = 0; g < groups; ++g) {
    __m256i lo = _mm256_setzero_si256(), hi = _mm256_setzero_si256();
    for (; k < groupEnds[g]; ++k) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + offsets[2 * k]));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + offsets[2 * k + 1]));
      const __m256i w = _mm256_set1_epi16(bytePairWeights[k]);
      lo = _mm256_add_epi16(lo, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), w));
      hi = _mm256_add_epi16(hi, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), w));
    }
    even[0] = _mm256_add_epi32(even[0], _mm256_srai_epi32(_mm256_slli_epi32(lo, 16), 16));
    odd[0] = _mm256_add_epi32(odd[0], _mm256_srai_epi32(lo, 16));
    even[1] = _mm256_add_epi32(even[1], _mm256_srai_epi32(_mm256_slli_epi32(hi, 16), 16));
    odd[1] = _mm256_add_epi32(odd[1], _mm256_srai_epi32(hi, 16));
  }
  for (int h = 0; h < 2; ++h) {
    // Entries 8h + 0..3 | 8h + 16..19 and 8h + 4..7 | 8h + 20..23.
    const __m256i first = _mm256_unpacklo_epi32(even[h], odd[h]);
    const __m256i second = _mm256_unpackhi_epi32(even[h], odd[h]);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + 8 * h), _mm256_permute2x128_si256(first, second, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + 8 * h + 16), _mm256_permute2x128_si256(first, second, 0x31));
  }
}

KP_AVX2 void Avx2SmallSums(const BYTE* target, const std::ptrdiff_t* offsets, const short* bytePairWeights,
                           const int* groupEnds, std::size_t groups, int n, int* sums) {
  int t = 0;
  for (; t + 32 <= n; t += 32) Avx2SmallChunk(target + t, offsets, bytePairWeights, groupEnds, groups, sums + t);
  if (t < n) Avx2SmallChunk(target + n - 32, offsets, bytePairWeights, groupEnds, groups, sums + n - 32);
}

// Only quotients 0..255 matter, so the sums are first clamped to the range
// that gives them; there the single-precision quotient of two exact integers
// truncates to the exact integer quotient (|divisor| <= 65535).
struct Avx2Divide {
  __m256i lo, hi;
  __m256 d;
  bool negative;
};

KP_AVX2 inline __m256i Avx2Quotients8(const int* sums, const Avx2Divide& q) {
  __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums));
  c = _mm256_min_epi32(_mm256_max_epi32(c, q.lo), q.hi);
  if (q.negative) c = _mm256_sub_epi32(_mm256_setzero_si256(), c);
  return _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(c), q.d));
}

KP_AVX2 int Avx2Quotients(const int* sums, int n, int divisor, bool inverted, BYTE* out) {
  Avx2Divide q;
  q.lo = _mm256_set1_epi32(divisor > 0 ? 0 : 255 * divisor);
  q.hi = _mm256_set1_epi32(divisor > 0 ? 255 * divisor : 0);
  q.d = _mm256_set1_ps(static_cast<float>(divisor < 0 ? -divisor : divisor));
  q.negative = divisor < 0;
  const __m256i full = _mm256_set1_epi16(255);
  int k = 0;
  for (; k + 16 <= n; k += 16) {
    const __m256i packed = _mm256_packs_epi32(Avx2Quotients8(sums + k, q), Avx2Quotients8(sums + k + 8, q));
    __m256i v = _mm256_permute4x64_epi64(packed, 0xD8);
    if (inverted) v = _mm256_sub_epi16(full, v);
    const __m128i bytes = _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), bytes);
  }
  return k;
}

// Four targets of the unsharp mask: blur = sum / divisor toward zero, which
// the double quotient of two 32-bit integers gives exactly once truncated;
// then (1 + a) s - a blur in double precision, converted as ToByte does (the
// max with 0 turns NaN into 0).
KP_AVX2 int Avx2Sharpen(const int* sums, const BYTE* src, int n, int divisor, double a, BYTE* out) {
  const __m256d d = _mm256_set1_pd(divisor);
  const __m256d av = _mm256_set1_pd(a);
  const __m256d onePlusA = _mm256_set1_pd(1 + a);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d top = _mm256_set1_pd(255);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256d sum = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + k)));
    const __m256d blur = _mm256_round_pd(_mm256_div_pd(sum, d), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    int four;
    std::memcpy(&four, src + k, 4);
    const __m256d s = _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(four)));
    const __m256d v = _mm256_sub_pd(_mm256_mul_pd(onePlusA, s), _mm256_mul_pd(av, blur));
    const __m128i q = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(v, zero), top));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128());
    four = _mm_cvtsi128_si32(bytes);
    std::memcpy(out + k, &four, 4);
  }
  return k;
}
#endif

// out[k] := the unsharp mask of src[k] with the blur sums[k] / divisor.
void StoreSharpened(const int* sums, const BYTE* src, int n, int divisor, double a, BYTE* out) {
  int k = 0;
#ifdef KP_KERNEL_X86
  if (Vector()) k = Avx2Sharpen(sums, src, n, divisor, a, out);
#endif
  for (; k < n; ++k) out[k] = ToByte((1 + a) * src[k] - a * static_cast<double>(Quotient(sums[k], divisor)));
}

}  // namespace

InteriorSums::InteriorSums(const short* kernel, int size, int stride, bool skipLeftOfCentre) : stride_(stride) {
  const int rad = (size - 1) / 2;
  for (int j = -rad; j <= rad; ++j) {
    for (int i = -rad; i <= rad; ++i) {
      const int w = kernel[(j + rad) * size + (i + rad)];
      if (w == 0 || (skipLeftOfCentre && j == 0 && i < 0)) continue;
      offsets_.push_back(static_cast<std::ptrdiff_t>(j) * stride + 3 * i);
      weights_.push_back(w);
    }
  }
  // Pairs for the vector code; an odd one out pairs with itself at weight 0.
  pairOffsets_ = offsets_;
  if (offsets_.size() % 2 == 1) pairOffsets_.push_back(offsets_.back());
  // Byte pairs too while every pair's magnitude fits; one that does not
  // leaves them empty.
  bool bytePairs = true;
  int group = 0;
  for (std::size_t k = 0; k < weights_.size(); k += 2) {
    const int w0 = weights_[k], w1 = k + 1 < weights_.size() ? weights_[k + 1] : 0;
    pairWeights_.push_back(
        static_cast<int>((static_cast<unsigned>(w0) & 0xFFFFu) | (static_cast<unsigned>(w1) << 16)));
    if (!bytePairs) continue;
    const int magnitude = std::abs(w0) + std::abs(w1);
    // vpmaddubsw reads a weight as a signed byte: +128 (an odd one out
    // beside its weight 0) fits the magnitude but would read as -128.
    if (magnitude > 128 || w0 > 127 || w1 > 127) {
      bytePairs = false;
      bytePairWeights_.clear();
      groupEnds_.clear();
      continue;
    }
    if (group + magnitude > 128) {
      groupEnds_.push_back(static_cast<int>(bytePairWeights_.size()));
      group = 0;
    }
    group += magnitude;
    bytePairWeights_.push_back(static_cast<short>((w0 & 0xFF) | (w1 & 0xFF) << 8));
  }
  if (!bytePairWeights_.empty()) groupEnds_.push_back(static_cast<int>(bytePairWeights_.size()));
}

void InteriorSums::Row(const BYTE* src, int row, int ta, int tb, int* sums) const {
  const BYTE* target = src + static_cast<std::ptrdiff_t>(row) * stride_ + ta;
  const int n = tb - ta;
#ifdef KP_KERNEL_X86
  if (Vector() && n >= 32 && !bytePairWeights_.empty()) {
    Avx2SmallSums(target, pairOffsets_.data(), bytePairWeights_.data(), groupEnds_.data(), groupEnds_.size(), n, sums);
    return;
  }
  if (Vector() && n >= 16) {
    Avx2Sums(target, pairOffsets_.data(), pairWeights_.data(), pairWeights_.size(), n, sums);
    return;
  }
#endif
  ScalarSums(target, offsets_.data(), weights_.data(), weights_.size(), n, sums);
}

void StoreQuotients(const int* sums, int n, int divisor, bool inverted, BYTE* out) {
  int k = 0;
#ifdef KP_KERNEL_X86
  if (Vector() && divisor != 0 && divisor >= -65535 && divisor <= 65535) k = Avx2Quotients(sums, n, divisor, inverted, out);
#endif
  const ClampedQuotient quotient(divisor);
  for (; k < n; ++k) {
    const BYTE q = quotient(sums[k]);
    out[k] = inverted ? static_cast<BYTE>(255 - q) : q;
  }
}

void ConvolveInto(const BYTE* src, BYTE* out, int stride, int width, int height, const short* kernel, int size,
                  int divisor, bool inverted) {
  RunNineRegionsByRow(
      src, stride, width, height, kernel, size,
      [&](int row, int ta, int tb, const int* sums) {
        StoreQuotients(sums, tb - ta, divisor, inverted, out + static_cast<std::size_t>(row) * stride + ta);
      },
      [&](int x, int row, const Sum3& s) {
        BYTE* d = kp::kernel::PixelAt(out, stride, x, row);
        StoreQuotients(&s.b, 1, divisor, inverted, d);
        StoreQuotients(&s.g, 1, divisor, inverted, d + 1);
        StoreQuotients(&s.r, 1, divisor, inverted, d + 2);
      },
      kp::kernel::BeginRowStep{}, kp::kernel::EndOfRowStep{});
}

namespace {

// Products of the weights left of the centre with every byte value and the
// positive quotient's multiplier: the lookups leave the multiplier, which the
// chain of quotients needs, free.
std::vector<long long> LeftProductsTimesM(const short* left, int rad, const ClampedQuotient& quotient) {
  std::vector<long long> table;
  if (!quotient.HasPositive()) return table;
  const long long m = static_cast<long long>(quotient.PositiveForm().multiplier);
  table.resize(static_cast<std::size_t>(rad) * 256);
  for (int i = 0; i < rad; ++i)
    for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(i) * 256 + v] = left[i] * v * m;
  return table;
}

// The in-place targets of one piece of an interior row: s holds each
// target's sums without the weights left of the centre in its own row, which
// are added from the values just written, so each target waits for the one
// before it. For a positive divisor the quotient's multiplication is split to
// keep that chain short: the quotient of a sum F in the range that needs no
// clamping is F m >> shift, and F m is s m plus the products of the older
// values with their weight times m plus (w m) v for the newest value v; the
// chain from one quotient to the next is one multiplication, one addition and
// a shift. Above that range F m >> shift is at least 255, the clamped
// quotient, and below it the unsigned shift is huge: a result up to 255 is
// the quotient, anything else is formed as the walk forms it.

// Channel c of the target at p outside that range, as the walk sums it; the
// values left of p are already in the layer.
template <int kRad>
[[gnu::noinline]] long long ClampedTarget(int sum0, const BYTE* p, int c, const short* left,
                                         ClampedQuotient::Positive quot) {
  unsigned sum = static_cast<unsigned>(sum0);
  for (int i = 0; i < kRad; ++i) sum += Product(left[i], p[3 * (i - kRad) + c]);
  return quot(static_cast<int>(sum));
}

// The newest two values of each channel stay in registers; the older ones are
// read back.
template <int kRad>
void InPlaceTargetsPositive(const int* s, BYTE* p, int targets, const short* left, const long long* timesM,
                            ClampedQuotient::Positive quot) {
  const long long m = static_cast<long long>(quot.multiplier);
  const long long wm = left[kRad - 1] * m;
  const int shift = quot.shift;
  long long b = p[-3], g = p[-2], r = p[-1];
  long long b2 = kRad >= 2 ? p[-6] : 0, g2 = kRad >= 2 ? p[-5] : 0, r2 = kRad >= 2 ? p[-4] : 0;
  for (const BYTE* end = p + 3 * static_cast<std::ptrdiff_t>(targets); p != end; s += 3, p += 3) {
    // The older values come from the layer: kept in registers across
    // targets they would crowd out the chain's own.
    asm volatile("" ::: "memory");
    long long v[3];
    const long long second[3] = {b2, g2, r2}, newest[3] = {b, g, r};
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
      long long t = s[c] * m;
#pragma GCC unroll 8
      for (int i = 0; i < kRad - 2; ++i) t += timesM[i * 256 + p[3 * (i - kRad) + c]];
      if constexpr (kRad >= 2) t += timesM[(kRad - 2) * 256 + second[c]];
      t += wm * newest[c];
      const unsigned long long q = static_cast<unsigned long long>(t) >> shift;
      if (q <= 255) [[likely]] {
        v[c] = static_cast<long long>(q);
      } else {
        v[c] = ClampedTarget<kRad>(s[c], p, c, left, quot);
      }
    }
    b2 = b, g2 = g, r2 = r;
    b = v[0], g = v[1], r = v[2];
    p[0] = static_cast<BYTE>(b);
    p[1] = static_cast<BYTE>(g);
    p[2] = static_cast<BYTE>(r);
  }
}

#ifdef KP_KERNEL_X86
// A pixel's three bytes in 64-bit lanes (the fourth lane 0).
KP_AVX2 inline __m256i PixelLanes(const BYTE* p) {
  return _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(p[0] | p[1] << 8 | p[2] << 16));
}

// The positive chain with one 64-bit lane per channel (the fourth is spare):
// a target costs a few vector operations where the scalar chain spends a
// dozen loads on each channel. The 32-bit signed multiplications are exact:
// the values and weights fit, w m fits by the caller's test, and the sum
// without the newest value fits whenever the quotient needs no clamping.
// Reads one sum past the piece's last (the piece holds it).
template <int kRad>
KP_AVX2 void Avx2InPlaceTargets(const int* s, BYTE* p, int targets, const short* left,
                                ClampedQuotient::Positive quot) {
  const __m256i m = _mm256_set1_epi64x(static_cast<long long>(quot.multiplier));
  const __m256i wm = _mm256_set1_epi64x(left[kRad - 1] * static_cast<long long>(quot.multiplier));
  const __m128i shift = _mm_cvtsi32_si128(quot.shift);
  const __m256i hi = _mm256_set1_epi64x(quot.hi);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i firstDwords = _mm256_setr_epi32(0, 2, 4, 6, 0, 0, 0, 0);
  __m256i w[kRad], last[kRad];  // last[i]: the target kRad - i before
  for (int i = 0; i < kRad; ++i) {
    w[i] = _mm256_set1_epi64x(left[i]);
    last[i] = PixelLanes(p + 3 * (i - kRad));
  }
  for (int n = 0; n < targets; ++n, s += 3, p += 3) {
    __m256i older = _mm256_cvtepi32_epi64(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
#pragma GCC unroll 8
    for (int i = 0; i < kRad - 1; ++i) older = _mm256_add_epi64(older, _mm256_mul_epi32(last[i], w[i]));
    const __m256i newest = last[kRad - 1];
    const __m256i sum = _mm256_add_epi64(older, _mm256_mul_epi32(newest, w[kRad - 1]));
    __m256i v = _mm256_srl_epi64(_mm256_add_epi64(_mm256_mul_epi32(older, m), _mm256_mul_epi32(newest, wm)), shift);
    const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi64(sum, hi), _mm256_cmpgt_epi64(zero, sum));
    if (_mm256_movemask_pd(_mm256_castsi256_pd(outside)) & 7) [[unlikely]] {
      // The walk's 32-bit sums, clamped.
      alignas(32) long long exact[4];
      _mm256_store_si256(reinterpret_cast<__m256i*>(exact), sum);
      const auto q = [&](int c) { return static_cast<long long>(quot(static_cast<int>(static_cast<unsigned>(exact[c])))); };
      v = _mm256_setr_epi64x(q(0), q(1), q(2), 0);
    }
#pragma GCC unroll 8
    for (int i = 0; i < kRad - 1; ++i) last[i] = last[i + 1];
    last[kRad - 1] = v;
    const __m128i dwords = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(v, firstDwords));
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(dwords, dwords), _mm_setzero_si128()));
    // Four bytes at once but at the last target, where the fourth belongs to
    // a pixel whose sums are still to come.
    if (n + 1 < targets) [[likely]] {
      std::memcpy(p, &bytes, 4);
    } else {
      std::memcpy(p, &bytes, 3);
    }
  }
}
#endif

// Any radius and divisor: the values just written are read back.
void InPlaceTargetsAny(const int* s, BYTE* p, int targets, const short* left, int rad,
                       const ClampedQuotient& quotient);

template <int kRad>
void InPlaceTargetsOf(const int* s, BYTE* p, int targets, const short* left, const long long* timesM,
                      const ClampedQuotient& quotient) {
  if (quotient.HasPositive()) {
    const ClampedQuotient::Positive q = quotient.PositiveForm();
#ifdef KP_KERNEL_X86
    const long long wm = left[kRad - 1] * static_cast<long long>(q.multiplier);
    if (Vector() && wm > -(1LL << 31) && wm < (1LL << 31)) {
      Avx2InPlaceTargets<kRad>(s, p, targets, left, q);
      return;
    }
#endif
    InPlaceTargetsPositive<kRad>(s, p, targets, left, timesM, q);
  } else {
    InPlaceTargetsAny(s, p, targets, left, kRad, quotient);
  }
}

void InPlaceTargetsAny(const int* s, BYTE* p, int targets, const short* left, int rad,
                       const ClampedQuotient& quotient) {
  for (int n = 0; n < targets; ++n, s += 3, p += 3) {
    unsigned b = static_cast<unsigned>(s[0]), g = static_cast<unsigned>(s[1]), r = static_cast<unsigned>(s[2]);
    const BYTE* q = p - 3 * rad;
    for (int i = 0; i < rad; ++i, q += 3) {
      b += Product(left[i], q[0]);
      g += Product(left[i], q[1]);
      r += Product(left[i], q[2]);
    }
    p[0] = quotient(static_cast<int>(b));
    p[1] = quotient(static_cast<int>(g));
    p[2] = quotient(static_cast<int>(r));
  }
}

}  // namespace

void ConvolveInPlace(BYTE* layer, int stride, int width, int height, const short* kernel, int size, int divisor) {
  const int rad = (size - 1) / 2;
  const ClampedQuotient quotient(divisor);
  // Rows below the target's row are final and rows above it untouched, so
  // everything but the weights left of the centre in the target's row can be
  // summed for the whole row first.
  const int t0 = rad * 3;
  const int t1 = (width - rad) * 3;
  const short* left = kernel + rad * size;  // left[i] weighs column x - rad + i
  const InteriorSums sums(kernel, size, stride, true);
  const std::vector<long long> leftTimesM = LeftProductsTimesM(left, rad <= 5 ? rad : 0, quotient);
  const long long* timesM = leftTimesM.data();
  using Walk = void (*)(const int*, BYTE*, int, const short*, const long long*, const ClampedQuotient&);
  constexpr Walk kWalks[] = {nullptr, &InPlaceTargetsOf<1>, &InPlaceTargetsOf<2>, &InPlaceTargetsOf<3>,
                             &InPlaceTargetsOf<4>, &InPlaceTargetsOf<5>};
  const Walk walk = rad <= 5 ? kWalks[rad] : nullptr;
  // One more sum than a piece holds: the vector chain reads a spare lane.
  std::vector<int> piece(static_cast<std::size_t>(std::max(0, std::min(kRowPiece, t1 - t0))) + 1);
  for (int row = rad; row < height - rad; ++row) {
    kp::kernel::BeginRowStep{}(row);
    BYTE* line = layer + static_cast<std::size_t>(row) * stride;
    for (int ta = t0; ta < t1; ta += kRowPiece) {
      const int tb = std::min(ta + kRowPiece, t1);
      sums.Row(layer, row, ta, tb, piece.data());
      const int targets = (tb - ta) / 3;
      if (walk) {
        walk(piece.data(), line + ta, targets, left, timesM, quotient);
      } else {
        InPlaceTargetsAny(piece.data(), line + ta, targets, left, rad, quotient);
      }
    }
    kp::kernel::EndOfRowStep{}(row);
  }
  RunBorderRegions(layer, stride, width, height, kernel, size, [&](int x, int row, const Sum3& s) {
    BYTE* d = kp::kernel::PixelAt(layer, stride, x, row);
    d[0] = quotient(s.b);
    d[1] = quotient(s.g);
    d[2] = quotient(s.r);
  });
}

}  // namespace kp::conv


void CKpImage::ConvolveOver(const short* kernel, int size, int divisor) {
  if (!overPixels || !kp::conv::UsableKernel(kernel, size, divisor)) return;
  kp::conv::ConvolveInPlace(overPixels, Stride(), width, height, kernel, size, divisor);
}

bool CKpImage::UnsharpMask(const short* kernel, int size, int divisor, float amount) {
  if (!kp::conv::UsableKernel(kernel, size, divisor) || !kp::kernel::BeginKernel(*this)) return true;
  const int stride = Stride();
  const BYTE* src = srcPixels;
  BYTE* out = pixels;
  // Floating-point arithmetic is double precision throughout the kernels.
  const double a = amount;
  return kp::conv::RunNineRegionsByRow(
      src, stride, width, height, kernel, size,
      [&](int row, int ta, int tb, const int* sums) {
        const std::size_t at = static_cast<std::size_t>(row) * stride + ta;
        kp::conv::StoreSharpened(sums, src + at, tb - ta, divisor, a, out + at);
      },
      [&](int x, int row, const kp::conv::Sum3& s) {
        const std::size_t at = static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x) * 3;
        const int sums[3] = {s.b, s.g, s.r};
        kp::conv::StoreSharpened(sums, src + at, 3, divisor, a, out + at);
      },
      kp::kernel::AbortableStep{});
}

void CKpImage::ConvolveInverted(const short* kernel, int size, int divisor) {
  if (!kp::conv::UsableKernel(kernel, size, divisor) || !kp::kernel::BeginKernel(*this)) return;
  kp::conv::ConvolveInto(srcPixels, pixels, Stride(), width, height, kernel, size, divisor, true);
}
