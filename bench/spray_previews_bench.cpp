// The spray dialog's previews on the 1:1 crop of the 24-megapixel picture
// (117 x 124 pixels: static 1063 at the template's size), each at its mode's
// start parameters and at its heaviest, timed against the mode-0 spray
// preview of the same crop (interleaved, ratio = preview / anchor); and the
// spray-move preview on the picture zoomed to a 1470 x 980 screen area.
#include <memory>

#include "bench_support.h"
#include "effects/previews/preview_frame.h"
#include "effects/previews/spray_previews.h"

namespace {

constexpr int kCropW = 117, kCropH = 124;

// A static, so the picture is built once and shared by Crop and SprayMove.
CKpImage& Big() {
  static const std::unique_ptr<CKpImage> big = kpbench::BigPicture();
  return *big;
}

// The crop is placed from half the picture's width and height with the 117 x 124 size; the
// picture's own size is also passed.
kp::PreviewBuffer Crop() {
  return kp::ExtractPreviewCrop(Big(), kp::PreviewCropArea(Big().width / 2, Big().height / 2, kCropW, kCropH,
                                                           Big().width, Big().height));
}

// The crop is extracted once, outside timing, so both sides time only rendering. The anchor
// (mode-0 spray at 10) and the preview write into separate buffers.
void Time(benchmark::State& state, kp::SprayPreviewRenderer render, kp::SprayPreviewParams p) {
  const kp::PreviewBuffer crop = Crop();
  kp::PreviewBuffer anchor, out;
  kpbench::TimeAgainst(
      state, "spray", [&] { kp::RenderSprayModePreview(crop, anchor, {10}); }, "preview",
      [&] { render(crop, out, p); });
}

// Each use defines BM_<name>Start and BM_<name>Heaviest and registers both. At the call sites each
// P{...} sits in parentheses because the preprocessor does not treat braces as grouping: P{10, 0}
// would otherwise split into two macro arguments.
#define SPRAY_BENCH(name, render, start, heaviest)                                                    \
  void BM_##name##Start(benchmark::State& s) { Time(s, render, start); }                              \
  BENCHMARK(BM_##name##Start)->UseManualTime()->Unit(benchmark::kMillisecond);                        \
  void BM_##name##Heaviest(benchmark::State& s) { Time(s, render, heaviest); }                        \
  BENCHMARK(BM_##name##Heaviest)->UseManualTime()->Unit(benchmark::kMillisecond);

using P = kp::SprayPreviewParams;
// This Start case renders exactly what the anchor renders (mode-0 spray at 10), so its ratio
// checks the timing itself and should sit near 1.
SPRAY_BENCH(Spray, kp::RenderSprayModePreview, (P{10}), (P{300}))
SPRAY_BENCH(GlassCutGrid, kp::RenderGlassCutGridPreview, (P{10}), (P{300}))
SPRAY_BENCH(GlassBlock, kp::RenderGlassBlockPreview, (P{10}), (P{300}))
SPRAY_BENCH(SandPainting, kp::RenderSandPaintingPreview, (P{100}), (P{300}))
SPRAY_BENCH(SprayH, kp::RenderSprayHPreview, (P{10}), (P{300}))
SPRAY_BENCH(SprayV, kp::RenderSprayVPreview, (P{10}), (P{300}))
SPRAY_BENCH(RisingRight, kp::RenderSprayRisingRightPreview, (P{10}), (P{300}))
SPRAY_BENCH(RisingLeft, kp::RenderSprayRisingLeftPreview, (P{10}), (P{300}))
SPRAY_BENCH(Angle, kp::RenderSprayAnglePreview, (P{10, 0}), (P{300, 45}))
SPRAY_BENCH(LinesH, kp::RenderLinesHPreview, (P{10}), (P{2}))
SPRAY_BENCH(LinesV, kp::RenderLinesVPreview, (P{10}), (P{2}))
SPRAY_BENCH(OilPainting, kp::RenderOilPaintingPreview, (P{1, 10}), (P{5, 1}))
SPRAY_BENCH(RandomH, kp::RenderRandomHPreview, (P{10, 10}), (P{2, 50}))
SPRAY_BENCH(RandomV, kp::RenderRandomVPreview, (P{10, 10}), (P{2, 50}))
SPRAY_BENCH(CutGlassH, kp::RenderCutGlassHPreview, (P{10}), (P{300}))
SPRAY_BENCH(CutGlassV, kp::RenderCutGlassVPreview, (P{10}), (P{300}))
SPRAY_BENCH(NoiseColor, kp::RenderNoiseFullColorPreview, (P{50}), (P{255}))
SPRAY_BENCH(NoiseGray, kp::RenderNoiseFullGrayPreview, (P{50}), (P{255}))
SPRAY_BENCH(EdgeShaded, kp::RenderEdgeShadedPreview, (P{1, -50}), (P{1, -255}))
SPRAY_BENCH(EdgeGiven, kp::RenderEdgeGivenColorPreview, (P{1, 0, 0xFFFFFF}), (P{1, 0, 0}))
SPRAY_BENCH(SandWhite, kp::RenderSandPaintingWhiteBasePreview, (P{100, 0, 0xFF}), (P{300, 0, 0xFF}))
SPRAY_BENCH(SandBlack, kp::RenderSandPaintingBlackBasePreview, (P{100, 0, 0xFF}), (P{300, 0, 0xFF}))
SPRAY_BENCH(Pearl, kp::RenderPearlPreview, (P{10}), (P{300}))
SPRAY_BENCH(Haze, kp::RenderHazePreview, (P{10}), (P{300}))
SPRAY_BENCH(Dull, kp::RenderDullPreview, (P{10}), (P{300}))
SPRAY_BENCH(SoftGlow, kp::RenderSoftGlowPreview, (P{10}), (P{300}))
SPRAY_BENCH(SprayOutline, kp::RenderSprayOutlinePreview, (P{10, 10}), (P{300, 0}))
SPRAY_BENCH(EdgeColor, kp::RenderEdgeColorPreview, (P{10}), (P{255}))
SPRAY_BENCH(SprayWhite, kp::RenderSprayWhitePreview, (P{10}), (P{300}))

// The spray-move preview: direction 0 at the start radius, direction 5 at
// the largest, against the same picture's zoomed copy (the anchor).
void SprayMove(benchmark::State& state, kp::SprayMoveParams p) {
  // Scales the picture to 980 rows. For a picture 4000 rows high, s = 0.245.
  const float s = 980.0f / Big().height;
  const kp::PreviewBuffer zoomed = kp::MakePreviewThumbnail(Big(), s);
  // The radius shrinks with the picture; with s = 0.245, a radius of 300 gives 73.5, which the
  // cast truncates to 73.
  p.r = static_cast<int>(p.r * s);
  kp::PreviewBuffer out;
  // The anchor rebuilds the zoomed copy on every run, while the preview reuses the copy made once
  // above.
  kpbench::TimeAgainst(
      state, "zoom", [&] { benchmark::DoNotOptimize(kp::MakePreviewThumbnail(Big(), s)); }, "preview",
      [&] { kp::RenderSprayMovePreview(zoomed, out, p); });
}
// The Start and Heaviest cases share SprayMove; only their parameter sets differ.
void BM_SprayMoveStart(benchmark::State& s) { SprayMove(s, {0, 0, 0, 10}); }
BENCHMARK(BM_SprayMoveStart)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_SprayMoveHeaviest(benchmark::State& s) { SprayMove(s, {5, 3000, 2000, 300}); }
BENCHMARK(BM_SprayMoveHeaviest)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
