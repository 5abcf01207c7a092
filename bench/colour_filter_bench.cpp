/*
 * Times CKpImage's two-colour and single-hue filters and its concentric, rotation and hexagon hue
 * gradients, each through kpbench::RunKernel with fixed arguments and reported in milliseconds.
 * The hexagon gradient is registered twice, differing only in its first argument (5 and 20), so
 * the two results show how that argument alone moves the time; the other kernels run once each.
 */
#include "kernel_bench.h"

static void BM_TwoColorFilter(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.TwoColorFilter(255, 230, 180, 20, 0, 60); });
}
BENCHMARK(BM_TwoColorFilter)->Unit(benchmark::kMillisecond);

static void BM_SingleHueFilter(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.SingleHueFilter(120); });
}
BENCHMARK(BM_SingleHueFilter)->Unit(benchmark::kMillisecond);

static void BM_HueGradientConcentric(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.HueGradientConcentric(3, 0); });
}
BENCHMARK(BM_HueGradientConcentric)->Unit(benchmark::kMillisecond);

static void BM_HueGradientRotation(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.HueGradientRotation(10, 0); });
}
BENCHMARK(BM_HueGradientRotation)->Unit(benchmark::kMillisecond);

// The smallest cells the dialog offers, and the usual size.
static void BM_HueGradientHexagon5(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.HueGradientHexagon(5, 10, 0); });
}
BENCHMARK(BM_HueGradientHexagon5)->Unit(benchmark::kMillisecond);

static void BM_HueGradientHexagon20(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.HueGradientHexagon(20, 10, 0); });
}
BENCHMARK(BM_HueGradientHexagon20)->Unit(benchmark::kMillisecond);
