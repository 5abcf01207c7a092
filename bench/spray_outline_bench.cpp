#include <benchmark/benchmark.h>

#include "bench_support.h"

static void BM_SprayOutline(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    img->CopyPixelsToSrc();
    state.ResumeTiming();
    img->SprayOutline(300, 10);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_SprayOutline)->Unit(benchmark::kMillisecond);

static void BM_SprayWhite(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->SprayWhite(300);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_SprayWhite)->Unit(benchmark::kMillisecond);

static void BM_EdgeColor(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->EdgeColor(20);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_EdgeColor)->Unit(benchmark::kMillisecond);
