#include "image/repaint_tint.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "effects/kernels/vector_level.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KP_TINT_AVX2 1
#endif

namespace kp {

// A pixel is stored as one 32-bit word of the packed bytes.
static_assert(std::endian::native == std::endian::little);

namespace {

// The products of the luminance, exactly as the formula multiplies them out.
struct Weights {
  double red[256], green[256], blue[256];
  Weights() {
    for (int v = 0; v < 256; ++v) {
      red[v] = v * 0.30;
      green[v] = v * 0.59;
      blue[v] = v * 0.11;
    }
  }
};

const Weights& W() {
  static const Weights w;
  return w;
}

// Above 255 -> 255, below 0 or not a number -> 0, otherwise truncated.
inline BYTE Clamp(double v) {
  v = v > 0.0 ? v : 0.0;
  v = v < 255.0 ? v : 255.0;
  return static_cast<BYTE>(static_cast<int>(v));
}

// Far more than the 1.2e-13 by which the double luminance can miss S / 100.
constexpr double kLuminanceSlack = 1e-9;

}  // namespace

double RepaintTint::Luminance(BYTE red, BYTE green, BYTE blue) {
  const Weights& w = W();
  return (w.red[red] + w.green[green]) + w.blue[blue];
}

RepaintTint::RepaintTint(BYTE red, BYTE green, BYTE blue, double meanLuminance)
    : target_{double(blue), double(green), double(red)}, mean_(meanLuminance), bySum_(kSums) {
  for (int s = 0; s < kSums; ++s) {
    const double lo = s / 100.0 - kLuminanceSlack;
    const double hi = s / 100.0 + kLuminanceSlack;
    std::uint32_t packed = 0;
    for (int c = 0; c < 3; ++c) {
      const BYTE a = Clamp((target_[c] + lo) - mean_);
      const BYTE b = Clamp((target_[c] + hi) - mean_);
      packed |= static_cast<std::uint32_t>(a) << (8 * c);
      if (a != b) packed |= kMarked;
    }
    bySum_[s] = packed;
  }
  steps_ = FindSteps();
}

int RepaintTint::StepOf(int s, int c) {
  const int d = s - c;
  return d >= 0 ? d / 100 : -((-d + 99) / 100);
}

bool RepaintTint::FindSteps() {
  const double k = std::ceil(100.0 * mean_);
  // The vector code takes S - C + 25600 as 16 bits.
  if (!(k >= 0 && k <= 25500)) return false;
  // Rounding can put the ceiling one off; the table decides.
  for (const int c : {static_cast<int>(k), static_cast<int>(k) + 1, static_cast<int>(k) - 1}) {
    bool all = true;
    for (int s = 0; s < kSums && all; ++s) {
      const int q = StepOf(s, c);
      std::uint32_t packed = 0;
      for (int ch = 0; ch < 3; ++ch) {
        const int v = static_cast<int>(target_[ch]) + q;
        packed |= static_cast<std::uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v) << (8 * ch);
      }
      all = bySum_[s] == packed;  // a marked sum never matches
    }
    if (all) {
      stepOffset_ = c;
      return true;
    }
  }
  return false;
}

void RepaintTint::Exact(const BYTE* src, BYTE* out) const {
  const double y = Luminance(src[2], src[1], src[0]);
  for (int c = 0; c < 3; ++c) out[c] = Clamp((target_[c] + y) - mean_);
}

void RepaintTint::RunScalar(const BYTE* src, BYTE* dst, BYTE* over, int count) const {
  const std::uint32_t* table = bySum_.data();
  // Four bytes are stored per pixel, the fourth overwritten by the next
  // pixel; the last pixel of the run is stored byte by byte.
  for (int i = 0; i + 1 < count; ++i, src += 3, dst += 3, over += 3) {
    std::uint32_t v = table[30 * src[2] + 59 * src[1] + 11 * src[0]];
    if (v & kMarked) {
      BYTE exact[4] = {0, 0, 0, 0};
      Exact(src, exact);
      std::memcpy(&v, exact, 4);
    }
    std::memcpy(dst, &v, 4);
    std::memcpy(over, &v, 4);
  }
  if (count > 0) {
    Exact(src, dst);
    over[0] = dst[0];
    over[1] = dst[1];
    over[2] = dst[2];
  }
}

#ifdef KP_TINT_AVX2
namespace {

// The widest path also needs byte permutes across the vector and the byte
// dot product, which not every processor with the level has.
bool CpuHasByteOps() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vnni");
}

const bool g_byteOps = CpuHasByteOps();

// pshufb masks that gather channel c of sixteen pixels from the k-th of the
// three vectors holding them.
struct ChannelMasks {
  alignas(16) BYTE m[3][3][16];
  constexpr ChannelMasks() : m{} {
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 16; ++i) {
          const int at = 3 * i + c;
          m[c][k][i] = at / 16 == k ? static_cast<BYTE>(at % 16) : 0x80;
        }
  }
};
constexpr ChannelMasks kChannelMasks;

#define KP_AVX2 __attribute__((target("avx2")))

KP_AVX2 inline __m128i Channel(const __m128i* v, int c) {
  const __m128i* m = reinterpret_cast<const __m128i*>(kChannelMasks.m[c]);
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v[0], m[0]), _mm_shuffle_epi8(v[1], m[1])),
                      _mm_shuffle_epi8(v[2], m[2]));
}

// Sixteen pixels: their sums S looked up in the table; false (nothing
// stored) when one of them needs the formula itself.
// The sums S = 30 R + 59 G + 11 B of sixteen pixels, as 16-bit lanes: the
// first eight pixels in sum[0], the others in sum[1].
KP_AVX2 inline void Sums(const BYTE* src, __m128i sum[2]) {
  const __m128i v[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32))};
  const __m128i blue = Channel(v, 0), green = Channel(v, 1), red = Channel(v, 2);
  const __m128i zero = _mm_setzero_si128();
  const __m128i blueGreen = _mm_set1_epi16(static_cast<short>(11 | (59 << 8)));
  const __m128i thirty = _mm_set1_epi16(30);
  sum[0] = _mm_add_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(blue, green), blueGreen),
                         _mm_mullo_epi16(_mm_unpacklo_epi8(red, zero), thirty));
  sum[1] = _mm_add_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(blue, green), blueGreen),
                         _mm_mullo_epi16(_mm_unpackhi_epi8(red, zero), thirty));
}

KP_AVX2 inline bool Avx2Sixteen(const std::uint32_t* table, const BYTE* src, BYTE* dst, BYTE* over) {
  __m128i sum[2];
  Sums(src, sum);
  const __m128i sumLo = sum[0], sumHi = sum[1];
  const int* t = reinterpret_cast<const int*>(table);
  const __m256i lo = _mm256_i32gather_epi32(t, _mm256_cvtepu16_epi32(sumLo), 4);
  const __m256i hi = _mm256_i32gather_epi32(t, _mm256_cvtepu16_epi32(sumHi), 4);
  if (_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(lo, hi)))) return false;
  // Three bytes of each four, twelve per lane.
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i a = _mm256_shuffle_epi8(lo, pack), b = _mm256_shuffle_epi8(hi, pack);
  const __m128i chunks[4] = {_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1), _mm256_castsi256_si128(b),
                             _mm256_extracti128_si256(b, 1)};
  for (BYTE* out : {dst, over}) {
    // Each store's last four bytes are overwritten by the next; the last
    // chunk is stored as eight and four bytes so nothing past the sixteen
    // pixels is touched.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunks[0]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), chunks[1]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 24), chunks[2]);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 36), chunks[3]);
    const int last = _mm_cvtsi128_si32(_mm_srli_si128(chunks[3], 8));
    std::memcpy(out + 44, &last, 4);
  }
  return true;
}

// pshufb masks that spread sixteen bytes, one per pixel, over the three
// bytes of each pixel in the k-th of three vectors.
struct SpreadMasks {
  alignas(16) BYTE m[3][16];
  constexpr SpreadMasks() : m{} {
    for (int k = 0; k < 3; ++k)
      for (int i = 0; i < 16; ++i) m[k][i] = static_cast<BYTE>((16 * k + i) / 3);
  }
};
constexpr SpreadMasks kSpreadMasks;

// Sixteen pixels by the step function: S, then q = floor((S - C) / 100),
// then per channel t_c + q clamped, as t_c raised by max(q, 0) and lowered
// by max(-q, 0), each saturating.
KP_AVX2 inline void StepSixteen(const __m128i target[3], __m128i bias, const BYTE* src, BYTE* dst, BYTE* over) {
  __m128i sum[2];
  Sums(src, sum);
  const __m128i zero = _mm_setzero_si128();
  const __m128i fifty = _mm_set1_epi16(5243);
  const __m128i offset = _mm_set1_epi16(256);
  __m128i up[2], down[2];
  for (int h = 0; h < 2; ++h) {
    // x = S - C + 25600 lies in 0..51100; x / 100 = ((x / 4) * 5243) >> 17 there.
    const __m128i x = _mm_add_epi16(sum[h], bias);
    const __m128i hundredths = _mm_srli_epi16(_mm_mulhi_epu16(_mm_srli_epi16(x, 2), fifty), 1);
    const __m128i q = _mm_sub_epi16(hundredths, offset);
    up[h] = _mm_max_epi16(q, zero);
    down[h] = _mm_max_epi16(_mm_sub_epi16(zero, q), zero);
  }
  const __m128i raise = _mm_packus_epi16(up[0], up[1]);
  const __m128i lower = _mm_packus_epi16(down[0], down[1]);
  for (int k = 0; k < 3; ++k) {
    const __m128i spread = _mm_load_si128(reinterpret_cast<const __m128i*>(kSpreadMasks.m[k]));
    const __m128i out = _mm_subs_epu8(_mm_adds_epu8(target[k], _mm_shuffle_epi8(raise, spread)),
                                      _mm_shuffle_epi8(lower, spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * k), out);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(over + 16 * k), out);
  }
}

// The same for thirty-two pixels: each 128-bit lane works on sixteen of
// them exactly as StepSixteen does.
KP_AVX2 inline __m256i Lanes(const BYTE* low, const BYTE* high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

KP_AVX2 inline void StepThirtyTwo(const __m256i target[3], __m256i bias, const BYTE* src, BYTE* dst, BYTE* over) {
  const __m256i v[3] = {Lanes(src, src + 48), Lanes(src + 16, src + 64), Lanes(src + 32, src + 80)};
  __m256i channel[3];
  for (int c = 0; c < 3; ++c) {
    const __m256i m[3] = {_mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kChannelMasks.m[c][0]))),
                          _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kChannelMasks.m[c][1]))),
                          _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kChannelMasks.m[c][2])))};
    channel[c] = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(v[0], m[0]), _mm256_shuffle_epi8(v[1], m[1])),
                                 _mm256_shuffle_epi8(v[2], m[2]));
  }
  const __m256i zero = _mm256_setzero_si256();
  const __m256i blueGreen = _mm256_set1_epi16(static_cast<short>(11 | (59 << 8)));
  const __m256i thirty = _mm256_set1_epi16(30);
  const __m256i fifty = _mm256_set1_epi16(5243);
  const __m256i offset = _mm256_set1_epi16(256);
  __m256i up[2], down[2];
  for (int h = 0; h < 2; ++h) {
    const __m256i bg = h ? _mm256_unpackhi_epi8(channel[0], channel[1]) : _mm256_unpacklo_epi8(channel[0], channel[1]);
    const __m256i r = h ? _mm256_unpackhi_epi8(channel[2], zero) : _mm256_unpacklo_epi8(channel[2], zero);
    const __m256i sum = _mm256_add_epi16(_mm256_maddubs_epi16(bg, blueGreen), _mm256_mullo_epi16(r, thirty));
    const __m256i x = _mm256_add_epi16(sum, bias);
    const __m256i hundredths = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_srli_epi16(x, 2), fifty), 1);
    const __m256i q = _mm256_sub_epi16(hundredths, offset);
    up[h] = _mm256_max_epi16(q, zero);
    down[h] = _mm256_max_epi16(_mm256_sub_epi16(zero, q), zero);
  }
  const __m256i raise = _mm256_packus_epi16(up[0], up[1]);
  const __m256i lower = _mm256_packus_epi16(down[0], down[1]);
  for (int k = 0; k < 3; ++k) {
    const __m256i spread =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kSpreadMasks.m[k])));
    const __m256i out = _mm256_subs_epu8(_mm256_adds_epu8(target[k], _mm256_shuffle_epi8(raise, spread)),
                                         _mm256_shuffle_epi8(lower, spread));
    for (BYTE* to : {dst, over}) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * k), _mm256_castsi256_si128(out));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 48 + 16 * k), _mm256_extracti128_si256(out, 1));
    }
  }
}

// Sixty-four pixels (three vectors of bytes) by the step function. Each
// group of sixteen pixels is spread to four bytes a pixel (the fourth weighs
// nothing), their sums S taken by one byte dot product, then per pixel as in
// StepSixteen: x = S - C + 25600 and x / 100 in the low 16 bits of its word,
// the high 16 bits staying zero; t_c raised by max(q, 0) and lowered by
// max(-q, 0), both spread over the pixel's bytes. The groups are packed back
// to three bytes a pixel.
struct WideTables {
  alignas(64) BYTE expand[4][64];    // source byte of each byte of group g
  alignas(64) BYTE compress[3][64];  // group byte of each byte of output vector m
  alignas(64) BYTE spread[64];       // the low byte of each word into the pixel's bytes
  constexpr WideTables() : expand{}, compress{}, spread{} {
    for (int g = 0; g < 4; ++g) {
      const int base = 48 * g / 64;  // the first of the two vectors permuted
      for (int j = 0; j < 16; ++j)
        for (int b = 0; b < 4; ++b) expand[g][4 * j + b] = static_cast<BYTE>(48 * g + 3 * j + (b < 3 ? b : 2) - 64 * base);
    }
    for (int m = 0; m < 3; ++m)
      for (int k = 0; k < 64; ++k) {
        const int pixel = (64 * m + k) / 3, b = (64 * m + k) % 3;
        compress[m][k] = static_cast<BYTE>((pixel / 16 - m) * 64 + 4 * (pixel % 16) + b);
      }
    for (int k = 0; k < 64; ++k) spread[k] = k % 4 < 3 ? static_cast<BYTE>(k % 16 - k % 4) : 0x80;
  }
};
constexpr WideTables kWide;

#define KP_AVX512_BYTES __attribute__((target("avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,avx512vnni")))

KP_AVX512_BYTES inline __m512i WideLoad(const BYTE* table) { return _mm512_load_si512(table); }

// Byte masks of the three vectors for the first `bytes` bytes.
KP_AVX512_BYTES inline __mmask64 BytesOf(int bytes, int m) {
  const int n = bytes - 64 * m;
  return n >= 64 ? ~__mmask64{0} : n <= 0 ? __mmask64{0} : (__mmask64{1} << n) - 1;
}

struct WideConstants {
  __m512i target, weights, bias, offset, fifty, spread, expand[4], compress[3];
};

// Sixteen pixels, four bytes each (bytes), recoloured.
KP_AVX512_BYTES inline __m512i Group(const WideConstants& k, __m512i bytes) {
  const __m512i sum = _mm512_dpbusd_epi32(_mm512_setzero_si512(), bytes, k.weights);
  const __m512i x = _mm512_add_epi32(sum, k.bias);
  const __m512i hundredths = _mm512_srli_epi16(_mm512_mulhi_epu16(_mm512_srli_epi16(x, 2), k.fifty), 1);
  const __m512i raise = _mm512_shuffle_epi8(_mm512_subs_epu16(hundredths, k.offset), k.spread);
  const __m512i lower = _mm512_shuffle_epi8(_mm512_subs_epu16(k.offset, hundredths), k.spread);
  return _mm512_subs_epu8(_mm512_adds_epu8(k.target, raise), lower);
}

KP_AVX512_BYTES inline void SixtyFour(const WideConstants& k, __m512i v0, __m512i v1, __m512i v2, __m512i out[3]) {
  const __m512i g0 = Group(k, _mm512_permutex2var_epi8(v0, k.expand[0], v1));
  const __m512i g1 = Group(k, _mm512_permutex2var_epi8(v0, k.expand[1], v1));
  const __m512i g2 = Group(k, _mm512_permutex2var_epi8(v1, k.expand[2], v2));
  const __m512i g3 = Group(k, _mm512_permutex2var_epi8(v2, k.expand[3], v2));
  out[0] = _mm512_permutex2var_epi8(g0, k.compress[0], g1);
  out[1] = _mm512_permutex2var_epi8(g1, k.compress[1], g2);
  out[2] = _mm512_permutex2var_epi8(g2, k.compress[2], g3);
}

// target: blue, green, red.
KP_AVX512_BYTES void StepWide(const BYTE target[3], int stepOffset, const BYTE* src, BYTE* dst, BYTE* over,
                              int count, bool streaming) {
  const WideConstants k = {
      _mm512_set1_epi32(target[0] | target[1] << 8 | target[2] << 16),
      _mm512_set1_epi32(11 | 59 << 8 | 30 << 16),
      _mm512_set1_epi32(25600 - stepOffset),
      _mm512_set1_epi32(256),
      _mm512_set1_epi32(5243),
      WideLoad(kWide.spread),
      {WideLoad(kWide.expand[0]), WideLoad(kWide.expand[1]), WideLoad(kWide.expand[2]), WideLoad(kWide.expand[3])},
      {WideLoad(kWide.compress[0]), WideLoad(kWide.compress[1]), WideLoad(kWide.compress[2])}};
  // Fewer than sixty-four pixels through masks: nothing past them is read or
  // written.
  const auto some = [&](int n) KP_AVX512_BYTES {
    __m512i out[3];
    const __mmask64 m0 = BytesOf(3 * n, 0), m1 = BytesOf(3 * n, 1), m2 = BytesOf(3 * n, 2);
    SixtyFour(k, _mm512_maskz_loadu_epi8(m0, src), _mm512_maskz_loadu_epi8(m1, src + 64),
              _mm512_maskz_loadu_epi8(m2, src + 128), out);
    for (BYTE* to : {dst, over}) {
      _mm512_mask_storeu_epi8(to, m0, out[0]);
      _mm512_mask_storeu_epi8(to + 64, m1, out[1]);
      _mm512_mask_storeu_epi8(to + 128, m2, out[2]);
    }
    src += 3 * n;
    dst += 3 * n;
    over += 3 * n;
    count -= n;
  };
  // Streaming stores need the two targets on the same 64-byte boundaries:
  // the pixels before the first boundary of dst go through the masks
  // (3 x 43 = 1 modulo 64).
  const auto misalign = [](const BYTE* p) { return static_cast<int>(reinterpret_cast<std::uintptr_t>(p) & 63); };
  if (streaming && count >= 128 && misalign(dst) == misalign(over)) {
    const int head = ((64 - misalign(dst)) * 43) & 63;
    if (head) some(head);
    for (; count >= 64; count -= 64, src += 192, dst += 192, over += 192) {
      __m512i out[3];
      // The processor's own prefetch stops at each 4 KiB page.
      for (int q = 0; q < 3; ++q) _mm_prefetch(reinterpret_cast<const char*>(src + 64 * q + 2048), _MM_HINT_T0);
      SixtyFour(k, _mm512_loadu_si512(src), _mm512_loadu_si512(src + 64), _mm512_loadu_si512(src + 128), out);
      for (BYTE* to : {dst, over}) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to), out[0]);
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 64), out[1]);
        _mm512_stream_si512(reinterpret_cast<__m512i*>(to + 128), out[2]);
      }
    }
    // Ordered before whatever the caller stores next (a flag another
    // thread waits on).
    _mm_sfence();
  }
  for (; count >= 64; count -= 64, src += 192, dst += 192, over += 192) {
    __m512i out[3];
    SixtyFour(k, _mm512_loadu_si512(src), _mm512_loadu_si512(src + 64), _mm512_loadu_si512(src + 128), out);
    for (BYTE* to : {dst, over}) {
      _mm512_storeu_si512(to, out[0]);
      _mm512_storeu_si512(to + 64, out[1]);
      _mm512_storeu_si512(to + 128, out[2]);
    }
  }
  if (count) some(count);
}

}  // namespace

KP_AVX2 void RepaintTint::Run(const BYTE* src, BYTE* dst, BYTE* over, int count, bool streaming) const {
  const kernel::VectorLevel level = kernel::ActiveVectorLevel();
  if (level == kernel::VectorLevel::kPortable) return RunScalar(src, dst, over, count);
  int i = 0;
  if (steps_ && level == kernel::VectorLevel::kAvx512 && g_byteOps) {
    const BYTE target[3] = {static_cast<BYTE>(target_[0]), static_cast<BYTE>(target_[1]), static_cast<BYTE>(target_[2])};
    return StepWide(target, stepOffset_, src, dst, over, count, streaming);
  }
  if (steps_) {
    alignas(16) BYTE pattern[48];
    for (int j = 0; j < 48; ++j) pattern[j] = static_cast<BYTE>(target_[j % 3]);
    const __m128i target[3] = {_mm_load_si128(reinterpret_cast<const __m128i*>(pattern)),
                               _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16)),
                               _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 32))};
    const __m128i bias = _mm_set1_epi16(static_cast<short>(25600 - stepOffset_));
    const __m256i target2[3] = {_mm256_broadcastsi128_si256(target[0]), _mm256_broadcastsi128_si256(target[1]),
                                _mm256_broadcastsi128_si256(target[2])};
    const __m256i bias2 = _mm256_broadcastsi128_si256(bias);
    for (; i + 32 <= count; i += 32, src += 96, dst += 96, over += 96) StepThirtyTwo(target2, bias2, src, dst, over);
    for (; i + 16 <= count; i += 16, src += 48, dst += 48, over += 48) StepSixteen(target, bias, src, dst, over);
    return RunScalar(src, dst, over, count - i);
  }
  for (; i + 16 <= count; i += 16, src += 48, dst += 48, over += 48)
    if (!Avx2Sixteen(bySum_.data(), src, dst, over)) RunScalar(src, dst, over, 16);
  RunScalar(src, dst, over, count - i);
}
#else
void RepaintTint::Run(const BYTE* src, BYTE* dst, BYTE* over, int count, bool) const { RunScalar(src, dst, over, count); }
#endif

}  // namespace kp
