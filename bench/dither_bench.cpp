/*
 * Times PrintDuoThree and PrintMonoDiffusion through RunKernelFromStart, and PrintMonoOrdered
 * through RunKernel with a 4x4 matrix, all on CKpImage in milliseconds.
 */
#include "effects/kernels/dither_matrix.h"
#include "kernel_bench.h"

// The diffusions read what they wrote, so every run starts afresh.
static void BM_PrintDuoThree(benchmark::State& state) {
  kpbench::RunKernelFromStart(state, [](CKpImage& i) { i.PrintDuoThree(0x102030, 0xF0E0D0); });
}
BENCHMARK(BM_PrintDuoThree)->Unit(benchmark::kMillisecond);

static void BM_PrintMonoDiffusion(benchmark::State& state) {
  kpbench::RunKernelFromStart(state, [](CKpImage& i) { i.PrintMonoDiffusion(0x102030); });
}
BENCHMARK(BM_PrintMonoDiffusion)->Unit(benchmark::kMillisecond);

static void BM_PrintMonoOrdered(benchmark::State& state) {
  // Static and constexpr, so it is built once at compile time and the lambda can use it without a
  // capture.
  static constexpr auto bayer = kp::kernel::BayerMatrix4x4();
  kpbench::RunKernel(state, [](CKpImage& i) { i.PrintMonoOrdered(bayer.data(), 4, 0x102030); });
}
BENCHMARK(BM_PrintMonoOrdered)->Unit(benchmark::kMillisecond);
