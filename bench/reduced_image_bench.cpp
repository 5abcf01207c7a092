/*
 * Times CKpImage::ReducedWoven at divisors 2 and 50, read from state.range(0), and
 * ReducedKaleidoscope at 7, each through kpbench::RunKernel.
 */
#include "kernel_bench.h"

static void BM_ReducedWoven(benchmark::State& state) {
  const int divisor = static_cast<int>(state.range(0));
  kpbench::RunKernel(state, [divisor](CKpImage& img) { img.ReducedWoven(divisor); });
}
BENCHMARK(BM_ReducedWoven)->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond);

static void BM_ReducedKaleidoscope(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.ReducedKaleidoscope(7); });
}
BENCHMARK(BM_ReducedKaleidoscope)->Unit(benchmark::kMillisecond);
