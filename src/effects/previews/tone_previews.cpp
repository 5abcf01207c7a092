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
    case 2: offsets(-3 * p.p3 + p.p1 + p.p2, -3 * p.p2 + p.p1 + p.p3, -3 * p.p1 + p.p2 + p.p3); break;
    case 3:
    case 6:
    case 7:
      EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
        kernel::YccShift(s, p.p1, p.p2, p.p3, kPreviewPi, d);
      });
      break;
    case 4: offsets(p.p3 - p.meanBlue, p.p2 - p.meanGreen, p.p1 - p.meanRed); break;
    case 5: {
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
      map[c] = ToByte(static_cast<float>(c - p.minValue) * (255.0f / static_cast<float>(p.maxValue - p.minValue)));
    }
  }
  const int only = p.channel == 0 ? -1 : 3 - p.channel;  // red is byte 2
  EachPixel(crop, out, [&](const std::uint8_t* s, std::uint8_t* d) {
    for (int c = 0; c < 3; ++c)
      if (only < 0 || c == only) d[c] = map[s[c]];
  });
}

void RenderExtremePreview(const PreviewBuffer& crop, PreviewBuffer& out, const ExtremeParams& p) {
  if (p.shape < 0 || p.shape > 8 || crop.Empty()) return;
  const int w = crop.width, h = crop.height;
  const int r = static_cast<int>(std::min<long long>(std::max(p.radius, 0), static_cast<long long>(w) + h));
  const std::vector<kernel::Span> spans = kernel::ShapeSpans(r, p.shape, w, h);
  const std::uint8_t start = p.maximum ? 0 : 255;
  if (out.width != w || out.height != h) out = crop;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t acc[3] = {start, start, start};
      for (const kernel::Span& s : spans) {
        const int sy = y - s.j;  // spans count rows up, the crop rows down
        if (sy < 0 || sy >= h) continue;
        const int from = std::max(0, x + s.centre - s.half), to = std::min(w - 1, x + s.centre + s.half);
        for (int sx = from; sx <= to; ++sx) {
          const std::uint8_t* q = crop.Pixel(sx, sy);
          for (int c = 0; c < 3; ++c) acc[c] = p.maximum ? std::max(acc[c], q[c]) : std::min(acc[c], q[c]);
        }
      }
      std::uint8_t* d = out.Pixel(x, y);
      d[0] = acc[0], d[1] = acc[1], d[2] = acc[2];
    }
}

std::array<int, 256> HistogramColumnTops(const int* red, const int* green, const int* blue, int channel,
                                         int fieldHeight) {
  std::array<int, 256> tops;
  tops.fill(fieldHeight);
  if (channel < 0 || channel > 3 || !red || !green || !blue) return tops;
  const auto sum = [&](int i) { return static_cast<long long>(red[i]) + green[i] + blue[i]; };
  long long max = 0;
  for (int i = 1; i <= 254; ++i) max = std::max(max, sum(i));
  const float fmax = static_cast<float>(max);
  const float h = static_cast<float>(fieldHeight);
  for (int i = 0; i < 256; ++i) {
    const long long count = channel == 1 ? red[i] : channel == 2 ? green[i] : channel == 3 ? blue[i] : sum(i);
    if (max == 0) {
      tops[i] = 0;
      continue;
    }
    const float y = h - static_cast<float>(count) / fmax * h;
    tops[i] = y < 0 ? 0 : static_cast<int>(y);
  }
  return tops;
}

}  // namespace kp
