/*
 * Times CKpImage's Convolve, ConvolveInverted, UnsharpMask and ConvolveOver through
 * kpbench::RunKernel with fixed weights and divisors, reported in milliseconds.
 */
#include "kernel_bench.h"

namespace {

// The 5 x 5 weights the comparison with ImageMagick uses as well.
const short k5[25] = {1, 2, 3, 2, 1, 2, 4, 6, 4, 2, 3, 6, 9, 6, 3, 2, 4, 6, 4, 2, 1, 2, 3, 2, 1};
// 81 is the sum of k5's weights (9 + 18 + 27 + 18 + 9), so the weights over the divisor sum to 1.
constexpr int kDivisor5 = 81;
// Its weights sum to 0, with divisor 1.
const short kLaplace3[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};

void BM_Convolve5x5(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.Convolve(k5, 5, kDivisor5); });
}
BENCHMARK(BM_Convolve5x5)->Unit(benchmark::kMillisecond);

void BM_ConvolveInverted5x5(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.ConvolveInverted(k5, 5, kDivisor5); });
}
BENCHMARK(BM_ConvolveInverted5x5)->Unit(benchmark::kMillisecond);

void BM_ConvolveInvertedLaplace3x3(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.ConvolveInverted(kLaplace3, 3, 1); });
}
BENCHMARK(BM_ConvolveInvertedLaplace3x3)->Unit(benchmark::kMillisecond);

void BM_Convolve11x11(benchmark::State& state) {
  // Static and refilled on each call with 121 ones; the divisor 121 passed below is their sum.
  static short k11[121];
  for (short& w : k11) w = 1;
  kpbench::RunKernel(state, [&](CKpImage& img) { img.Convolve(k11, 11, 121); });
}
BENCHMARK(BM_Convolve11x11)->Unit(benchmark::kMillisecond);

void BM_UnsharpMask5x5(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.UnsharpMask(k5, 5, kDivisor5, 1.5f); });
}
BENCHMARK(BM_UnsharpMask5x5)->Unit(benchmark::kMillisecond);

void BM_ConvolveOver5x5(benchmark::State& state) {
  // The only benchmark here that hands RunKernel a second lambda, CopyPixelsToOver, besides the
  // kernel.
  kpbench::RunKernel(
      state, [](CKpImage& img) { img.ConvolveOver(k5, 5, kDivisor5); },
      [](CKpImage& img) { img.CopyPixelsToOver(); });
}
BENCHMARK(BM_ConvolveOver5x5)->Unit(benchmark::kMillisecond);

}  // namespace
