#include "kernel_bench.h"

// Six in-place 11 x 11 convolutions of the whole picture dominate.
static void BM_Pearl(benchmark::State& state) {
  kpbench::RunKernel(state, [](CKpImage& img) { img.Pearl(20); });
}
BENCHMARK(BM_Pearl)->Unit(benchmark::kMillisecond)->Iterations(1);
