/*
 * Times four print-style conversions of CKpImage through kpbench::RunKernel: an ordered
 * black-and-white print driven by a 4 x 4 Bayer matrix, black-and-white and colour diffusion
 * prints, and a three-level colour print, each reported in milliseconds.
 */
#include "effects/kernels/dither_matrix.h"
#include "kernel_bench.h"

static void BM_PrintBWOrdered(benchmark::State& state) {
  // static constexpr builds the matrix at compile time, so no matrix setup falls inside the timed
  // kernel; the 4 passed with it matches its 4 x 4 size.
  static constexpr auto bayer = kp::kernel::BayerMatrix4x4();
  kpbench::RunKernel(state, [](CKpImage& i) { i.PrintBWOrdered(bayer.data(), 4); });
}
BENCHMARK(BM_PrintBWOrdered)->Unit(benchmark::kMillisecond);

static void BM_PrintBWDiffusion(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.PrintBWDiffusion(); });
}
BENCHMARK(BM_PrintBWDiffusion)->Unit(benchmark::kMillisecond);

static void BM_PrintColorDiffusion(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.PrintColorDiffusion(); });
}
BENCHMARK(BM_PrintColorDiffusion)->Unit(benchmark::kMillisecond);

static void BM_PrintColorThreeLevel(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.PrintColorThreeLevel(); });
}
BENCHMARK(BM_PrintColorThreeLevel)->Unit(benchmark::kMillisecond);
