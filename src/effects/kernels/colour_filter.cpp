// Colour filters and hue gradients.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/kernels/cell_regions.h"
#include "effects/kernels/gradient_formulas.h"
#include "effects/kernels/hue_model.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/vector_level.h"
#include "platform/region.h"

#ifdef KP_KERNEL_X86
#include <immintrin.h>
#endif

namespace {

using kp::hue::Turn;
using kp::hue::TurnCache;

TurnCache& Turns() {
  thread_local TurnCache cache;
  return cache;
}

// The hexagon gradient asks for the same offsets from a cell centre in every
// cell; remembering the hue of recent offsets saves the arctangent.
class AngleHueCache {
 public:
  int At(int step, int startHue, std::int64_t dx, std::int64_t dy) {
    const std::uint64_t key =
        static_cast<std::uint64_t>(dx) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(dy) * 0xC2B2AE3D27D4EB4Full;
    Slot& s = slots_[key >> (64 - kSlotBits)];
    if (!s.used || s.dx != dx || s.dy != dy || s.step != step || s.startHue != startHue) {
      s = {dx,       dy,   step,
           startHue, true, kp::hue::AngleHue(step, startHue, static_cast<double>(dx), static_cast<double>(dy))};
    }
    return s.hue;
  }

 private:
  static constexpr int kSlotBits = 13;
  struct Slot {
    std::int64_t dx, dy;
    int step, startHue;
    bool used;
    int hue;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kSlotBits);
};

// The turns of keys lo..hi formed once, ahead: a key is a position value or
// a hue that decides a pixel's hue. One row of a wide gradient spans
// thousands of hues, more than the slots of the turn cache. A range wider
// than the picture has pixels, or a key outside it, goes through the cache.
template <class HueOfKey>
class TurnTable {
 public:
  TurnTable(long long lo, long long hi, long long most, HueOfKey hueOf) : lo_(lo), hueOf_(hueOf) {
    if (hi < lo || hi - lo >= most) return;
    turns_.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (long long k = lo; k <= hi; ++k) turns_.push_back(kp::hue::TurnOf(hueOf_(k)));
  }

  Turn At(long long key) const {
    const unsigned long long i = static_cast<unsigned long long>(key) - static_cast<unsigned long long>(lo_);
    if (i < turns_.size()) return turns_[i];
    return Turns().At(hueOf_(key));
  }

 private:
  long long lo_;
  HueOfKey hueOf_;
  std::vector<Turn> turns_;
};

// The turns of one row's pixels, direction by direction.
struct RowTurns {
  std::vector<double> sin, green, cos;
};

// Recolours n pixels (blue, green, red) with the turns of t.
void RecolourRow(const BYTE* s, BYTE* d, const RowTurns& t, int n) {
  for (int i = 0; i < n; ++i, s += 3, d += 3) kp::hue::Recolour(s, d, Turn{t.sin[i], t.cos[i], t.green[i]});
}

#ifdef KP_KERNEL_X86
// Truncated, then limited to 0..255, as kp::ToByte (the values stay far
// inside the int range).
KP_TARGET_AVX2 inline __m128i ToBytes(__m256d v) {
  return _mm_min_epi32(_mm_max_epi32(_mm256_cvttpd_epi32(v), _mm_setzero_si128()), _mm_set1_epi32(255));
}

// The same four pixels at a time, with the plain form's operations in its
// order (no fused multiply-add), so each byte is the same.
KP_TARGET_AVX2 void RecolourRowAvx2(const BYTE* s, BYTE* d, const RowTurns& t, int n) {
  const __m128i blues = _mm_setr_epi8(0, -1, -1, -1, 3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1);
  const __m128i greens = _mm_setr_epi8(1, -1, -1, -1, 4, -1, -1, -1, 7, -1, -1, -1, 10, -1, -1, -1);
  const __m128i reds = _mm_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256d k03 = _mm256_set1_pd(0.3), k059 = _mm256_set1_pd(0.59), k011 = _mm256_set1_pd(0.11);
  const __m256d k07 = _mm256_set1_pd(0.7), k089 = _mm256_set1_pd(0.89);
  const __m256d k255 = _mm256_set1_pd(255), zero = _mm256_setzero_pd();
  const __m256d perGreen = _mm256_set1_pd(1.6949152542372883);
  int i = 0;
  // Each step reads 16 bytes for its 12: it stops two pixels short of the end.
  for (; i + 6 <= n; i += 4) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
    const __m256d b = _mm256_cvtepi32_pd(_mm_shuffle_epi8(px, blues));
    const __m256d g = _mm256_cvtepi32_pd(_mm_shuffle_epi8(px, greens));
    const __m256d r = _mm256_cvtepi32_pd(_mm_shuffle_epi8(px, reds));
    __m256d y = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(k059, g), _mm256_mul_pd(k03, r)), _mm256_mul_pd(k011, b));
    const __m256d c1 =
        _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(k07, r), _mm256_mul_pd(k059, g)), _mm256_mul_pd(k011, b));
    const __m256d c2 =
        _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(k089, b), _mm256_mul_pd(k03, r)), _mm256_mul_pd(k059, g));
    __m256d c = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(c1, c1), _mm256_mul_pd(c2, c2)));
    y = _mm256_max_pd(_mm256_min_pd(y, k255), zero);
    c = _mm256_min_pd(c, k255);
    const __m256d sn = _mm256_loadu_pd(t.sin.data() + i);
    const __m256d gr = _mm256_loadu_pd(t.green.data() + i);
    const __m256d cs = _mm256_loadu_pd(t.cos.data() + i);
    const __m128i red = ToBytes(_mm256_add_pd(y, _mm256_mul_pd(c, sn)));
    const __m128i green = ToBytes(_mm256_add_pd(y, _mm256_mul_pd(_mm256_mul_pd(c, gr), perGreen)));
    const __m128i blue = ToBytes(_mm256_add_pd(y, _mm256_mul_pd(c, cs)));
    const __m128i bgr =
        _mm_shuffle_epi8(_mm_or_si128(_mm_or_si128(blue, _mm_slli_epi32(green, 8)), _mm_slli_epi32(red, 16)), pack);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 3 * i), bgr);
    const int last = _mm_cvtsi128_si32(_mm_srli_si128(bgr, 8));
    std::memcpy(d + 3 * i + 8, &last, 4);
  }
  for (; i < n; ++i) kp::hue::Recolour(s + 3 * i, d + 3 * i, Turn{t.sin[i], t.cos[i], t.green[i]});
}
#endif

// Recolours every pixel with the hue of its key keyOf(x, row); hueOfKey
// gives the hue of a key, lo..hi is the range of the picture's keys. Keys
// that do not depend on the row (sameEveryRow) fill the row's turns once.
template <class KeyOf, class HueOfKey>
void HueByKey(CKpImage& img, long long lo, long long hi, KeyOf&& keyOf, HueOfKey hueOfKey, bool sameEveryRow) {
  if (!kp::kernel::BeginKernel(img)) return;
  const TurnTable<HueOfKey> turns(lo, hi, static_cast<long long>(img.width) * img.height, hueOfKey);
  const int width = img.width;
  const int stride = img.Stride();
  RowTurns row{std::vector<double>(static_cast<std::size_t>(width)),
               std::vector<double>(static_cast<std::size_t>(width)),
               std::vector<double>(static_cast<std::size_t>(width))};
  auto recolour = RecolourRow;
#ifdef KP_KERNEL_X86
  if (kp::kernel::ActiveVectorLevel() >= kp::kernel::VectorLevel::kAvx2) recolour = RecolourRowAvx2;
#endif
  const auto fill = [&](int y) {
    for (int x = 0; x < width; ++x) {
      const Turn t = turns.At(keyOf(x, y));
      row.sin[static_cast<std::size_t>(x)] = t.sin;
      row.green[static_cast<std::size_t>(x)] = t.green;
      row.cos[static_cast<std::size_t>(x)] = t.cos;
    }
  };
  if (sameEveryRow) fill(0);
  kp::kernel::ForEachRow(img.height, [&](int y) {
    if (!sameEveryRow) fill(y);
    recolour(kp::kernel::PixelAt(img.srcPixels, stride, 0, y), kp::kernel::PixelAt(img.pixels, stride, 0, y), row,
             width);
  });
}

// The gradients whose hue follows an integer position value p: the hue of
// p = lo..hi is formed once.
template <class PositionOf>
void HueByPosition(CKpImage& img, int step, int startHue, long long lo, long long hi, PositionOf&& positionOf,
                   bool sameEveryRow = false) {
  HueByKey(
      img, lo, hi, positionOf,
      [step, startHue](long long p) { return kp::hue::GradientHue(step, static_cast<double>(p), startHue); },
      sameEveryRow);
}

// The hue as it stands is the key.
template <class HueOf>
void HueByHue(CKpImage& img, long long lo, long long hi, HueOf&& hueOf, bool sameEveryRow = false) {
  HueByKey(img, lo, hi, hueOf, [](long long h) { return static_cast<int>(h); }, sameEveryRow);
}

// Differences to the picture's centre (integer halves).
struct CentreOffset {
  int cx;
  int cy;
  double Dx(int x) const { return static_cast<double>(cx) - x; }
  double Dy(int row) const { return static_cast<double>(cy) - row; }
};

}  // namespace

void CKpImage::TwoColorFilter(BYTE lightRed, BYTE lightGreen, BYTE lightBlue, BYTE darkRed, BYTE darkGreen,
                              BYTE darkBlue) {
  if (!kp::kernel::BeginKernel(*this)) return;
  const BYTE light[3] = {lightBlue, lightGreen, lightRed};
  const BYTE dark[3] = {darkBlue, darkGreen, darkRed};
  kp::kernel::ForEachPixel(*this, [&](int, int, const BYTE* s, BYTE* d) {
    const double y = kp::kernel::LumaBlueGreenFirst(s);
    for (int c = 0; c < 3; ++c) d[c] = kp::ToByte(kp::gradient::TwoColour(light[c], dark[c], y));
  });
}

void CKpImage::SingleHueFilter(short hue) {
  HueByHue(*this, hue, hue, [hue](int, int) { return static_cast<int>(hue); }, true);
}

void CKpImage::HueGradientH(int step, int startHue) {
  HueByPosition(*this, step, startHue, 0, height - 1LL, [](int, int row) { return row; });
}

void CKpImage::HueGradientV(int step, int startHue) {
  HueByPosition(*this, step, startHue, 0, width - 1LL, [](int x, int) { return x; }, true);
}

void CKpImage::HueGradientLeftDiag(int step, int startHue) {
  HueByPosition(*this, step, startHue, 0, width + (height - 2LL),
                [](int x, int row) { return static_cast<long long>(x) + row; });
}

void CKpImage::HueGradientRightDiag(int step, int startHue) {
  HueByPosition(*this, step, startHue, 1LL - height, width - 1LL,
                [](int x, int row) { return static_cast<long long>(x) - row; });
}

void CKpImage::HueGradientConcentric(int step, int startHue) {
  const CentreOffset centre{width / 2, height / 2};
  const auto distance = [&](int x, int row) {
    const double dx = centre.Dx(x);
    const double dy = centre.Dy(row);
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
  };
  // The farthest pixel is a corner.
  const long long far = std::max(std::max(distance(0, 0), distance(width - 1, 0)),
                                 std::max(distance(0, height - 1), distance(width - 1, height - 1)));
  HueByPosition(*this, step, startHue, 0, far, distance);
}

void CKpImage::HueGradientRotation(int step, int startHue) {
  const CentreOffset centre{width / 2, height / 2};
  // Twice the angle in degrees stays within -360..360, give or take the last
  // bits; the hue only grows or only falls with it.
  const long long a = kp::hue::GradientHue(step, -361.0, startHue);
  const long long b = kp::hue::GradientHue(step, 361.0, startHue);
  // atan2 is odd in its first argument (the library works on |dx| and copies
  // the sign back), so the pixels right of the centre column take the
  // negated arctangent of their mirror images, formed earlier in the row
  // (the walk goes left to right): half the arctangents.
  const int left = std::max(0, std::min(width, centre.cx + 1));
  std::vector<double> arctangents(static_cast<std::size_t>(left));
  HueByHue(*this, std::min(a, b), std::max(a, b), [&](int x, int row) {
    const double dx = centre.Dx(x), dy = centre.Dy(row);
    const long long mirror = 2LL * centre.cx - x;
    double arctangent;
    if (x >= left && mirror >= 0) {
      arctangent = -arctangents[static_cast<std::size_t>(mirror)];
    } else {
      arctangent = std::atan2(dx, dy);
      if (x < left) arctangents[static_cast<std::size_t>(x)] = arctangent;
    }
    return kp::hue::AngleHue(step, startHue, dx, dy, arctangent);
  });
}

COLORREF CKpImage::HueAtPoint(int step, int startHue, BYTE red, BYTE green, BYTE blue, int centreX, int centreY, int x,
                              int y) {
  const BYTE source[3] = {blue, green, red};
  BYTE out[3];
  thread_local AngleHueCache hues;
  const int h = hues.At(step, startHue, static_cast<std::int64_t>(centreX) - x, static_cast<std::int64_t>(centreY) - y);
  kp::hue::Recolour(source, out, Turns().At(h));
  return static_cast<COLORREF>(out[0]) << 16 | static_cast<COLORREF>(out[1]) << 8 | out[2];
}

void CKpImage::HueGradientHexagon(int cellSize, int step, int startHue) {
  // Below 2 the rows of cells would not climb; beyond the largest picture the
  // corners would only head for overflow.
  if (cellSize < 2 || cellSize > CKpImage::kMaxPixels || !kp::kernel::BeginKernel(*this)) return;
  const int stride = Stride();
  const kp::cells::Lattice honeycomb(cellSize, width, height, 2, 2);
  std::vector<kp::cells::RowSpan> spans;
  for (int r : honeycomb.HexagonRows()) {
    kp::RowStep bandStep(honeycomb.RowHeight());
    for (const kp::cells::Cell& cell : honeycomb.HexagonCells(r)) {
      if (kp::cells::OutsidePicture(cell.window, width, height)) continue;
      kp::cells::CollectSpans(kp::PolygonRegion(cell.v, cell.count), cell.window, width, height, spans);
      // The centre lies one side left of the right corner.
      const int centreX = cell.v[4].x - cellSize;
      const int centreY = cell.v[4].y;
      for (const kp::cells::RowSpan& span : spans) {
        const int y = static_cast<int>(span.row);
        const BYTE* s = kp::kernel::PixelAt(srcPixels, stride, static_cast<int>(span.begin), y);
        BYTE* d = kp::kernel::PixelAt(pixels, stride, static_cast<int>(span.begin), y);
        for (int x = static_cast<int>(span.begin); x < span.end; ++x, s += 3, d += 3) {
          const COLORREF c = HueAtPoint(step, startHue, s[2], s[1], s[0], centreX, centreY, x, y);
          d[0] = GetBValue(c);
          d[1] = GetGValue(c);
          d[2] = GetRValue(c);
        }
      }
    }
  }
}
