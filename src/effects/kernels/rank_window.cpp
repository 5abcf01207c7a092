// Lane-parallel window ranks: one lane per channel of neighbouring pixels.
#include "effects/kernels/rank_window.h"

#include <cstring>
#include <utility>

#include "effects/kernels/vector_level.h"

#ifdef KP_KERNEL_X86
#include <immintrin.h>
#endif

// The wide lane types live only inside inlined code of functions built for
// the matching instructions; no call passes them.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kp::kernel {

namespace {

template <class V>
[[gnu::always_inline]] inline V LoadLanes(const BYTE* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Sample i of the window around the lanes at centre.
#define KP_SAMPLE(i) LoadLanes<V>(centre + ((i) / kSide - R) * stride + 3 * ((i) % kSide - R))

template <class V>
[[gnu::always_inline]] inline void Order(V& a, V& b) {
  const V lo = a < b ? a : b;
  b = a < b ? b : a;
  a = lo;
}

// Forgetful selection: of the values still in play (the buffer and the
// samples not yet read), the buffer's largest is not the one wanted once the
// buffer holds more values than the rank, and its smallest not once fewer
// values than the rank lie outside the buffer; either is dropped as soon as
// it is known, else the next sample is read. Any order of the samples gives
// the same value. buf[0 .. S - 1] hold S of the N values in play, the others
// are samples Next onward; the value at index K of the N is wanted.
template <int R, int N, int K, int S, int Next, class V>
[[gnu::always_inline]] inline V Forgetful(V* buf, const BYTE* centre, std::ptrdiff_t stride) {
  constexpr int kSide = 2 * R + 1;
  if constexpr (N == 1 && S == 1) {
    return buf[0];
  } else if constexpr (S - 1 > K && N - S < K) {
#pragma GCC unroll 64
    for (int i = 1; i < S; ++i) Order(buf[0], buf[i]);
#pragma GCC unroll 64
    for (int i = 1; i < S - 1; ++i) Order(buf[i], buf[S - 1]);
    buf[0] = buf[S - 2];
    return Forgetful<R, N - 2, K - 1, S - 2, Next, V>(buf, centre, stride);
  } else if constexpr (S - 1 > K) {
#pragma GCC unroll 64
    for (int i = 0; i < S - 1; ++i) Order(buf[i], buf[S - 1]);
    return Forgetful<R, N - 1, K, S - 1, Next, V>(buf, centre, stride);
  } else if constexpr (N - S < K) {
#pragma GCC unroll 64
    for (int i = 1; i < S; ++i) Order(buf[0], buf[i]);
    buf[0] = buf[S - 1];
    return Forgetful<R, N - 1, K - 1, S - 1, Next, V>(buf, centre, stride);
  } else {
    buf[S] = KP_SAMPLE(Next);
    return Forgetful<R, N, K, S + 1, Next + 1, V>(buf, centre, stride);
  }
}

// centre points at the first channel; the window of radius R around each of
// the sizeof(V) channels lies inside the picture.
template <int R, int K, class V>
[[gnu::always_inline]] inline void ForgetfulRanks(const BYTE* centre, std::ptrdiff_t stride, BYTE* out) {
  constexpr int kCount = (2 * R + 1) * (2 * R + 1);
  V buf[kCount];
  const V v = Forgetful<R, kCount, K, 0, 0, V>(buf, centre, stride);
  std::memcpy(out, &v, sizeof(V));
}

// Any rank, bit by bit from the top: the value at index k is the largest
// value v with at most k samples below v.
template <int R, class V>
[[gnu::always_inline]] inline void RadixRanks(const BYTE* centre, std::ptrdiff_t stride, int rank, BYTE* out) {
  constexpr int kSide = 2 * R + 1;
  constexpr int kCount = kSide * kSide;
  static_assert(kCount < 256, "counts are bytes");
  V value{};
  const V most = value + static_cast<BYTE>(rank);
#pragma GCC unroll 8
  for (int bit = 128; bit >= 1; bit >>= 1) {
    const V candidate = value | static_cast<BYTE>(bit);
    V below{};
#pragma GCC unroll 64
    for (int i = 0; i < kCount; ++i) below -= reinterpret_cast<V>(KP_SAMPLE(i) < candidate);
    value = below <= most ? candidate : value;
  }
  std::memcpy(out, &value, sizeof(V));
}

// K >= 0: the forgetful selection of that rank; otherwise the bits.
template <int R, int K, class V>
[[gnu::always_inline]] inline void Ranks(const BYTE* centre, std::ptrdiff_t stride, int rank, BYTE* out) {
  if constexpr (K >= 0) {
    ForgetfulRanks<R, K, V>(centre, stride, out);
  } else {
    RadixRanks<R, V>(centre, stride, rank, out);
  }
}

// to - from is at least sizeof(V); the last block is taken again rather than
// reaching past the end.
template <int R, int K, class V>
[[gnu::always_inline]] inline void SelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, int rank,
                                             BYTE* out) {
  constexpr int kLanes = static_cast<int>(sizeof(V));
  int t = from;
  for (; t + kLanes <= to; t += kLanes) Ranks<R, K, V>(row + t, stride, rank, out + t);
  if (t < to) Ranks<R, K, V>(row + to - kLanes, stride, rank, out + to - kLanes);
}

using Lanes16 = unsigned char __attribute__((vector_size(16)));

template <int R, int K>
void PortableSelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, int rank, BYTE* out) {
  SelectRow<R, K, Lanes16>(row, stride, from, to, rank, out);
}

#ifdef KP_KERNEL_X86
using Lanes32 = unsigned char __attribute__((vector_size(32)));
using Lanes64 = unsigned char __attribute__((vector_size(64)));

template <int R, int K>
KP_TARGET_AVX2 void Avx2SelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, int rank, BYTE* out) {
  if (to - from >= 32) {
    SelectRow<R, K, Lanes32>(row, stride, from, to, rank, out);
  } else {
    SelectRow<R, K, Lanes16>(row, stride, from, to, rank, out);
  }
}

// RadixRanks in 64 lanes with mask registers: the comparison gives a mask
// and the count rises by one where it is set. Four counts shorten the chain
// of additions.
template <int R>
KP_TARGET_AVX512 inline void Avx512RadixRanks(const BYTE* centre, std::ptrdiff_t stride, int rank, BYTE* out) {
  constexpr int kSide = 2 * R + 1;
  constexpr int kCount = kSide * kSide;
  static_assert(kCount < 256, "counts are bytes");
  const __m512i one = _mm512_set1_epi8(1);
  const __m512i most = _mm512_set1_epi8(static_cast<char>(rank));
  __m512i value = _mm512_setzero_si512();
  // Not unrolled: the samples are read again for every bit rather than kept
  // (and spilled) across bits.
#pragma GCC unroll 1
  for (int bit = 128; bit >= 1; bit >>= 1) {
    const __m512i candidate = _mm512_or_si512(value, _mm512_set1_epi8(static_cast<char>(bit)));
    __m512i below[4] = {_mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512(), _mm512_setzero_si512()};
#pragma GCC unroll 256
    for (int i = 0; i < kCount; ++i) {
      const __m512i sample = _mm512_loadu_si512(centre + (i / kSide - R) * stride + 3 * (i % kSide - R));
      below[i % 4] = _mm512_mask_add_epi8(below[i % 4], _mm512_cmplt_epu8_mask(sample, candidate), below[i % 4], one);
    }
    const __m512i count = _mm512_add_epi8(_mm512_add_epi8(below[0], below[1]), _mm512_add_epi8(below[2], below[3]));
    value = _mm512_mask_mov_epi8(value, _mm512_cmple_epu8_mask(count, most), candidate);
  }
  _mm512_storeu_si512(out, value);
}

template <int R, int K>
KP_TARGET_AVX512 void Avx512SelectRow(const BYTE* row, std::ptrdiff_t stride, int from, int to, int rank, BYTE* out) {
  if (K < 0 && to - from >= 64) {
    int t = from;
    for (; t + 64 <= to; t += 64) Avx512RadixRanks<R>(row + t, stride, rank, out + t);
    if (t < to) Avx512RadixRanks<R>(row + to - 64, stride, rank, out + to - 64);
  } else if (to - from >= 64) {
    SelectRow<R, K, Lanes64>(row, stride, from, to, rank, out);
  } else if (to - from >= 32) {
    SelectRow<R, K, Lanes32>(row, stride, from, to, rank, out);
  } else {
    SelectRow<R, K, Lanes16>(row, stride, from, to, rank, out);
  }
}
#endif

template <int R, int K>
RankSelectRow SelectRowAt() {
  switch (ActiveVectorLevel()) {
#ifdef KP_KERNEL_X86
    case VectorLevel::kAvx512:
      return &Avx512SelectRow<R, K>;
    case VectorLevel::kAvx2:
      return &Avx2SelectRow<R, K>;
#endif
    default:
      return &PortableSelectRow<R, K>;
  }
}

// Radii 1 and 2 select each rank by its own forgetful selection, which costs
// at most what the median's costs; wider windows take the bits.
template <int R, int... K>
RankSelectRow SelectRowFor(int rank, std::integer_sequence<int, K...>) {
  if constexpr (R <= 2) {
    constexpr RankSelectRow (*kAt[])() = {&SelectRowAt<R, K>...};
    return kAt[rank]();
  } else {
    return SelectRowAt<R, -1>();
  }
}

template <int R>
RankSelectRow SelectRowFor(int rank) {
  return SelectRowFor<R>(rank, std::make_integer_sequence<int, R <= 2 ? (2 * R + 1) * (2 * R + 1) : 1>());
}

}  // namespace

// Counts in bytes reach radius 7.
RankSelectRow RankSelectRowFor(int radius, int rank) {
  if (radius < 1 || radius > 7 || rank < 0 || rank >= (2 * radius + 1) * (2 * radius + 1)) return nullptr;
  constexpr RankSelectRow (*kFor[])(int) = {&SelectRowFor<1>, &SelectRowFor<2>, &SelectRowFor<3>, &SelectRowFor<4>,
                                            &SelectRowFor<5>, &SelectRowFor<6>, &SelectRowFor<7>};
  return kFor[radius - 1](rank);
}

}  // namespace kp::kernel
