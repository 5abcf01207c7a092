/*
 * Times six tone kernels (levels, gamma, grayscale, binarize, posterize and histogram) through the
 * shared kernel runner. Each has fixed arguments and is reported in milliseconds, and the
 * functions sit in an anonymous namespace, so only their registrations are visible outside this
 * file.
 */
#include "kernel_bench.h"

namespace {

void BM_AdjustLevels(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.AdjustLevels(10, 240, 20, 200, 0); });
}
BENCHMARK(BM_AdjustLevels)->Unit(benchmark::kMillisecond);

void BM_ApplyGamma(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.ApplyGamma(2.2, 1.0, 0.45); });
}
BENCHMARK(BM_ApplyGamma)->Unit(benchmark::kMillisecond);

void BM_Grayscale(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.Grayscale(); });
}
BENCHMARK(BM_Grayscale)->Unit(benchmark::kMillisecond);

void BM_Binarize(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.Binarize(128); });
}
BENCHMARK(BM_Binarize)->Unit(benchmark::kMillisecond);

void BM_Posterize(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.Posterize(5); });
}
BENCHMARK(BM_Posterize)->Unit(benchmark::kMillisecond);

void BM_GetHistogram(benchmark::State& state) {
  // The three 256-entry count arrays live outside the lambda and are captured by reference, so
  // every timed run hands the same buffers to GetHistogram instead of setting up its own.
  int r[256], g[256], b[256];
  kpbench::RunKernel(state, [&](CKpImage& img) { img.GetHistogram(r, g, b); });
}
BENCHMARK(BM_GetHistogram)->Unit(benchmark::kMillisecond);

}  // namespace
