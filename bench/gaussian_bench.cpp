#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "ppm_picture.h"

static void BM_GaussBlur(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  const double sigma = static_cast<double>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    kpbench::ResetSource(*img);
    state.ResumeTiming();
    img->GaussBlur(sigma);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_GaussBlur)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

static void BM_FineDetail(benchmark::State& state) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    kpbench::ResetSource(*img);
    img->FreeOver();
    state.ResumeTiming();
    img->FineDetail(29, 1.0f);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}
BENCHMARK(BM_FineDetail)->Unit(benchmark::kMillisecond);
