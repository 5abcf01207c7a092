/*
 * Times four CKpImage gradations, left-right, top-bottom, circle and square, between the same two
 * fixed colours through kpbench::RunKernel, reported in milliseconds.
 */
#include "kernel_bench.h"

namespace {

// Both colours are shared by all four benchmarks.
constexpr COLORREF kA = 0x3080F0;
constexpr COLORREF kB = 0xF02010;

}  // namespace

static void BM_GradationLRWhiteBase(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.GradationLRWhiteBase(kA, kB, 0.3); });
}
BENCHMARK(BM_GradationLRWhiteBase)->Unit(benchmark::kMillisecond);

static void BM_GradationTBBlackBase(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.GradationTBBlackBase(kA, kB, 0.3); });
}
BENCHMARK(BM_GradationTBBlackBase)->Unit(benchmark::kMillisecond);

static void BM_GradationCircleWhiteBase(benchmark::State& state) {
  // The centre is taken from the picture RunKernel passes, its middle whatever its size.
  kpbench::RunKernel(state, [](CKpImage& i) { i.GradationCircleWhiteBase(kA, kB, i.width / 2, i.height / 2, 0.8); });
}
BENCHMARK(BM_GradationCircleWhiteBase)->Unit(benchmark::kMillisecond);

static void BM_GradationSquareBlackBase(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.GradationSquareBlackBase(kA, kB, i.width / 2, i.height / 2, 1.2); });
}
BENCHMARK(BM_GradationSquareBlackBase)->Unit(benchmark::kMillisecond);
