#include <benchmark/benchmark.h>

#include "bench_support.h"

static void BM_Convolve5x5(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  static const short k[25] = {1, 2, 3, 2, 1, 2, 4, 6, 4, 2, 3, 6, 9, 6, 3, 2, 4, 6, 4, 2, 1, 2, 3, 2, 1};
  for (auto _ : state) img->Convolve(k, 5, 81);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_Convolve5x5)->Unit(benchmark::kMillisecond);
