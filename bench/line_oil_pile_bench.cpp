#include <benchmark/benchmark.h>

#include <functional>

#include "bench_support.h"

namespace {

void Run(benchmark::State& state, const std::function<void(CKpImage&)>& kernel) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) kernel(*img);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}

}  // namespace

// The dialog offers radius 1..5 and coarseness 1..50.
BENCHMARK_CAPTURE(Run, OilPainting_5_10, [](CKpImage& i) { i.OilPainting(5, 10); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, OilPainting_5_1, [](CKpImage& i) { i.OilPainting(5, 1); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, OilPainting_1_10, [](CKpImage& i) { i.OilPainting(1, 10); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, LinesH_10_1, [](CKpImage& i) { i.LinesH(10, 1); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, LinesV_10_1, [](CKpImage& i) { i.LinesV(10, 1); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, PileRampRight_10_10, [](CKpImage& i) { i.PileRampRight(10, 1.0, 10, 1); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, PileRampDown_10_10, [](CKpImage& i) { i.PileRampDown(10, 1.0, 10, 0); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, CutGlassH_20, [](CKpImage& i) { i.CutGlassH(20); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, CutGlassV_20, [](CKpImage& i) { i.CutGlassV(20); })->Unit(benchmark::kMillisecond);
