#include "current_layer.h"
#include "kernel_bench.h"

// Reads its own current layer: put back between runs (untimed).
static void BM_SprayOutline(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    kpbench::RestorePixels(*img);
    state.ResumeTiming();
    img->SprayOutline(300, 10);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_SprayOutline)->Unit(benchmark::kMillisecond);

static void BM_SprayWhite(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.SprayWhite(300); });
}
BENCHMARK(BM_SprayWhite)->Unit(benchmark::kMillisecond);

static void BM_EdgeColor(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.EdgeColor(20); });
}
BENCHMARK(BM_EdgeColor)->Unit(benchmark::kMillisecond);
