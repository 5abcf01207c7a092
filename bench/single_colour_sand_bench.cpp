#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "current_layer.h"

// The sand kernels read the current layer too, so it is restored between runs.
static void BM_SandPaintingWhiteBase(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    kpbench::RestorePixels(*img);
    state.ResumeTiming();
    img->SandPaintingWhiteBase(static_cast<int>(state.range(0)), 0x3080F0);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_SandPaintingWhiteBase)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

static void BM_SandPaintingBlackBase(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) img->SandPaintingBlackBase(100, 0x3080F0);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_SandPaintingBlackBase)->Unit(benchmark::kMillisecond);
