// Preview renderers of the pile, liquid and painting dialogs on the 1:1 crop
// of the 24-megapixel picture (the preview statics' size at the templates'
// dialog units), each timed against a copy of the crop (interleaved; ratio =
// preview / copy), at default and heaviest parameters.
#include "bench_support.h"
#include "effects/previews/liquid_previews.h"
#include "effects/previews/painting_previews.h"
#include "effects/previews/pile_previews.h"

namespace {

constexpr int kPileW = 227, kPileH = 268;      // 151 x 165 units
constexpr int kLiquidW = 201, kLiquidH = 174;  // 134 x 107 units
constexpr int kPaintW = 197, kPaintH = 161;    // 131 x 99 units

template <class Render>
void Time(benchmark::State& state, int w, int h, Render render) {
  const kp::PreviewBuffer crop = kpbench::BigPictureCrop(3000, 2000, w, h);
  kp::PreviewBuffer out, copy;
  kpbench::TimeAgainst(
      state, "copy", [&] { copy = crop; }, "preview",
      [&] {
        out = crop;
        render(crop, out);
      });
}

void BM_PileDefault(benchmark::State& s) {
  Time(s, kPileW, kPileH, [](auto& c, auto& o) { kp::RenderPilePreview(c, o, {}); });
}
void BM_PileLongest(benchmark::State& s) {
  Time(s, kPileW, kPileH,
       [](auto& c, auto& o) { kp::RenderPilePreview(c, o, {kp::PileRamp::Up, true, 100, 25.5, 1, 1}); });
}
void BM_MoltenMetalOnePass(benchmark::State& s) {
  Time(s, kLiquidW, kLiquidH, [](auto& c, auto& o) { kp::RenderMoltenMetalPreview(c, o, {1, 70, true}); });
}
void BM_MoltenMetalFivePasses(benchmark::State& s) {
  Time(s, kLiquidW, kLiquidH, [](auto& c, auto& o) { kp::RenderMoltenMetalPreview(c, o, {5, 10, false}); });
}
void BM_Illustration(benchmark::State& s) {
  Time(s, kLiquidW, kLiquidH, [](auto& c, auto& o) { kp::RenderIllustrationPreview(c, o, {50, 31}); });
}
void BM_PaintingDefault(benchmark::State& s) {
  Time(s, kPaintW, kPaintH, [](auto& c, auto& o) { kp::RenderPaintingPreview(c, o, {3, 24}); });
}
void BM_PaintingRadius7(benchmark::State& s) {
  Time(s, kPaintW, kPaintH, [](auto& c, auto& o) { kp::RenderPaintingPreview(c, o, {7, 112}); });
}

}  // namespace

BENCHMARK(BM_PileDefault)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PileLongest)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoltenMetalOnePass)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoltenMetalFivePasses)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Illustration)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintingDefault)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintingRadius7)->UseManualTime()->Unit(benchmark::kMillisecond);
