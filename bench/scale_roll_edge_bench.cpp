#include <benchmark/benchmark.h>

#include <functional>

#include "bench_support.h"

namespace {

void Run(benchmark::State& state, const std::function<void(CKpImage&)>& kernel) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) kernel(*img);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}

// The size-changing kernels get a fresh 24-megapixel picture each time.
void RunResize(benchmark::State& state, const std::function<void(CKpImage&)>& kernel) {
  for (auto _ : state) {
    state.PauseTiming();
    auto img = kpbench::BigPicture();
    state.ResumeTiming();
    kernel(*img);
    state.PauseTiming();
    img.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kpbench::kBigWidth * kpbench::kBigHeight);
}

}  // namespace

BENCHMARK_CAPTURE(RunResize, ScaleBilinear_half, [](CKpImage& i) { i.ScaleBilinear(3000, 2000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResize, ScaleBilinear_same, [](CKpImage& i) { i.ScaleBilinear(6000, 4000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResize, ScaleNearest_same, [](CKpImage& i) { i.ScaleNearest(6000, 4000); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResize, SmoothReduce_half, [](CKpImage& i) { i.SmoothReduce(3000, 2000, 0xFFFFFF); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResize, SmoothReduce_tenth, [](CKpImage& i) { i.SmoothReduce(600, 400, 0xFFFFFF); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResize, RollH, [](CKpImage& i) { i.RollH(-0.05, 1000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunResize, RollV, [](CKpImage& i) { i.RollV(-0.05, 1000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, NoiseFullColor_50, [](CKpImage& i) { i.NoiseFullColor(50); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, NoiseFullGray_50, [](CKpImage& i) { i.NoiseFullGray(50); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, EdgeWhiteBase, [](CKpImage& i) { i.EdgeWhiteBase(); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, EdgeShaded_1_m50, [](CKpImage& i) { i.EdgeShaded(1, -50); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, EdgeGivenColor_1, [](CKpImage& i) { i.EdgeGivenColor(1, 0xFFFFFF); })
    ->Unit(benchmark::kMillisecond);
