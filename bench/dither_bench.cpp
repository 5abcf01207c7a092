#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "current_layer.h"
#include "effects/kernels/dither_matrix.h"

// The diffusions read what they wrote, so the current layer is restored
// from the source between runs.
static void BM_PrintDuoThree(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    kpbench::RestorePixels(*img);
    state.ResumeTiming();
    img->PrintDuoThree(0x102030, 0xF0E0D0);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_PrintDuoThree)->Unit(benchmark::kMillisecond);

static void BM_PrintMonoDiffusion(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    kpbench::RestorePixels(*img);
    state.ResumeTiming();
    img->PrintMonoDiffusion(0x102030);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_PrintMonoDiffusion)->Unit(benchmark::kMillisecond);

static void BM_PrintMonoOrdered(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  const auto bayer = kp::kernel::BayerMatrix4x4();
  for (auto _ : state) img->PrintMonoOrdered(bayer.data(), 4, 0x102030);
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_PrintMonoOrdered)->Unit(benchmark::kMillisecond);
