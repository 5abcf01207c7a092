#include <benchmark/benchmark.h>

#include "bench_support.h"

static void BM_ReducedWoven(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  const int divisor = static_cast<int>(state.range(0));
  for (auto _ : state) img->ReducedWoven(divisor);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_ReducedWoven)->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond);

static void BM_ReducedKaleidoscope(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->ReducedKaleidoscope(7);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_ReducedKaleidoscope)->Unit(benchmark::kMillisecond);
