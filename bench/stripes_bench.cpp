/*
 * Times ColorDensityMid, with one fixed colour argument, and FlipHalfHV through the shared kernel
 * runner, each reported in milliseconds.
 */
#include "kernel_bench.h"

static void BM_ColorDensityMid(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.ColorDensityMid(0x3080F0); });
}
BENCHMARK(BM_ColorDensityMid)->Unit(benchmark::kMillisecond);

static void BM_FlipHalfHV(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.FlipHalfHV(); });
}
BENCHMARK(BM_FlipHalfHV)->Unit(benchmark::kMillisecond);
