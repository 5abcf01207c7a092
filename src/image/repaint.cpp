// Repaint: every pixel of the region takes the target colour shifted by its
// own luminance minus the region's mean luminance, so shading survives.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "effects/kernels/vector_level.h"
#include "image/KpImage.h"
#include "image/repaint_tint.h"
#include "platform/host.h"
#include "platform/numeric.h"

namespace {

// The box clipped to the picture. Rows outside the picture hold
// no pixel and are not walked: points may lie billions of rows away.
struct Clip {
  int rowBegin, rowEnd, colBegin, colEnd;
  Clip(const CKpImage& img, const RECT& box)
      : rowBegin(std::max(box.top, 0)),
        rowEnd(std::min(box.bottom, img.height)),
        colBegin(std::max(box.left, 0)),
        colEnd(std::min(box.right, img.width)) {}
};

// Calls f(x0, x1) for each run of the row's region pixels inside the clip.
template <class F>
void ForRowSpans(const kp::PolygonRegion& region, const Clip& clip, int row, std::vector<kp::Span>& spans, F&& f) {
  region.ForEachSpanInRow(row, clip.colBegin, clip.colEnd, spans,
                          [&](std::int64_t b, std::int64_t e) { f(static_cast<int>(b), static_cast<int>(e)); });
}

// A layer of the picture's size whose every byte the caller writes: an
// existing one is reused (same size by the object's rule), which spares the
// page faults of a fresh buffer on each repaint.
BYTE* LayerToOverwrite(CKpImage& img, BYTE*& layer) {
  if (!layer) layer = CKpImage::AllocLayerToOverwrite(img.width, img.height);
  return layer;
}

#ifdef KP_KERNEL_X86
// How far ahead of the reads the rows are fetched: the processor's own
// prefetch stops at each 4 KiB page.
constexpr int kPrefetchBytes = 2048;

// The channel sums of the whole groups of sixty-four pixels (three vectors)
// of count, as SumChannels; returns how many pixels it took. In each vector
// a mask keeps the bytes of blue and of green for psadbw; red is what
// remains of the total.
KP_TARGET_AVX512 int SumChannelsWide(const BYTE* p, int count, std::uint64_t sums[3]) {
  __mmask64 blueOf[3] = {0, 0, 0}, greenOf[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 64; ++i) {
      if ((64 * k + i) % 3 == 0) blueOf[k] |= __mmask64{1} << i;
      if ((64 * k + i) % 3 == 1) greenOf[k] |= __mmask64{1} << i;
    }
  const __m512i zero = _mm512_setzero_si512();
  __m512i blue = zero, green = zero, all = zero;
  int i = 0;
  for (; i + 64 <= count; i += 64, p += 192) {
    for (int k = 0; k < 3; ++k) {
      _mm_prefetch(reinterpret_cast<const char*>(p + 64 * k + kPrefetchBytes), _MM_HINT_T0);
      const __m512i v = _mm512_loadu_si512(p + 64 * k);
      blue = _mm512_add_epi64(blue, _mm512_sad_epu8(_mm512_maskz_mov_epi8(blueOf[k], v), zero));
      green = _mm512_add_epi64(green, _mm512_sad_epu8(_mm512_maskz_mov_epi8(greenOf[k], v), zero));
      all = _mm512_add_epi64(all, _mm512_sad_epu8(v, zero));
    }
  }
  alignas(64) std::uint64_t lanes[3][8];
  _mm512_store_si512(lanes[0], blue);
  _mm512_store_si512(lanes[1], green);
  _mm512_store_si512(lanes[2], all);
  std::uint64_t total[3] = {0, 0, 0};
  for (int c = 0; c < 3; ++c)
    for (const std::uint64_t lane : lanes[c]) total[c] += lane;
  sums[0] += total[0];
  sums[1] += total[1];
  sums[2] += total[2] - total[0] - total[1];
  return i;
}
#endif

// Adds the blue, green and red bytes of count pixels to sums.
void SumChannels(const BYTE* p, int count, std::uint64_t sums[3]) {
  int i = 0;
#ifdef KP_KERNEL_X86
  if (kp::kernel::ActiveVectorLevel() == kp::kernel::VectorLevel::kAvx512) {
    i = SumChannelsWide(p, count, sums);
    p += 3 * static_cast<std::size_t>(i);
  }
#endif
#ifdef __SSE2__
  // Sixteen pixels are three vectors; in each, a mask keeps the bytes of one
  // channel and psadbw adds them up. Red is what remains of the total.
  const __m128i zero = _mm_setzero_si128();
  alignas(16) static const BYTE kMasks[2][3][16] = {{{255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255},
                                                     {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0},
                                                     {0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0}},
                                                    {{0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0},
                                                     {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255},
                                                     {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0}}};
  __m128i blue = zero, green = zero, all = zero;
  for (; i + 16 <= count; i += 16, p += 48) {
    for (int k = 0; k < 3; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const __m128i* m = reinterpret_cast<const __m128i*>(kMasks[0][k]);
      const __m128i* n = reinterpret_cast<const __m128i*>(kMasks[1][k]);
      blue = _mm_add_epi64(blue, _mm_sad_epu8(_mm_and_si128(v, *m), zero));
      green = _mm_add_epi64(green, _mm_sad_epu8(_mm_and_si128(v, *n), zero));
      all = _mm_add_epi64(all, _mm_sad_epu8(v, zero));
    }
  }
  alignas(16) std::uint64_t lanes[3][2];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), blue);
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), green);
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), all);
  const std::uint64_t vb = lanes[0][0] + lanes[0][1], vg = lanes[1][0] + lanes[1][1];
  sums[0] += vb;
  sums[1] += vg;
  sums[2] += lanes[2][0] + lanes[2][1] - vb - vg;
#endif
  std::uint64_t b = 0, g = 0, r = 0;
  for (; i < count; ++i, p += 3) {
    b += p[0];
    g += p[1];
    r += p[2];
  }
  sums[0] += b;
  sums[1] += g;
  sums[2] += r;
}

// Larger than the caches of most processors.
constexpr std::size_t kStreamedLayerBytes = std::size_t{8} << 20;

// What an aborted repaint leaves: the over layer equal to the source and a
// white current layer, so no half-repainted picture can be shown or saved.
bool Aborted(CKpImage& img) {
  std::memcpy(img.overPixels, img.srcPixels, img.LayerBytes());
  std::memset(img.pixels, 255, img.LayerBytes());
  return false;
}

}  // namespace

bool CKpImage::Repaint(const kp::PolygonRegion& region, RECT box, BYTE red, BYTE green, BYTE blue) {
  return RepaintFrom(srcPixels, region, box, red, green, blue);
}

bool CKpImage::RepaintFrom(const BYTE* source, const kp::PolygonRegion& region, RECT box, BYTE red, BYTE green,
                           BYTE blue) {
  const std::size_t stride = static_cast<std::size_t>(Stride());
  if (!source) {
    FreeLayer(overPixels);
    overPixels = AllocLayer();
    std::memset(LayerToOverwrite(*this, pixels), 255, LayerBytes());
    return true;
  }
  LayerToOverwrite(*this, srcPixels);
  LayerToOverwrite(*this, overPixels);
  LayerToOverwrite(*this, pixels);
  // The tint of layers far larger than the caches bypasses them: its
  // stores do not read the lines first, nor push out the rows to come.
  const bool stream = LayerBytes() >= kStreamedLayerBytes;
  // The source layer takes the given picture row by row while a pass has the
  // row at hand (the mean pass those it walks, the colour pass the others);
  // reading it once saves a pass over the layer.
  const bool copySource = source != srcPixels;
  const auto takeSource = [&](std::size_t begin, std::size_t end) {
    if (copySource) std::memcpy(srcPixels + begin, source + begin, end - begin);
  };
  const auto aborted = [&] {
    takeSource(0, LayerBytes());
    return Aborted(*this);
  };
  const Clip clip(*this, box);
  std::vector<kp::Span> spans;

  // Mean pass. Whole sums of bytes stay exact in a double in any order, so
  // each row is summed in integers first.
  double sB = 0, sG = 0, sR = 0;
  int n = 0;
  for (int row = clip.rowBegin; row < clip.rowEnd; ++row) {
    if (!kp::AbortableRowStep()) return aborted();
    takeSource(row * stride, (row + 1) * stride);
    std::uint64_t rowSums[3] = {0, 0, 0};
    ForRowSpans(region, clip, row, spans, [&](int x0, int x1) {
      SumChannels(source + row * stride + static_cast<std::size_t>(x0) * 3, x1 - x0, rowSums);
      n += x1 - x0;
    });
    sB += static_cast<double>(rowSums[0]);
    sG += static_cast<double>(rowSums[1]);
    sR += static_cast<double>(rowSums[2]);
  }
  // No pixel: nothing is recoloured and the means are never used.
  const double mB = n ? sB / n : 0, mG = n ? sG / n : 0, mR = n ? sR / n : 0;
  const kp::RepaintTint tint(red, green, blue, mB * 0.11 + mG * 0.59 + mR * 0.30);

  // Colour pass, with the copies of the source and the white fill of each
  // row done while the row is at hand.
  const bool anyRow = clip.rowBegin < clip.rowEnd;
  const std::size_t before = anyRow ? static_cast<std::size_t>(clip.rowBegin) * stride : LayerBytes();
  const std::size_t walked = anyRow ? static_cast<std::size_t>(clip.rowEnd) * stride : LayerBytes();
  takeSource(0, before);
  std::memcpy(overPixels, source, before);
  std::memset(pixels, 255, before);
  for (int row = clip.rowBegin; row < clip.rowEnd; ++row) {
    if (!kp::AbortableRowStep()) return aborted();
    const std::size_t line = row * stride;
    // Outside the spans: the source in the over layer, white in the current.
    std::size_t done = line;
    const auto plain = [&](std::size_t end) {
      std::memcpy(overPixels + done, source + done, end - done);
      std::memset(pixels + done, 255, end - done);
    };
    ForRowSpans(region, clip, row, spans, [&](int x0, int x1) {
      const std::size_t off = line + static_cast<std::size_t>(x0) * 3;
      plain(off);
      tint.Run(source + off, pixels + off, overPixels + off, x1 - x0, stream);
      done = line + static_cast<std::size_t>(x1) * 3;
    });
    plain(line + stride);
  }
  takeSource(walked, LayerBytes());
  std::memcpy(overPixels + walked, source + walked, LayerBytes() - walked);
  std::memset(pixels + walked, 255, LayerBytes() - walked);
  return true;
}

bool CKpImage::RepaintSolid(const kp::PolygonRegion& region, RECT box, BYTE red, BYTE green, BYTE blue) {
  const std::size_t stride = static_cast<std::size_t>(Stride());
  LayerToOverwrite(*this, overPixels);
  for (int row = 0; row < height; ++row) {
    BYTE* o = overPixels + row * stride;
    for (int x = 0; x < width; ++x, o += 3) {
      o[0] = blue;
      o[1] = green;
      o[2] = red;
    }
  }
  if (!srcPixels) {
    FreeLayer(pixels);
    pixels = AllocLayer();
    return true;
  }
  std::memcpy(LayerToOverwrite(*this, pixels), srcPixels, LayerBytes());
  const Clip clip(*this, box);
  std::vector<kp::Span> spans;
  for (int row = clip.rowBegin; row < clip.rowEnd; ++row) {
    if (!kp::AbortableRowStep()) return Aborted(*this);
    ForRowSpans(region, clip, row, spans, [&](int x0, int x1) {
      const std::size_t off = row * stride + static_cast<std::size_t>(x0) * 3;
      const BYTE* s = srcPixels + off;
      BYTE* d = pixels + off;
      BYTE* o = overPixels + off;
      for (int x = x0; x < x1; ++x, s += 3, d += 3, o += 3) {
        d[0] = blue;
        d[1] = green;
        d[2] = red;
        o[0] = s[0];
        o[1] = s[1];
        o[2] = s[2];
      }
    });
  }
  return true;
}
