#include "kernel_bench.h"

static void BM_BrightPileRampRight(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.BrightPileRampRight(100, 25.5, 1, 1); });
}
BENCHMARK(BM_BrightPileRampRight)->Unit(benchmark::kMillisecond);

// Tiles down the columns: the strided walk is the slow one.
static void BM_BrightPileRampDown(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.BrightPileRampDown(100, 25.5, 1, 0); });
}
BENCHMARK(BM_BrightPileRampDown)->Unit(benchmark::kMillisecond);
