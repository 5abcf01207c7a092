#include <benchmark/benchmark.h>

#include "bench_support.h"

static void BM_MedianFilter(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) img->MedianFilter(radius, 128.0);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_MedianFilter)->Arg(2)->Arg(13)->Unit(benchmark::kMillisecond);

static void BM_RemoveNoiseMedian(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) img->RemoveNoiseMedian(radius, 1.0);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_RemoveNoiseMedian)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

static void BM_AdjustYcc(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->AdjustYcc(0, 25, 0);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_AdjustYcc)->Unit(benchmark::kMillisecond);
