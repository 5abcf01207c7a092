#include "kernel_bench.h"

// Dialog defaults: radius 20, threshold 255.
static void BM_LightCloud20(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightCloud(20, 255); });
}
BENCHMARK(BM_LightCloud20)->Unit(benchmark::kMillisecond);

static void BM_LightCloud60(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightCloud(60, 255); });
}
BENCHMARK(BM_LightCloud60)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_LightSnow20(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightSnow(20, 0.3, 1.2, -0.7, 240); });
}
BENCHMARK(BM_LightSnow20)->Unit(benchmark::kMillisecond);

static void BM_LightCrossLaser(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.LightCrossLaser(3000, 2000, 1500, 200, 255, 240, 200); });
}
BENCHMARK(BM_LightCrossLaser)->Unit(benchmark::kMillisecond);
