/*
 * Times SprayOutline, SprayWhite and EdgeColor on CKpImage. SprayOutline goes through
 * RunKernelFromStart and the other two through RunKernel, each with fixed arguments and reported
 * in milliseconds.
 */
#include "kernel_bench.h"

// Reads its own current layer: every run starts afresh.
static void BM_SprayOutline(benchmark::State& state) {
  kpbench::RunKernelFromStart(state, [](CKpImage& img) { img.SprayOutline(300, 10); });
}
BENCHMARK(BM_SprayOutline)->Unit(benchmark::kMillisecond);

// Uses plain RunKernel, unlike SprayOutline above.
static void BM_SprayWhite(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.SprayWhite(300); });
}
BENCHMARK(BM_SprayWhite)->Unit(benchmark::kMillisecond);

static void BM_EdgeColor(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.EdgeColor(20); });
}
BENCHMARK(BM_EdgeColor)->Unit(benchmark::kMillisecond);
