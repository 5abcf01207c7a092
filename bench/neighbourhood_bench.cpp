/*
 * Times the neighbourhood kernels of CKpImage through kpbench::RunKernel, one lambda per
 * benchmark. All arguments are fixed except the max-brightness shape, which comes from the
 * benchmark's range.
 */
#include "kernel_bench.h"

namespace {

void BM_Median3x3(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.Median3x3(); });
}
BENCHMARK(BM_Median3x3)->Unit(benchmark::kMillisecond);

// The dialog's largest radius, for each shape.
void BM_MaxBrightness20(benchmark::State& state) {
  // The cast narrows the int64_t range value to the int that the kernel takes.
  const int shape = static_cast<int>(state.range(0));
  kpbench::RunKernel(state, [&](CKpImage& img) { img.MaxBrightness(20, shape); });
}
// DenseRange(0, 8) registers nine runs, shapes 0 through 8, and each run reads its shape back
// through state.range(0).
BENCHMARK(BM_MaxBrightness20)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

void BM_MinBrightness5Disc(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.MinBrightness(5, 0); });
}
BENCHMARK(BM_MinBrightness5Disc)->Unit(benchmark::kMillisecond);

void BM_AddNoiseRandom(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.AddNoiseRandom(255, 255, 255, 2, 2, 20); });
}
BENCHMARK(BM_AddNoiseRandom)->Unit(benchmark::kMillisecond);

void BM_Shake(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.Shake(7, -5); });
}
BENCHMARK(BM_Shake)->Unit(benchmark::kMillisecond);

}  // namespace
