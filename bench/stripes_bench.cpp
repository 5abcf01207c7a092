#include <benchmark/benchmark.h>

#include "bench_support.h"

static void BM_ColorDensityMid(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->ColorDensityMid(0x3080F0);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_ColorDensityMid)->Unit(benchmark::kMillisecond);

static void BM_FlipHalfHV(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->FlipHalfHV();
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_FlipHalfHV)->Unit(benchmark::kMillisecond);
