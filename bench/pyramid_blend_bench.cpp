#include <benchmark/benchmark.h>

#include "bench_support.h"

// Six in-place 11 x 11 convolutions of the whole picture dominate.
static void BM_Pearl(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->Pearl(20);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_Pearl)->Unit(benchmark::kMillisecond)->Iterations(1);
