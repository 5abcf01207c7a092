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

BENCHMARK_CAPTURE(Run, SandPainting_100, [](CKpImage& i) { i.SandPainting(100); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SprayH_10, [](CKpImage& i) { i.SprayH(10); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SprayRisingRight_10, [](CKpImage& i) { i.SprayRisingRight(10); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SprayAngle_300_30, [](CKpImage& i) { i.SprayAngle(300, 30); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SprayMoveLeftToRight_10, [](CKpImage& i) { i.SprayMoveLeftToRight(10); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SprayMoveFromCenter_10, [](CKpImage& i) { i.SprayMoveFromCenter(10); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SprayMoveFromPoint_300, [](CKpImage& i) { i.SprayMoveFromPoint(300, 1000, 3000); })
    ->Unit(benchmark::kMillisecond);
