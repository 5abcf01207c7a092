#include "kernel_bench.h"

// The sand kernels read the current layer too, so every run starts afresh.
static void BM_SandPaintingWhiteBase(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  kpbench::RunKernelFromStart(state, [size](CKpImage& i) { i.SandPaintingWhiteBase(size, 0x3080F0); });
}
BENCHMARK(BM_SandPaintingWhiteBase)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

static void BM_SandPaintingBlackBase(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.SandPaintingBlackBase(100, 0x3080F0); });
}
BENCHMARK(BM_SandPaintingBlackBase)->Unit(benchmark::kMillisecond);
