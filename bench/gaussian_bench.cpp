#include "kernel_bench.h"
#include "ppm_picture.h"

// Both kernels leave their horizontal pass in srcPixels (and FineDetail an
// over layer): the command's starting state is put back between runs,
// untimed.
static void RunFromSource(benchmark::State& state, const std::function<void(CKpImage&)>& kernel) {
  auto img = kpbench::BigPicture();
  for (auto _ : state) {
    state.PauseTiming();
    kpbench::ResetSource(*img);
    img->FreeOver();
    state.ResumeTiming();
    kernel(*img);
  }
  state.SetItemsProcessed(state.iterations() * img->width * img->height);
}

static void BM_GaussBlur(benchmark::State& state) {
  const double sigma = static_cast<double>(state.range(0));
  RunFromSource(state, [sigma](CKpImage& img) { img.GaussBlur(sigma); });
}
BENCHMARK(BM_GaussBlur)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

static void BM_FineDetail(benchmark::State& state) {
  RunFromSource(state, [](CKpImage& img) { img.FineDetail(29, 1.0f); });
}
BENCHMARK(BM_FineDetail)->Unit(benchmark::kMillisecond);
