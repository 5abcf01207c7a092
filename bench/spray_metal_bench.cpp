/*
 * Times three CKpImage kernels with fixed arguments through kpbench::RunKernel: Spray(10),
 * MetalGray(40) and Illustration(40, 100), each registered with BENCHMARK and reported in
 * milliseconds.
 */
#include "kernel_bench.h"

static void BM_Spray10(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.Spray(10); });
}
BENCHMARK(BM_Spray10)->Unit(benchmark::kMillisecond);

static void BM_MetalGray(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.MetalGray(40); });
}
BENCHMARK(BM_MetalGray)->Unit(benchmark::kMillisecond);

static void BM_Illustration(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& i) { i.Illustration(40, 100); });
}
BENCHMARK(BM_Illustration)->Unit(benchmark::kMillisecond);
