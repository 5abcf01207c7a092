#include <benchmark/benchmark.h>

#include "bench_support.h"

static void BM_FadeOutRight(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->FadeOutRight(0x3080F0, 0.4);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_FadeOutRight)->Unit(benchmark::kMillisecond);

static void BM_FadeOutUp(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->FadeOutUp(0x3080F0, 0.4);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_FadeOutUp)->Unit(benchmark::kMillisecond);

static void BM_FadeOutCircle(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->FadeOutCircle(0x3080F0, img->width / 2, img->height / 2, 1.0);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_FadeOutCircle)->Unit(benchmark::kMillisecond);
