// Light kernels: diffusion of the light of bright pixels, and light sources.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "effects/kernels/light_cloud.h"
#include "effects/kernels/light_source.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/light_spread.h"
#include "effects/kernels/vector_level.h"

#ifdef KP_KERNEL_X86
#include <immintrin.h>
// GCC 12 warns about the undefined upper halves inside its own AVX-512
// intrinsics.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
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

// LightCloud through distances, for rows that hold at least their own
// source values: there only lights brighter than the target in a channel can
// raise it, and their candidates grow with the value and fall with the
// distance (exactly so after rounding, as CloudRows explains). So for each
// value L the lights hold in a channel, the candidate of value L at the
// distance to the nearest light of L or more never exceeds that light's own
// candidate, and the winning light's value reaches the winner's candidate.
// The cost does not depend on the radius. The distances are exact squared
// distance transforms streamed row by row: per column the nearest qualifying
// rows above and below, then the lower envelope of the parabolas
// (x - column)² + gap² along the row. Lights that qualify for the same values
// in several channels (white ones, say) share one transform.
class CloudLevels {
 public:
  CloudLevels(int w, int r, const std::vector<int>& xs, const std::vector<int>& ys, const std::vector<BYTE>& lights,
              const std::vector<std::size_t>& rowStart, const double* share)
      : w_(w), r_(r), xs_(xs), ys_(ys), lights_(lights), rowStart_(rowStart), share_(share) {
    const std::size_t n = xs_.size();
    for (int c = 0; c < 3; ++c) {
      std::size_t count[257] = {};
      for (std::size_t i = 0; i < n; ++i) ++count[lights_[3 * i + c]];
      for (int v = 254; v >= 0; --v) count[v] += count[v + 1];  // now: how many at v or above
      for (int v = 1; v < 256; ++v) {
        if (count[v] == count[v + 1]) continue;  // no light of exactly v
        Set* same = nullptr;
        for (Set& set : sets_)
          if (set.count == count[v] && SameLights(set, c, static_cast<BYTE>(v))) same = &set;
        if (!same) {
          sets_.push_back({c, static_cast<BYTE>(v), count[v], {}, {}, {}, {}});
          same = &sets_.back();
        }
        same->uses.push_back({c, static_cast<BYTE>(v)});
      }
    }
    // Each column's lights from the top, linked.
    next_.resize(n);
    std::vector<std::uint32_t> first(static_cast<std::size_t>(w_), kNone);
    for (std::size_t i = n; i-- > 0;) {
      next_[i] = first[xs_[i]];
      first[xs_[i]] = static_cast<std::uint32_t>(i);
    }
    for (Set& set : sets_) {
      set.above.assign(static_cast<std::size_t>(w_), kNoRow);
      set.below.resize(static_cast<std::size_t>(w_));
      set.belowRow.resize(static_cast<std::size_t>(w_));
      for (int x = 0; x < w_; ++x) Follow(set, x, first[x]);
    }
    sites_.resize(static_cast<std::size_t>(w_));
    envelope_.resize(static_cast<std::size_t>(w_));
    start_.resize(static_cast<std::size_t>(w_));
  }

  std::size_t Transforms() const { return sets_.size(); }

  // Brings the columns to row ty and, unless out is null, raises out with
  // every level's candidate: own holds the row's source values.
  void Row(int ty, const BYTE* own, BYTE* out) {
    const std::int64_t r2 = static_cast<std::int64_t>(r_) * r_;
    for (Set& set : sets_) {
      for (std::size_t i = rowStart_[ty]; i < rowStart_[ty + 1]; ++i)
        if (lights_[3 * i + set.c] >= set.level) {
          set.above[xs_[i]] = ty;
          Follow(set, xs_[i], next_[i]);
        }
      if (!out) continue;
      // The columns whose nearest light is within reach.
      std::size_t sites = 0;
      for (int x = 0; x < w_; ++x) {
        const std::int64_t gap = std::min<std::int64_t>(
            {r_, static_cast<std::int64_t>(ty) - set.above[x], static_cast<std::int64_t>(set.belowRow[x]) - ty});
        if (gap < r_) sites_[sites++] = {x, gap * gap};
      }
      if (sites == 0) continue;
      // Their lower envelope: envelope_[k] is nearest from column start_[k].
      std::size_t m = 0;
      for (std::size_t k = 0; k < sites; ++k) {
        const Site& s = sites_[k];
        while (m > 0 && Square(envelope_[m - 1], start_[m - 1]) > Square(s, start_[m - 1])) --m;
        if (m == 0) {
          envelope_[0] = s;
          start_[0] = 0;
          m = 1;
          continue;
        }
        // The first column where s is at least as near: the difference
        // falls by 2 (s.x - t.x) a column and is not negative at the start.
        const Site& t = envelope_[m - 1];
        const std::int64_t num = s.x * s.x - t.x * t.x + s.q - t.q;
        const std::int64_t den = 2 * (s.x - t.x);
        const std::int64_t from = (num + den - 1) / den;
        if (from < w_) {
          envelope_[m] = s;
          start_[m++] = from;
        }
      }
      std::size_t k = 0;
      for (int x = 0; x < w_; ++x) {
        while (k + 1 < m && start_[k + 1] <= x) ++k;
        const std::int64_t q = Square(envelope_[k], x);
        if (q >= r2) continue;
        const double d = std::sqrt(static_cast<double>(q));
        const double rest = r_ - d;
        for (const Use& use : set.uses) {
          const int t = 3 * x + use.c;
          if (own[t] >= use.level) continue;
          const int v = static_cast<int>(share_[use.level] * rest + d * share_[own[t]]);
          if (v > out[t]) out[t] = static_cast<BYTE>(v);
        }
      }
    }
  }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  static constexpr int kNoRow = INT32_MIN / 2;
  static constexpr int kBeyond = INT32_MAX / 2;

  struct Use {
    int c;
    BYTE level;
  };
  // The lights with channel c at level or above, and where each column's
  // nearest ones lie.
  struct Set {
    int c;
    BYTE level;
    std::size_t count;
    std::vector<Use> uses;
    std::vector<int> above;            // last qualifying row up to the current one
    std::vector<std::uint32_t> below;  // first qualifying light after it
    std::vector<int> belowRow;         // and its row
  };
  struct Site {
    std::int64_t x, q;  // column, squared vertical gap
  };

  static std::int64_t Square(const Site& s, std::int64_t x) { return (x - s.x) * (x - s.x) + s.q; }

  bool Qualifies(const Set& set, std::size_t i) const { return lights_[3 * i + set.c] >= set.level; }

  bool SameLights(const Set& set, int c, BYTE level) const {
    for (std::size_t i = 0; i < xs_.size(); ++i)
      if (Qualifies(set, i) != (lights_[3 * i + c] >= level)) return false;
    return true;
  }

  // Column x's next light: the first qualifying one from i down.
  void Follow(Set& set, int x, std::uint32_t i) const {
    while (i != kNone && !Qualifies(set, i)) i = next_[i];
    set.below[x] = i;
    set.belowRow[x] = i == kNone ? kBeyond : ys_[i];
  }

  const int w_, r_;
  const std::vector<int>& xs_;
  const std::vector<int>& ys_;
  const std::vector<BYTE>& lights_;
  const std::vector<std::size_t>& rowStart_;
  const double* share_;
  std::vector<Set> sets_;
  std::vector<std::uint32_t> next_;  // the next light down the column
  std::vector<Site> sites_, envelope_;
  std::vector<std::int64_t> start_;
};

// LightCloud, target row by target row: the disc's rows are spans of
// neighbouring columns, so each bright pixel within reach raises a span of
// the target row, its candidates computed side by side with the same
// expression as one at a time. The maximum does not depend on the order.
//
// Where a target row already holds at least its own source values, a light
// no brighter than the target cannot raise it, and a brighter light's
// candidate grows with its value and falls with its distance (the steps
// between distances, at least 1 / (2 r^2), dwarf the rounding). So a bright
// pixel that, in every channel, has a brighter-or-equal one along its row,
// column or either diagonal at least as near the target cannot change the
// maximum. A tie (equal value, equal distance) goes to the one later in
// (row, column) order: in every direction one total order decides, so the
// winners never go round in a circle and following the winners from any
// dropped light ends at one that is served. Each bright pixel therefore
// serves only the part of its disc where it can still win some channel: a
// column range on its row, a row range on its column, and on each target
// row an end of the span cut by the 45-degree bisectors.
class CloudRows {
 public:
  CloudRows(const CKpImage& img, int r, BYTE threshold, kp::light::CloudPath path)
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
    bool seen[3][256] = {};
    for (int y = 0; y < h_; ++y) {
      rowStart_[y] = xs_.size();
      const BYTE* p = src_ + static_cast<std::size_t>(y) * stride_;
      for (int x = 0; x < w_; ++x, p += 3)
        if (p[0] >= threshold || p[1] >= threshold || p[2] >= threshold) {
          xs_.push_back(x);
          ys_.push_back(y);
          lights_.insert(lights_.end(), p, p + 3);
          seen[0][p[0]] = seen[1][p[1]] = seen[2][p[2]] = true;
        }
    }
    rowStart_[h_] = xs_.size();
    shareRow_.resize(3 * static_cast<std::size_t>(w_));
    int values = 0;
    for (const auto& channel : seen)
      values = std::max(values, static_cast<int>(std::count(channel, channel + 256, true)));
    const bool exact = r <= kPruneRadius && xs_.size() < UINT32_MAX;
    using kp::light::CloudPath;
    if (exact && !xs_.empty() &&
        (path == CloudPath::kLevels ||
         (path == CloudPath::kAuto && r >= kLevelsRadius && values <= kLevelsValues))) {
      levels_.emplace(w_, r, xs_, ys_, lights_, rowStart_, share_);
      // The transforms cost about a pass over the picture each; serving
      // the lights a disc each where they stand alone, about a line where a
      // light next to them cuts it.
      std::size_t alone = 0;
      for (std::size_t i = 0; i < xs_.size(); ++i) alone += Alone(xs_[i], ys_[i], threshold);
      const double discs = static_cast<double>(alone) * r * r + static_cast<double>(xs_.size()) * r;
      const double passes = static_cast<double>(w_) * h_ * static_cast<double>(levels_->Transforms());
      if (path == CloudPath::kLevels || discs >= kLevelsDiscs * passes) return;
      levels_.reset();
    }
    prune_ = exact;
    if (prune_) Reaches();
  }

  void Row(int ty, BYTE* out) {
    if (xs_.empty()) return;
    const BYTE* own = src_ + static_cast<std::size_t>(ty) * stride_;
    unsigned below = 0;
    for (int t = 0; t < 3 * w_; ++t) below |= out[t] < own[t];
    const bool covered = (prune_ || levels_) && below == 0;
    if (levels_) levels_->Row(ty, own, covered ? out : nullptr);
    if (covered && levels_) return;
    for (int t = 0; t < 3 * w_; ++t) shareRow_[t] = share_[own[t]];
    if (prune_) Serve(ty, covered ? out : nullptr);
    if (covered) return;
    for (int dd = 0; dd <= maxDy_; ++dd) {
      const Span& span = spans_[dd];
      for (int side = 0; side < (dd == 0 ? 1 : 2); ++side) {
        const int sy = side == 0 ? ty - dd : ty + dd;
        if (sy < 0 || sy >= h_) continue;
        for (std::size_t i = rowStart_[sy]; i < rowStart_[sy + 1]; ++i) Raise(i, span, span.half, span.half, out);
      }
    }
  }

 private:
  struct Span {
    int half = -1;           // largest |dx| of the disc's row
    std::size_t first = 0;  // index of dx = -half in d_ and rest_
  };

  // Up to here the step between distances stays above 1e-10, and reaches
  // (below 2r) fit 16 bits.
  static constexpr int kPruneRadius = 1 << 15;
  // From here, with few values per channel, a handful of distance
  // transforms cost less than serving the lights' discs.
  static constexpr int kLevelsRadius = 16;
  static constexpr int kLevelsValues = 4;
  static constexpr double kLevelsDiscs = 4.0;

  // Bright pixel i's candidates on the target row's columns x - left .. x + right
  // (none when they cross).
  void Raise(std::size_t i, const Span& span, int left, int right, BYTE* out) const {
    const int x = xs_[i];
    const int t0 = std::max(0, x - left);
    const int t1 = std::min(w_ - 1, x + right);
    if (t1 < t0) return;
    const std::size_t k = span.first + (t0 - (x - span.half));
    const BYTE* p = Pixel(i);
    const double lit[3] = {share_[p[0]], share_[p[1]], share_[p[2]]};
    RaiseSpan(lit, d_.data() + k, rest_.data() + k, shareRow_.data() + 3 * t0, out + 3 * t0, t1 - t0 + 1);
  }

  const BYTE* Pixel(std::size_t i) const { return lights_.data() + 3 * i; }

  // No bright pixel among the eight around (x, y).
  bool Alone(int x, int y, BYTE threshold) const {
    for (int ny = std::max(0, y - 1); ny <= std::min(h_ - 1, y + 1); ++ny)
      for (int nx = std::max(0, x - 1); nx <= std::min(w_ - 1, x + 1); ++nx) {
        const BYTE* p = src_ + static_cast<std::size_t>(ny) * stride_ + static_cast<std::size_t>(nx) * 3;
        if ((nx != x || ny != y) && (p[0] >= threshold || p[1] >= threshold || p[2] >= threshold)) return false;
      }
    return true;
  }

  // Keeps the bright pixels that can win on target row ty (those whose
  // rows begin there join); raises out with them unless out is null.
  void Serve(int ty, BYTE* out) {
    for (std::size_t k = firstAt_[ty]; k < firstAt_[ty + 1]; ++k) active_.push_back(order_[k]);
    std::size_t kept = 0;
    for (const std::uint32_t i : active_) {
      const int dy = ty - ys_[i];
      if (dy > std::min<int>(up_[i], maxDy_)) continue;
      active_[kept++] = i;
      if (out) {
        // Each diagonal limit m on (tx - x) ± (ty - y) caps one end of the
        // span on this row: the one up right the right end at m - dy, and so on.
        const Span& span = spans_[std::abs(dy)];
        const int left = std::min({span.half, int{left_[i]}, upLeft_[i] - dy, downLeft_[i] + dy});
        const int right = std::min({span.half, int{right_[i]}, upRight_[i] - dy, downRight_[i] + dy});
        Raise(i, span, left, right, out);
      }
    }
    active_.resize(kept);
  }

  // For the bright pixels on lines key(i) (below keys), with positions pos(i)
  // rising along each line with the index: how far before and after its
  // position each can still win a channel against the others of its line
  // (at most cap), the largest over the channels. All lines at once, in
  // index order, each line's stack linked through the pixels (so the tops
  // stay near): it keeps the pixels not yet followed by a brighter-or-equal
  // one, strictly darker towards the top, so the pixel that pops another is
  // the nearest such after it, and the nearest before a pixel is the equal
  // one it pops or else the new top.
  template <class Key, class Pos>
  void LinesReach(int keys, Key key, Pos pos, std::uint16_t* before, std::uint16_t* after, int cap) {
    constexpr std::uint32_t kNone = UINT32_MAX;
    const std::size_t n = xs_.size();
    std::fill(before, before + n, 0);
    std::fill(after, after + n, 0);
    below_.resize(n);
    std::vector<std::uint32_t> top(static_cast<std::size_t>(keys));
    const auto raise = [](std::uint16_t& reach, int r) { reach = static_cast<std::uint16_t>(std::max<int>(reach, r)); };
    for (int c = 0; c < 3; ++c) {
      std::fill(top.begin(), top.end(), kNone);
      for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t& line = top[key(i)];
        const BYTE v = Pixel(i)[c];
        const int at = pos(i);
        int reach = cap;
        std::uint32_t t = line;
        while (t != kNone) {
          const BYTE tv = Pixel(t)[c];
          const int gap = at - pos(t);
          if (tv > v) {
            reach = std::min(cap, (gap - 1) / 2);
            break;
          }
          raise(after[t], std::min(cap, (gap - 1) / 2));
          t = below_[t];
          if (tv == v) {
            reach = std::min(cap, gap / 2);
            break;
          }
        }
        raise(before[i], reach);
        below_[i] = t;
        line = static_cast<std::uint32_t>(i);
      }
      for (const std::uint32_t line : top)
        for (std::uint32_t t = line; t != kNone; t = below_[t]) raise(after[t], cap);
    }
  }

  void Reaches() {
    const std::size_t n = xs_.size();
    const int cap = r_ - 1;
    left_.resize(n);
    right_.resize(n);
    up_.resize(n);
    std::vector<std::uint16_t> down(n);
    const auto x = [&](std::size_t i) { return xs_[i]; };
    const auto y = [&](std::size_t i) { return ys_[i]; };
    LinesReach(h_, y, x, left_.data(), right_.data(), cap);
    LinesReach(w_, x, y, down.data(), up_.data(), cap);
    // The diagonals, two positions a step upwards: a neighbour g steps away
    // then limits (tx - x) ± (ty - y) to g (when this one wins the tie) or
    // g - 1, which is what a line gives for a gap of 2g.
    // Within the disc |tx - x| + |ty - y| <= 2 (r - 1).
    const int diagonalCap = 2 * cap;
    upRight_.resize(n);
    downRight_.resize(n);
    upLeft_.resize(n);
    downLeft_.resize(n);
    const auto twiceY = [&](std::size_t i) { return 2 * ys_[i]; };
    LinesReach(
        w_ + h_ - 1, [&](std::size_t i) { return xs_[i] - ys_[i] + h_ - 1; }, twiceY, downLeft_.data(),
        upRight_.data(), diagonalCap);
    LinesReach(
        w_ + h_ - 1, [&](std::size_t i) { return xs_[i] + ys_[i]; }, twiceY, downRight_.data(), upLeft_.data(),
        diagonalCap);
    below_ = {};
    // Rows where the span's two ends cross, wherever the disc lies, serve
    // nothing: the ends are linear in dy, so the rest is one range.
    for (std::size_t i = 0; i < n; ++i) {
      const int l = left_[i], rt = right_[i], ul = upLeft_[i], ur = upRight_[i], dl = downLeft_[i], dr = downRight_[i];
      up_[i] = static_cast<std::uint16_t>(std::min({int{up_[i]}, rt + ul, ur + l, (ur + ul) / 2}));
      down[i] = static_cast<std::uint16_t>(std::min({int{down[i]}, rt + dl, dr + l, (dr + dl) / 2}));
    }
    firstAt_.assign(static_cast<std::size_t>(h_) + 1, 0);
    const auto first = [&](std::size_t i) { return std::max(0, ys_[i] - std::min<int>(down[i], maxDy_)); };
    for (std::size_t i = 0; i < n; ++i) ++firstAt_[first(i) + 1];
    for (int row = 0; row < h_; ++row) firstAt_[row + 1] += firstAt_[row];
    order_.resize(n);
    std::vector<std::size_t> fill(firstAt_.begin(), firstAt_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) order_[fill[first(i)]++] = static_cast<std::uint32_t>(i);
  }

  const int w_, h_, stride_, r_;
  const BYTE* src_;
  double share_[256];
  int maxDy_ = 0;
  bool prune_ = false;
  std::optional<CloudLevels> levels_;
  std::vector<Span> spans_;
  std::vector<double> d_, rest_, shareRow_;
  std::vector<std::size_t> rowStart_;
  std::vector<int> xs_, ys_;
  std::vector<BYTE> lights_;  // the bright pixels' blue, green and red
  // Reach of each bright pixel on its row (left, right) and up its column;
  // the limits of (tx - x) ± (ty - y) its diagonal neighbours set.
  std::vector<std::uint16_t> left_, right_, up_;
  std::vector<std::uint16_t> upRight_, downRight_, upLeft_, downLeft_;
  std::vector<std::size_t> firstAt_;          // order_ by first target row
  std::vector<std::uint32_t> order_, active_, below_;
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

}  // namespace

void kp::light::LightCloudAlong(CKpImage& img, int radius, BYTE threshold, CloudPath path) {
  if (!kp::kernel::BeginKernel(img)) return;
  if (radius <= 0) {
    kp::kernel::ForEachRow(img.height, [](int) {});
    return;
  }
  CloudRows rows(img, radius, threshold, path);
  const int stride = img.Stride();
  kp::kernel::ForEachRow(img.height,
                         [&](int row) { rows.Row(row, img.pixels + static_cast<std::size_t>(row) * stride); });
}

void CKpImage::LightCloud(int radius, BYTE threshold) {
  kp::light::LightCloudAlong(*this, radius, threshold, kp::light::CloudPath::kAuto);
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
  LightSource(*this, centreX, centreRow, spread, core, red, green, blue, kp::LightSphereDistance);
}

void CKpImage::LightCrossLaser(int centreX, int centreRow, int spread, int core, BYTE red, BYTE green, BYTE blue) {
  LightSource(*this, centreX, centreRow, spread, core, red, green, blue, kp::LightCrossDistance);
}
