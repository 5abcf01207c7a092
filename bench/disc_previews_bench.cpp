// Preview renderers of the circle mosaic, beads and Japanese-paper dialogs on
// the 1:1 crop of the 24-megapixel picture (the preview statics' size at the
// templates' dialog units), each timed against the crop's extraction
// (interleaved; ratio = render / crop), at default and heaviest parameters.
#include "bench_support.h"
#include "effects/previews/disc_mosaic_previews.h"
#include "effects/previews/washi_previews.h"

namespace {

constexpr int kCircleW = 262, kCircleH = 324;  // 174 x 199 units
constexpr int kBeadsW = 269, kBeadsH = 306;    // 179 x 188 units
constexpr int kWashiW = 197, kWashiH = 151;    // 131 x 93 units

void Time(benchmark::State& state, int w, int h, const kpbench::PreviewRenderer& render) {
  const auto extract = [w, h] { return kpbench::BigPictureCrop(3000, 2000, w, h); };
  kpbench::TimeRenderOnCrop(state, extract(), extract, render);
}

void BM_CircleDefault(benchmark::State& s) {
  Time(s, kCircleW, kCircleH, [](auto& c, auto& o) { kp::RenderCircleMosaicPreview(c, o, {10, 0}); });
}
void BM_CircleRadius3Square50(benchmark::State& s) {
  Time(s, kCircleW, kCircleH, [](auto& c, auto& o) { kp::RenderCircleMosaicPreview(c, o, {3, 50}); });
}
void BM_CircleRadius100Square50(benchmark::State& s) {
  Time(s, kCircleW, kCircleH, [](auto& c, auto& o) { kp::RenderCircleMosaicPreview(c, o, {100, 50}); });
}
void BM_BeadsDefault(benchmark::State& s) {
  Time(s, kBeadsW, kBeadsH, [](auto& c, auto& o) { kp::RenderBeadsPreview(c, o, {10, 100, 10, 0, false}); });
}
void BM_BeadsDoubleRadius3Square50(benchmark::State& s) {
  Time(s, kBeadsW, kBeadsH, [](auto& c, auto& o) { kp::RenderBeadsPreview(c, o, {3, 255, 25.5, 50, true}); });
}
void BM_BeadsDoubleRadius100Square50(benchmark::State& s) {
  Time(s, kBeadsW, kBeadsH, [](auto& c, auto& o) { kp::RenderBeadsPreview(c, o, {100, 255, 25.5, 50, true}); });
}
// The 24-megapixel picture: roughness 2..600, start 60.
void BM_WashiDefault(benchmark::State& s) {
  Time(s, kWashiW, kWashiH, [](auto& c, auto& o) { kp::RenderWashiPreview(c, o, {3, 24, 60}); });
}
void BM_WashiRadius7Roughness600(benchmark::State& s) {
  Time(s, kWashiW, kWashiH, [](auto& c, auto& o) { kp::RenderWashiPreview(c, o, {7, 112, 600}); });
}

}  // namespace

BENCHMARK(BM_CircleDefault)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleRadius3Square50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CircleRadius100Square50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeadsDefault)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeadsDoubleRadius3Square50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeadsDoubleRadius100Square50)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WashiDefault)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WashiRadius7Roughness600)->UseManualTime()->Unit(benchmark::kMillisecond);
