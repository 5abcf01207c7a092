// The per-pixel steps run on the crop kept by the frame, never on pixels read
// back from the screen. The levels and the contrast divide in exact integer
// arithmetic: the quotient-first floating form truncates white to 254 at some
// levels, and a crop under the border must come out entirely white.
#include "effects/previews/sketch_previews.h"

#include <algorithm>
#include <utility>

#include "effects/previews/sketch_filters.h"

namespace kp {

namespace {

// The width of the white frame on each side. A crop of 20 pixels or fewer on a side lies wholly
// inside it.
constexpr int kBorder = 10;
// The single-precision 1/255 of the blend.
constexpr double kInv255 = static_cast<double>(0.0039215689f);

// True within kBorder pixels of any edge. For example, with width 100, x = 90 is in the border
// because 90 >= 100 - 10, while x = 89 is not.
bool InBorder(const PreviewBuffer& b, int x, int y) {
  return x < kBorder || y < kBorder || x >= b.width - kBorder || y >= b.height - kBorder;
}

void SetWhite(std::uint8_t* p) { p[0] = p[1] = p[2] = 255; }

std::uint8_t Clamp255(long long v) { return static_cast<std::uint8_t>(std::clamp<long long>(v, 0, 255)); }

// (v - low) x 255 / span, truncated and clamped.
std::uint8_t Stretch(int v, int low, int span) {
  // The product is taken in long long. A value at or below low gives 0. The span must be positive:
  // SketchLevels passes at least 1 and SketchContrast at least 55.
  const long long num = static_cast<long long>(v - low) * 255;
  return num <= 0 ? 0 : Clamp255(num / span);
}

PreviewKernel PressureKernel(int p) {
  // The third field is 6 - p, which equals the sum of the weights (14 - p minus the eight -1s).
  // With p = 2 the centre is 12 and the field is 4. The caller passes only p in 1..5, so the field
  // stays at least 1.
  PreviewKernel k{std::vector<std::int16_t>(9, -1), 3, 6 - p};
  k.weights[4] = static_cast<std::int16_t>(14 - p);
  return k;
}

}  // namespace

double SketchLuminance(const std::uint8_t* bgr) { return 0.30 * bgr[2] + 0.11 * bgr[0] + 0.59 * bgr[1]; }

void SketchBlend(const PreviewBuffer& raw, const PreviewBuffer& edges, PreviewBuffer& out, bool border) {
  // Copying raw first means a size mismatch returns raw unchanged.
  out = raw;
  if (edges.width != raw.width || edges.height != raw.height) return;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* o = out.Pixel(x, y);
      // Border pixels skip the blend entirely.
      if (border && InBorder(out, x, y)) {
        SetWhite(o);
        continue;
      }
      const double lum = SketchLuminance(edges.Pixel(x, y));
      const std::uint8_t* c = raw.Pixel(x, y);
      for (int ch = 0; ch < 3; ++ch)
        o[ch] = Clamp255(static_cast<long long>((c[ch] * (255.0 - lum) + 255.0 * lum) * kInv255));
    }
}

void SketchLevels(const PreviewBuffer& in, PreviewBuffer& out, int d, bool grey) {
  // This keeps the span 255 - d at least 1.
  d = std::clamp(d, 0, 254);
  out = in;
  // Walks the bytes as consecutive triplets without using Pixel().
  for (std::size_t i = 0; i + 2 < out.bytes.size(); i += 3) {
    std::uint8_t* p = out.bytes.data() + i;
    for (int ch = 0; ch < 3; ++ch) p[ch] = Stretch(p[ch], d, 255 - d);
    // Grey takes the truncated luminance of the already stretched channels.
    if (grey) p[0] = p[1] = p[2] = Clamp255(static_cast<long long>(SketchLuminance(p)));
  }
}

void SketchThreshold(const PreviewBuffer& in, PreviewBuffer& out, int d) {
  out = in;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.Pixel(x, y);
      // d is not clamped. A luminance exactly equal to d gives black.
      const std::uint8_t v = InBorder(out, x, y) || SketchLuminance(p) > d ? 255 : 0;
      p[0] = p[1] = p[2] = v;
    }
}

void SketchContrast(const PreviewBuffer& in, PreviewBuffer& out, int t) {
  // This keeps the span 255 - 2t at least 55.
  t = std::clamp(t, 0, 100);
  out = in;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.Pixel(x, y);
      if (InBorder(out, x, y)) {
        SetWhite(p);
        continue;
      }
      // With t = 50 the span is 155. v = 50 gives 0, v = 205 gives 255, and v = 128 gives 78 x 255
      // / 155 = 128.
      for (int ch = 0; ch < 3; ++ch) p[ch] = Stretch(p[ch], t, 255 - 2 * t);
    }
}

void RenderSketchPreview(const PreviewBuffer& crop, PreviewBuffer& out, const SketchParams& params) {
  out = crop;
  // out already holds the crop, so an empty crop or a mode outside 0..9 returns the crop itself.
  if (crop.Empty() || params.mode < kSketchColourInk || params.mode > kSketchConte) return;
  const int mode = params.mode;
  PreviewBuffer m = crop;
  PreviewBuffer tmp;
  // Each step writes m into tmp and then swaps, so m always holds the latest stage.
  const auto step = [&](auto&& f) {
    f(m, tmp);
    std::swap(m, tmp);
  };
  const bool ink = mode <= kSketchBlackInk;
  if (ink) {
    // A vagueness outside 1..5 skips the blur.
    if (params.vagueness >= 1 && params.vagueness <= 5)
      step([&](const PreviewBuffer& a, PreviewBuffer& b) {
        ConvolvePreviewRepeated(a, b, {PyramidPreviewKernel(), params.vagueness});
      });
    step([&](const PreviewBuffer& a, PreviewBuffer& b) {
      RenderMetalPreview(a, b, {80 - params.brightness, mode == kSketchInkWash});
    });
  }
  // When no kernel comes back, the edge stage is skipped and m passes on unchanged.
  if (const auto kernel = BuildDirectionalKernel(params.direction, params.sensitivity, params.strength))
    step([&](const PreviewBuffer& a, PreviewBuffer& b) { ConvolveInvertedPreview(a, b, *kernel); });

  switch (mode) {
    case kSketchColourInk:
    case kSketchInkWash:
      // The finishing step writes straight into out, replacing the copy of the crop.
      SketchContrast(m, out, params.crispness);
      return;
    case kSketchBlackInk:
      SketchThreshold(m, out, params.crispness);
      return;
    case kSketchTrace:
      SketchBlend(crop, m, out, true);
      return;
    default:
      break;
  }
  // Modes 4..9 lay the original crop under the current lines.
  step([&](const PreviewBuffer& a, PreviewBuffer& b) { SketchBlend(crop, a, b, true); });
  // Modes 4..6 sharpen with the pressure kernel, while 7..9 scatter with vagueness as the radius.
  if (mode <= kSketchPen) {
    if (params.vagueness >= 1 && params.vagueness <= 5)
      step([&](const PreviewBuffer& a, PreviewBuffer& b) { ConvolvePreview(a, b, PressureKernel(params.vagueness)); });
  } else {
    step([&](const PreviewBuffer& a, PreviewBuffer& b) { RenderSprayPreview(a, b, {params.vagueness}); });
  }
  switch (mode) {
    case kSketchColourPencil:
    case kSketchPastel:
      SketchLevels(m, out, params.brightness, false);
      break;
    case kSketchPencil:
    case kSketchCharcoal:
      SketchLevels(m, out, params.brightness, true);
      break;
    default:
      // Pen and Conte end in a threshold at brightness.
      SketchThreshold(m, out, params.brightness);
      break;
  }
}

}  // namespace kp
