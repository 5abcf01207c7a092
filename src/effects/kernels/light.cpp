// Light kernels: diffusion of the light of bright pixels, and light sources.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/light_spread.h"
#include "effects/kernels/vector_level.h"

#ifdef KP_KERNEL_X86
#include <immintrin.h>
// GCC 12 warns about the undefined upper halves inside its own AVX-512
// intrinsics.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

namespace lt = kp::light;

void Diffuse(CKpImage& img, int r, BYTE threshold, const lt::Offsets& offsets) {
  if (!kp::kernel::BeginKernel(img)) return;
  const lt::Spread spread(r, offsets);
  const std::size_t stride = static_cast<std::size_t>(img.Stride());
  kp::kernel::ForEachRow(img.height, [&](int row) {
    spread.Row(img.srcPixels, img.pixels, stride, img.width, img.height, row, threshold);
  });
}

// out[3k + c] := max(out[3k + c], (int)(lit[c] rest[k] + d[k] share[3k + c]))
// for the count pixels of a span: the candidates of one bright pixel, as
// Diffuse computes them.
void RaiseSpanScalar(const double lit[3], const double* d, const double* rest, const double* share, BYTE* out,
                     int from, int count) {
  for (int k = from; k < count; ++k)
    for (int c = 0; c < 3; ++c) {
      const int v = static_cast<int>(lit[c] * rest[k] + d[k] * share[3 * k + c]);
      if (v > out[3 * k + c]) out[3 * k + c] = static_cast<BYTE>(v);
    }
}

#ifdef KP_KERNEL_X86
// Eight pixels at a time: their 24 channels in three vectors, the distance
// of each pixel repeated for its three channels.
KP_TARGET_AVX512 int Avx512RaiseSpan(const double lit[3], const double* d, const double* rest, const double* share,
                                     BYTE* out, int count) {
  const __m512i e0 = _mm512_setr_epi64(0, 0, 0, 1, 1, 1, 2, 2);
  const __m512i e1 = _mm512_setr_epi64(2, 3, 3, 3, 4, 4, 4, 5);
  const __m512i e2 = _mm512_setr_epi64(5, 5, 6, 6, 6, 7, 7, 7);
  const __m512d l0 = _mm512_setr_pd(lit[0], lit[1], lit[2], lit[0], lit[1], lit[2], lit[0], lit[1]);
  const __m512d l1 = _mm512_setr_pd(lit[2], lit[0], lit[1], lit[2], lit[0], lit[1], lit[2], lit[0]);
  const __m512d l2 = _mm512_setr_pd(lit[1], lit[2], lit[0], lit[1], lit[2], lit[0], lit[1], lit[2]);
  // The last pixels (fewer than eight) go through masks.
  for (int k = 0; k < count; k += 8) {
    const int left = std::min(count - k, 8);
    const __mmask8 pix = static_cast<__mmask8>((1u << left) - 1);
    const unsigned lanes = left == 8 ? 0xFFFFFFu : (1u << (3 * left)) - 1;
    const __m512d dd = _mm512_maskz_loadu_pd(pix, d + k);
    const __m512d rr = _mm512_maskz_loadu_pd(pix, rest + k);
    const double* s = share + 3 * k;
    const __m512d s0 = _mm512_maskz_loadu_pd(static_cast<__mmask8>(lanes), s);
    const __m512d s1 = _mm512_maskz_loadu_pd(static_cast<__mmask8>(lanes >> 8), s + 8);
    const __m512d s2 = _mm512_maskz_loadu_pd(static_cast<__mmask8>(lanes >> 16), s + 16);
    const __m512d c0 = _mm512_add_pd(_mm512_mul_pd(l0, _mm512_permutexvar_pd(e0, rr)),
                                     _mm512_mul_pd(_mm512_permutexvar_pd(e0, dd), s0));
    const __m512d c1 = _mm512_add_pd(_mm512_mul_pd(l1, _mm512_permutexvar_pd(e1, rr)),
                                     _mm512_mul_pd(_mm512_permutexvar_pd(e1, dd), s1));
    const __m512d c2 = _mm512_add_pd(_mm512_mul_pd(l2, _mm512_permutexvar_pd(e2, rr)),
                                     _mm512_mul_pd(_mm512_permutexvar_pd(e2, dd), s2));
    // The candidates lie within 0..255, so the narrowing keeps them.
    const __m512i lo = _mm512_inserti64x4(_mm512_castsi256_si512(_mm512_cvttpd_epi32(c0)), _mm512_cvttpd_epi32(c1), 1);
    const __m128i a = _mm512_cvtepi32_epi8(lo);
    const __m128i b = _mm256_cvtepi32_epi8(_mm512_cvttpd_epi32(c2));
    BYTE* o = out + 3 * k;
    const __mmask16 ma = static_cast<__mmask16>(lanes);
    const __mmask16 mb = static_cast<__mmask16>(lanes >> 16);
    _mm_mask_storeu_epi8(o, ma, _mm_max_epu8(a, _mm_maskz_loadu_epi8(ma, o)));
    _mm_mask_storeu_epi8(o + 16, mb, _mm_max_epu8(b, _mm_maskz_loadu_epi8(mb, o + 16)));
  }
  return count;
}
#endif

void RaiseSpan(const double lit[3], const double* d, const double* rest, const double* share, BYTE* out, int count) {
  int k = 0;
#ifdef KP_KERNEL_X86
  if (kp::kernel::ActiveVectorLevel() == kp::kernel::VectorLevel::kAvx512)
    k = Avx512RaiseSpan(lit, d, rest, share, out, count);
#endif
  RaiseSpanScalar(lit, d, rest, share, out, k, count);
}

// LightCloud, target row by target row: the disc's rows are spans of
// neighbouring columns, so each bright pixel within reach raises a span of
// the target row, its candidates computed side by side with the same
// expression as one at a time. The maximum does not depend on the order.
class CloudRows {
 public:
  CloudRows(const CKpImage& img, int r, BYTE threshold)
      : w_(img.width), h_(img.height), stride_(img.Stride()), r_(r), src_(img.srcPixels) {
    for (int v = 0; v < 256; ++v) share_[v] = v / static_cast<double>(r);
    maxDy_ = static_cast<int>(std::min<std::int64_t>(r - 1, h_ - 1));
    const std::int64_t r2 = static_cast<std::int64_t>(r) * r;
    for (int dd = 0; dd <= maxDy_; ++dd) {
      const std::int64_t dd2 = static_cast<std::int64_t>(dd) * dd;
      const int reach = static_cast<int>(std::min<std::int64_t>(r, w_ - 1));
      Span span;
      span.first = d_.size();
      for (int dx = -reach; dx <= reach; ++dx) {
        const std::int64_t q = static_cast<std::int64_t>(dx) * dx + dd2;
        if (q >= r2) continue;
        if (span.half < 0) span.half = -dx;
        const double d = std::sqrt(static_cast<double>(q));
        d_.push_back(d);
        rest_.push_back(r - d);
      }
      spans_.push_back(span);
    }
    rowStart_.resize(static_cast<std::size_t>(h_) + 1);
    for (int y = 0; y < h_; ++y) {
      rowStart_[y] = xs_.size();
      const BYTE* p = src_ + static_cast<std::size_t>(y) * stride_;
      for (int x = 0; x < w_; ++x, p += 3)
        if (p[0] >= threshold || p[1] >= threshold || p[2] >= threshold) xs_.push_back(x);
    }
    rowStart_[h_] = xs_.size();
    shareRow_.resize(3 * static_cast<std::size_t>(w_));
  }

  void Row(int ty, BYTE* out) {
    if (xs_.empty()) return;
    const BYTE* own = src_ + static_cast<std::size_t>(ty) * stride_;
    for (int t = 0; t < 3 * w_; ++t) shareRow_[t] = share_[own[t]];
    for (int dd = 0; dd <= maxDy_; ++dd) {
      const Span& span = spans_[dd];
      for (int side = 0; side < (dd == 0 ? 1 : 2); ++side) {
        const int sy = side == 0 ? ty - dd : ty + dd;
        if (sy < 0 || sy >= h_) continue;
        const BYTE* row = src_ + static_cast<std::size_t>(sy) * stride_;
        for (std::size_t i = rowStart_[sy]; i < rowStart_[sy + 1]; ++i) {
          const int x = xs_[i];
          const int t0 = std::max(0, x - span.half);
          const int t1 = std::min(w_ - 1, x + span.half);
          const std::size_t k = span.first + (t0 - (x - span.half));
          const BYTE* p = row + 3 * x;
          const double lit[3] = {share_[p[0]], share_[p[1]], share_[p[2]]};
          RaiseSpan(lit, d_.data() + k, rest_.data() + k, shareRow_.data() + 3 * t0, out + 3 * t0, t1 - t0 + 1);
        }
      }
    }
  }

 private:
  struct Span {
    int half = -1;           // largest |dx| of the disc's row
    std::size_t first = 0;  // index of dx = -half in d_ and rest_
  };

  const int w_, h_, stride_, r_;
  const BYTE* src_;
  double share_[256];
  int maxDy_ = 0;
  std::vector<Span> spans_;
  std::vector<double> d_, rest_, shareRow_;
  std::vector<std::size_t> rowStart_;
  std::vector<int> xs_;
};

void DiffuseAlongStreaks(CKpImage& img, int radius, BYTE threshold, const std::vector<lt::Streak>& streaks) {
  Diffuse(img, radius, threshold, lt::StreakOffsets(radius, img.width, img.height, streaks));
}

// The light colour inside the core, fading into the picture up to the
// spread, the picture beyond. distance(dx, dy) gives the shape.
template <class Distance>
void LightSource(CKpImage& img, int centreX, int centreRow, int spread, int core, BYTE red, BYTE green, BYTE blue,
                 Distance&& distance) {
  if (!kp::kernel::BeginKernel(img)) return;
  const kp::kernel::Colour colour{red, green, blue};
  const BYTE light[3] = {blue, green, red};
  const double c = core;
  const double s = spread;
  kp::kernel::ForEachPixel(img, [&](int x, int row, const BYTE* p, BYTE* t) {
    const double d = distance(static_cast<std::int64_t>(x) - centreX, static_cast<std::int64_t>(row) - centreRow);
    if (c - d > 0) {
      kp::kernel::PutColour(t, colour);
    } else if (s - d > 0) {
      for (int k = 0; k < 3; ++k) t[k] = kp::ToByte((d - c) * p[k] / (s - c) + (s - d) * light[k] / (s - c));
    } else {
      kp::kernel::CopyPixel(t, p);
    }
  });
}

// Squares of differences of int coordinates need 64 bits (and their sum an
// unsigned one) once the centre lies far outside the picture.
std::uint64_t Square(std::int64_t v) {
  const std::uint64_t a = static_cast<std::uint64_t>(v < 0 ? -v : v);
  return a * a;
}

}  // namespace

void CKpImage::LightCloud(int radius, BYTE threshold) {
  if (!kp::kernel::BeginKernel(*this)) return;
  if (radius <= 0) {
    kp::kernel::ForEachRow(height, [](int) {});
    return;
  }
  CloudRows rows(*this, radius, threshold);
  const int stride = Stride();
  kp::kernel::ForEachRow(height, [&](int row) { rows.Row(row, pixels + static_cast<std::size_t>(row) * stride); });
}

void CKpImage::LightLine(int radius, double angle, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {lt::Streak(angle)});
}

void CKpImage::LightCross(int radius, double angle1, double angle2, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {lt::Streak(angle1), lt::Streak(angle2)});
}

void CKpImage::LightSnow(int radius, double angle1, double angle2, double angle3, BYTE threshold) {
  DiffuseAlongStreaks(*this, radius, threshold, {lt::Streak(angle1), lt::Streak(angle2), lt::Streak(angle3)});
}

void CKpImage::LightSphere(int centreX, int centreRow, int spread, int core, BYTE red, BYTE green, BYTE blue) {
  LightSource(*this, centreX, centreRow, spread, core, red, green, blue,
              [](std::int64_t dx, std::int64_t dy) { return std::sqrt(static_cast<double>(Square(dx) + Square(dy))); });
}

void CKpImage::LightCrossLaser(int centreX, int centreRow, int spread, int core, BYTE red, BYTE green, BYTE blue) {
  LightSource(*this, centreX, centreRow, spread, core, red, green, blue, [](std::int64_t dx, std::int64_t dy) {
    const std::uint64_t a = Square(dx);
    const std::uint64_t b = Square(dy);
    return std::sqrt(static_cast<double>(a > b ? a - b : b - a));
  });
}
