#include <benchmark/benchmark.h>

#include "bench_support.h"

static void BM_BrightPileRampRight(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->BrightPileRampRight(100, 25.5, 1, 1);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_BrightPileRampRight)->Unit(benchmark::kMillisecond);

// Tiles down the columns: the strided walk is the slow one.
static void BM_BrightPileRampDown(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->BrightPileRampDown(100, 25.5, 1, 0);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_BrightPileRampDown)->Unit(benchmark::kMillisecond);
