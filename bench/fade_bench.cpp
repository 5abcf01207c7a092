/*
 * Times FadeOutRight, FadeOutUp and FadeOutCircle through RunKernel with one colour, 0x3080F0, so
 * the three see the same input.
 */
#include "kernel_bench.h"

static void BM_FadeOutRight(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.FadeOutRight(0x3080F0, 0.4); });
}
BENCHMARK(BM_FadeOutRight)->Unit(benchmark::kMillisecond);

static void BM_FadeOutUp(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.FadeOutUp(0x3080F0, 0.4); });
}
BENCHMARK(BM_FadeOutUp)->Unit(benchmark::kMillisecond);

static void BM_FadeOutCircle(benchmark::State& state) {
  // Centred on the picture by integer halves: a width of 4001 gives 2000.
  kpbench::RunKernel(state, [](CKpImage& i) { i.FadeOutCircle(0x3080F0, i.width / 2, i.height / 2, 1.0); });
}
BENCHMARK(BM_FadeOutCircle)->Unit(benchmark::kMillisecond);
