/*
 * Implements the tone dialogs' preview renderers and the histogram graph's column heights. Most
 * renderers pass a per-pixel or per-channel lambda to EachPixel, which first makes `out` the
 * crop's size. A renderer that returns early, or meets an unknown mode, leaves `out` untouched.
 * The brightness extreme has two versions sharing SetUpExtreme: a direct span-by-span scan, and a
 * faster one that builds nested windows of growing half-width per source row and reuses them for
 * every span. Channels are in blue, green, red byte order throughout.
 */
#include "effects/previews/tone_previews.h"

#include <algorithm>
#include <cmath>

#include "effects/kernels/extreme_shapes.h"
#include "effects/kernels/kernel_pixels.h"
#include "effects/kernels/tone_formulas.h"
#include "platform/numeric.h"

namespace kp {

namespace {

// Applies f(source pixel, result pixel) over the crop.
template <class F>
void EachPixel(const PreviewBuffer& crop, PreviewBuffer& out, F&& f) {
  // A mismatched `out` is replaced by the crop so that Pixel stays in range. Channels that f
  // leaves unwritten then hold the crop's values.
  if (out.width != crop.width || out.height != crop.height) out = crop;
  for (int y = 0; y < crop.height; ++y)
    for (int x = 0; x < crop.width; ++x) f(crop.Pixel(x, y), out.Pixel(x, y));
}

template <class Map>
void EachChannel(const PreviewBuffer& crop, PreviewBuffer& out, Map&& map) {
  EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c) d[c] = map(s[c]);
  });
}

// The value of pi the preview's hue arithmetic uses (the kernel's differs in
// the later digits).
constexpr double kPreviewPi = 3.141592654;

}  // namespace

void RenderColorAdjustPreview(const PreviewBuffer& crop, PreviewBuffer& out, const ColorAdjustParams& p) {
  // Offsets per channel in blue, green, red order.
  const auto offsets = [&](int blue, int green, int red) {
    EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
      d[0] = ClampByte(s[0] + blue);
      d[1] = ClampByte(s[1] + green);
      d[2] = ClampByte(s[2] + red);
    });
  };
  switch (p.mode) {
    case 1: offsets(p.p3, p.p2, p.p1); break;
    // Mode 2 pushes each channel against the other two. With p1 10 and p2, p3 0, red gets -30
    // while green and blue each get +10.
    case 2: offsets(-3 * p.p3 + p.p1 + p.p2, -3 * p.p2 + p.p1 + p.p3, -3 * p.p1 + p.p2 + p.p3); break;
    case 3:
    case 6:
    case 7:
      EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
        kernel::YccShift(s, p.p1, p.p2, p.p3, kPreviewPi, d);
      });
      break;
    // Mode 4 moves each channel by the gap between its parameter and the picture's mean. A red
    // parameter of 128 with a mean red of 100 adds 28 to every red byte.
    case 4: offsets(p.p3 - p.meanBlue, p.p2 - p.meanGreen, p.p1 - p.meanRed); break;
    case 5: {
      // Mode 5 builds one table per channel from a tenth of its parameter. The order is p3, p2,
      // p1, matching the blue, green, red byte order.
      const kernel::ToneTable map[3] = {kernel::GammaTable(p.p3 * 0.1), kernel::GammaTable(p.p2 * 0.1),
                                        kernel::GammaTable(p.p1 * 0.1)};
      EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
        for (int c = 0; c < 3; ++c) d[c] = map[c][s[c]];
      });
      break;
    }
    default: break;
  }
}

void RenderTonePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ToneParams& p) {
  const int v = p.value;
  switch (p.mode) {
    case 1: {
      if (v == 0) return;
      // The preview scales in single precision; the kernel's level mapping
      // works in double and can differ by one.
      const float factor = 255.0f / static_cast<float>(255 - v - v);
      EachChannel(crop, out, [&](int c) { return ToByte(static_cast<float>(c - v) * factor); });
      break;
    }
    case 2:
      if (v == 0) return;
      EachChannel(crop, out, [&](int c) { return ClampByte(c + v); });
      break;
    case 3: {
      // No level at all leaves nothing to map to.
      if (v < 1) return;
      const kernel::ToneTable map = kernel::PosterizeTable(v);
      EachChannel(crop, out, [&](int c) { return map[c]; });
      break;
    }
    case 4:
      EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
        // White where v is below the kernel's luma of the pixel, black otherwise, written to all
        // three bytes.
        d[0] = d[1] = d[2] = v < kernel::LumaBlueGreenFirst(s) ? 255 : 0;
      });
      break;
    default: break;
  }
}

void RenderHistogramPreview(const PreviewBuffer& crop, PreviewBuffer& out, const HistogramParams& p) {
  if (p.channel < 0 || p.channel > 3) return;
  kernel::ToneTable map{};
  for (int c = 0; c < 256; ++c) {
    if (p.minValue == p.maxValue) {
      // An empty input range is a threshold at the minimum.
      map[c] = c > p.minValue ? 255 : 0;
    } else {
      // Linear stretch from [min, max] onto 0..255: with min 50 and max 150, 100 maps to 127.
      // Values outside the range land outside 0..255 before ToByte, and min above max reverses the
      // ramp.
      map[c] = ToByte(static_cast<float>(c - p.minValue) * (255.0f / static_cast<float>(p.maxValue - p.minValue)));
    }
  }
  const int only = p.channel == 0 ? -1 : 3 - p.channel;  // red is byte 2
  // Channels that are not selected keep what `out` already held.
  EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c)
      if (only < 0 || c == only) d[c] = map[s[c]];
  });
}

namespace {

// Setup shared by both extreme renderers. The accumulator start is 0 for a maximum and 255 for a
// minimum, so the first Pick always takes the sample.
struct ExtremeSetup {
  int w = 0, h = 0;
  std::vector<kernel::Span> spans;
  std::uint8_t start = 0;
};

bool SetUpExtreme(const PreviewBuffer& crop, PreviewBuffer& out, const ExtremeParams& p, ExtremeSetup& e) {
  if (p.shape < 0 || p.shape > 8 || crop.Empty()) return false;
  e.w = crop.width;
  e.h = crop.height;
  // Holds the radius to 0..w + h. A larger radius could add no offset that lands inside the crop,
  // and this bound keeps the span list from growing with huge radii.
  const int r = static_cast<int>(std::min<long long>(std::max(p.radius, 0), static_cast<long long>(e.w) + e.h));
  e.spans = kernel::ShapeSpans(r, p.shape, e.w, e.h);
  e.start = p.maximum ? 0 : 255;
  if (out.width != e.w || out.height != e.h) out = crop;
  return true;
}

inline std::uint8_t Pick(bool maximum, std::uint8_t a, std::uint8_t b) {
  return maximum ? std::max(a, b) : std::min(a, b);
}

}  // namespace

void RenderExtremePreviewReference(const PreviewBuffer& crop, PreviewBuffer& out, const ExtremeParams& p) {
  ExtremeSetup e;
  if (!SetUpExtreme(crop, out, p, e)) return;
  for (int y = 0; y < e.h; ++y)
    for (int x = 0; x < e.w; ++x) {
      std::uint8_t acc[3] = {e.start, e.start, e.start};
      for (const kernel::Span& s : e.spans) {
        const int sy = y - s.j;  // spans count rows up, the crop rows down
        if (sy < 0 || sy >= e.h) continue;
        // A span is a run of 2 * half + 1 columns centred on x + centre, clipped to the crop's
        // columns.
        const int from = std::max(0, x + s.centre - s.half), to = std::min(e.w - 1, x + s.centre + s.half);
        for (int sx = from; sx <= to; ++sx) {
          const std::uint8_t* q = crop.Pixel(sx, sy);
          for (int c = 0; c < 3; ++c) acc[c] = Pick(p.maximum, acc[c], q[c]);
        }
      }
      std::uint8_t* d = out.Pixel(x, y);
      d[0] = acc[0], d[1] = acc[1], d[2] = acc[2];
    }
}

void RenderExtremePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ExtremeParams& p) {
  ExtremeSetup e;
  if (!SetUpExtreme(crop, out, p, e)) return;
  const int n = 3 * e.w;
  int maxHalf = 0;
  for (const kernel::Span& s : e.spans) maxHalf = std::max(maxHalf, s.half);
  // One packed result row of 3 * w bytes for each crop row, each byte starting at e.start.
  std::vector<std::uint8_t> acc(static_cast<std::size_t>(n) * static_cast<std::size_t>(e.h), e.start);
  // Per source row, the extreme over columns x - k .. x + k (clipped) for
  // every k up to the widest run, each from the one before.
  std::vector<std::uint8_t> windows(static_cast<std::size_t>(n) * static_cast<std::size_t>(maxHalf + 1));
  for (int sy = 0; sy < e.h; ++sy) {
    const std::uint8_t* row = crop.Pixel(0, sy);
    std::copy(row, row + n, windows.begin());
    // Window k extends window k - 1 by the two columns k away, so it covers x - k .. x + k. At x 0
    // with k 2 it covers columns 0..2 only.
    for (int k = 1; k <= maxHalf; ++k) {
      const std::uint8_t* prev = windows.data() + static_cast<std::size_t>(k - 1) * n;
      std::uint8_t* cur = windows.data() + static_cast<std::size_t>(k) * n;
      for (int x = 0; x < e.w; ++x)
        for (int c = 0; c < 3; ++c) {
          std::uint8_t v = prev[3 * x + c];
          if (x - k >= 0) v = Pick(p.maximum, v, row[3 * (x - k) + c]);
          if (x + k < e.w) v = Pick(p.maximum, v, row[3 * (x + k) + c]);
          cur[3 * x + c] = v;
        }
    }
    // The loop is inverted here: each source row is pushed to every output row whose span reads
    // it, instead of each output row gathering its spans.
    for (const kernel::Span& s : e.spans) {
      const int y = sy + s.j;  // the output row that reads this source row
      if (y < 0 || y >= e.h) continue;
      const std::uint8_t* win = windows.data() + static_cast<std::size_t>(s.half) * n;
      std::uint8_t* a = acc.data() + static_cast<std::size_t>(y) * n;
      // Columns whose run centre x + centre lies inside the crop.
      const int from = std::max(0, -s.centre), to = std::min(e.w, e.w - s.centre);
      // t runs over bytes, and win is read at the run's centre column, 3 * centre bytes away. This
      // gives the same result as the reference scan.
      for (int t = 3 * from; t < 3 * to; ++t) a[t] = Pick(p.maximum, a[t], win[t + 3 * s.centre]);
    }
  }
  std::copy(acc.begin(), acc.end(), out.bytes.begin());
}

std::array<int, 256> HistogramColumnTops(const int* red, const int* green, const int* blue, int channel,
                                         int fieldHeight) {
  std::array<int, 256> tops;
  tops.fill(fieldHeight);
  if (channel < 0 || channel > 3 || !red || !green || !blue) return tops;
  const auto sum = [&](int i) { return static_cast<long long>(red[i]) + green[i] + blue[i]; };
  long long max = 0;
  // The scale comes from values 1..254 only, so counts at 0 and 255 can exceed it. Their y then
  // goes negative and is held at 0.
  for (int i = 1; i <= 254; ++i) max = std::max(max, sum(i));
  const float fmax = static_cast<float>(max);
  const float h = static_cast<float>(fieldHeight);
  for (int i = 0; i < 256; ++i) {
    const long long count = channel == 1 ? red[i] : channel == 2 ? green[i] : channel == 3 ? blue[i] : sum(i);
    if (max == 0) {
      tops[i] = 0;
      continue;
    }
    // For a field 100 high and a count of half the maximum, y is 50.
    const float y = h - static_cast<float>(count) / fmax * h;
    tops[i] = y < 0 ? 0 : static_cast<int>(y);
  }
  return tops;
}

}  // namespace kp
