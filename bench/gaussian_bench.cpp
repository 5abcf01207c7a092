#include "kernel_bench.h"

// Both kernels leave their horizontal pass in srcPixels (and FineDetail an
// over layer), so every run starts afresh.
static void BM_GaussBlur(benchmark::State& state) {
  const double sigma = static_cast<double>(state.range(0));
  kpbench::RunKernelFromStart(state, [sigma](CKpImage& img) { img.GaussBlur(sigma); });
}
BENCHMARK(BM_GaussBlur)->Arg(5)->Arg(30)->Unit(benchmark::kMillisecond);

static void BM_FineDetail(benchmark::State& state) {
  kpbench::RunKernelFromStart(state, [](CKpImage& img) { img.FineDetail(29, 1.0f); });
}
BENCHMARK(BM_FineDetail)->Unit(benchmark::kMillisecond);
